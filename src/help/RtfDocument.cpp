#include "help/RtfDocument.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <string_view>
#include <vector>

#include "files/FileIO.h"
#include "help/rtf/RtfReader.h"
#include "help/rtf/ShowLimits.h"

namespace quillet {
namespace {

// What the reader keeps and the document holds is bounded by their own limits; this only bounds
// the memory the file's bytes take while they are read. Pasted pictures make help files large,
// and the reader passes over them in one sweep.
constexpr std::size_t kMaxRtfFileSize = 256 * 1024 * 1024;
// RTF measures in twips; the text document in pixels at 96 per inch.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;

Qt::Alignment toQt(rtf::Align a) {
  switch (a) {
    case rtf::Align::Right:
      return Qt::AlignRight;
    case rtf::Align::Centre:
      return Qt::AlignHCenter;
    case rtf::Align::Justify:
      return Qt::AlignJustify;
    case rtf::Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

QTextBlockFormat blockFormat(const rtf::ParagraphFormat& p) {
  QTextBlockFormat f;
  f.setAlignment(toQt(p.align));
  f.setLeftMargin(p.leftIndent / kTwipsPerPixel);
  f.setRightMargin(p.rightIndent / kTwipsPerPixel);
  f.setTextIndent(p.firstIndent / kTwipsPerPixel);
  f.setTopMargin(p.spaceBefore / kTwipsPerPixel);
  f.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
  // Qt measures tab stops from where the line begins, RTF from the paragraph's edge; the first
  // line begins at the first-line indent. A hanging indent is a tab stop of its own, as word
  // processors treat it.
  std::vector<int> stops = p.tabStops;
  if (p.firstIndent < 0) stops.push_back(p.leftIndent);
  std::sort(stops.begin(), stops.end());
  const int lineStart = p.leftIndent + p.firstIndent;
  QList<QTextOption::Tab> tabs;
  for (int t : stops) {
    const double x = (t - lineStart) / kTwipsPerPixel;
    if (x > 0 && (tabs.isEmpty() || x > tabs.back().position)) {
      tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
  }
  if (!tabs.isEmpty()) f.setTabPositions(tabs);
  return f;
}

}  // namespace

void fillTextDocument(QTextDocument& target, const rtf::Document& doc,
                      const rtf::ShowLimits& limits) {
  const rtf::ShownPart part = rtf::partToShow(doc, limits);
  QHash<int, QString> fontNames;
  for (const rtf::Font& f : doc.fonts) {
    if (!fontNames.contains(f.number)) fontNames.insert(f.number, QString::fromStdString(f.name));
  }

  target.clear();
  QTextCursor cursor(&target);
  cursor.beginEditBlock();
  bool first = true;
  for (std::size_t i = 0; i < part.paragraphs; ++i) {
    const rtf::Paragraph& p = doc.paragraphs[i];
    if (first) {
      cursor.setBlockFormat(blockFormat(p.format));
      first = false;
    } else {
      cursor.insertBlock(blockFormat(p.format));
    }
    for (const rtf::Run& r : p.runs) {
      QTextCharFormat c;
      c.setFontWeight(r.format.bold ? QFont::Bold : QFont::Normal);
      c.setFontItalic(r.format.italic);
      c.setFontUnderline(r.format.underline);
      c.setFontPointSize(r.format.halfPoints / 2.0);
      const auto name = fontNames.constFind(r.format.font);
      if (name != fontNames.constEnd() && !name->isEmpty()) c.setFontFamilies({*name});
      if (const rtf::Colour* colour = doc.colour(r.format.colour)) {
        c.setForeground(QColor(colour->red, colour->green, colour->blue));
      }
      cursor.insertText(QString::fromUtf8(r.text.data(), static_cast<qsizetype>(r.text.size())), c);
    }
  }
  if (part.leftOut) {
    QTextCharFormat plain;
    plain.setFontPointSize(rtf::kLeftOutHalfPoints / 2.0);
    if (!first) cursor.insertBlock(QTextBlockFormat(), plain);
    cursor.insertText(QString::fromUtf8(rtf::kLeftOutLine.data(),
                                        static_cast<qsizetype>(rtf::kLeftOutLine.size())),
                      plain);
  }
  cursor.endEditBlock();
}

bool loadRtfFile(const QString& path, QTextDocument& target) {
  // One byte more than the bound tells a file that is larger.
  const auto bytes = readFileBytes(path.toStdString(), kMaxRtfFileSize + 1);
  if (!bytes) return false;
  const std::size_t size = std::min(bytes->size(), kMaxRtfFileSize);
  rtf::Document doc =
      rtf::readRtf(std::string_view(reinterpret_cast<const char*>(bytes->data()), size));
  doc.truncated = doc.truncated || bytes->size() > kMaxRtfFileSize;
  fillTextDocument(target, doc);
  return true;
}

}  // namespace quillet
