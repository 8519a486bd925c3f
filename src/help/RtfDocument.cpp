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

namespace quillet {
namespace {

// Help files beyond this size are read only up to it: this bounds the blocks the text document
// has to hold (a file of nothing but paragraph marks gives one block per 4 bytes).
constexpr std::size_t kMaxRtfFileSize = 4 * 1024 * 1024;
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

void fillTextDocument(QTextDocument& target, const rtf::Document& doc) {
  QHash<int, QString> fontNames;
  for (const rtf::Font& f : doc.fonts) {
    if (!fontNames.contains(f.number)) fontNames.insert(f.number, QString::fromStdString(f.name));
  }

  target.clear();
  QTextCursor cursor(&target);
  cursor.beginEditBlock();
  bool first = true;
  for (const rtf::Paragraph& p : doc.paragraphs) {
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
  cursor.endEditBlock();
}

bool loadRtfFile(const QString& path, QTextDocument& target) {
  const auto bytes = readFileBytes(path.toStdString(), kMaxRtfFileSize);
  if (!bytes) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  fillTextDocument(target, rtf::readRtf(text));
  return true;
}

}  // namespace quillet
