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

#include "help/rtf/RtfReader.h"
#include "help/rtf/ShowLimits.h"
#include "storage/FileIO.h"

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

// The Qt character format of each reader format, made once: a help text uses a few formats
// over and over, and making one costs more than inserting the text it applies to.
class CharFormats {
 public:
  explicit CharFormats(const rtf::Document& doc) : doc_(doc) {
    for (const rtf::Font& f : doc.fonts) {
      if (!fontNames_.contains(f.number)) {
        fontNames_.insert(f.number, QString::fromStdString(f.name));
      }
    }
  }

  const QTextCharFormat& of(const rtf::CharFormat& format) {
    if (!made_.empty() && made_[last_].first == format) return made_[last_].second;
    for (last_ = 0; last_ < made_.size(); ++last_) {
      if (made_[last_].first == format) return made_[last_].second;
    }
    // Formats past the few kept are made afresh: hostile files change the size at every
    // character, and a longer search would cost more than it saves.
    if (made_.size() == kKept) made_.pop_back();
    made_.emplace_back(format, make(format));
    last_ = made_.size() - 1;
    return made_.back().second;
  }

 private:
  static constexpr std::size_t kKept = 16;

  QTextCharFormat make(const rtf::CharFormat& format) const {
    QTextCharFormat c;
    c.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    c.setFontItalic(format.italic);
    c.setFontUnderline(format.underline);
    c.setFontPointSize(format.halfPoints / 2.0);
    const auto name = fontNames_.constFind(format.font);
    if (name != fontNames_.constEnd() && !name->isEmpty()) c.setFontFamilies({*name});
    if (const rtf::Colour* colour = doc_.colour(format.colour)) {
      c.setForeground(QColor(colour->red, colour->green, colour->blue));
    }
    return c;
  }

  const rtf::Document& doc_;
  QHash<int, QString> fontNames_;
  std::vector<std::pair<rtf::CharFormat, QTextCharFormat>> made_;
  std::size_t last_ = 0;
};

}  // namespace

void fillTextDocument(QTextDocument& target, const rtf::Document& doc,
                      const rtf::ShowLimits& limits) {
  const rtf::ShownPart part = rtf::partToShow(doc, limits);
  CharFormats formats(doc);

  target.clear();
  QTextCursor cursor(&target);
  cursor.beginEditBlock();
  bool first = true;
  std::size_t runsLeft = part.runs;
  for (std::size_t i = 0; i < part.paragraphs; ++i) {
    const rtf::Paragraph& p = doc.paragraphs[i];
    if (first) {
      cursor.setBlockFormat(blockFormat(p.format));
      first = false;
    } else {
      cursor.insertBlock(blockFormat(p.format));
    }
    const std::size_t shown = std::min(p.runs.size(), runsLeft);
    runsLeft -= shown;
    for (std::size_t k = 0; k < shown; ++k) {
      const rtf::Run& r = p.runs[k];
      cursor.insertText(QString::fromUtf8(r.text.data(), static_cast<qsizetype>(r.text.size())),
                        formats.of(r.format));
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

void joinLinesOfParagraphs(QTextDocument& target) {
  const QString lineBreak{QChar(QChar::LineSeparator)};
  QTextCursor at(&target);
  at.beginEditBlock();
  for (QTextCursor found = target.find(lineBreak, at); !found.isNull();
       found = target.find(lineBreak, found)) {
    found.insertText(QStringLiteral(" "));
  }
  at.endEditBlock();
}

}  // namespace quillet
