// What the help window's text document holds after the reader's output was put into it.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <string>
#include <vector>

#include "help/RtfDocument.h"
#include "help/rtf/RtfReader.h"
#include "help/rtf/ShowLimits.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

// The fragment of `doc` that contains `text`.
QTextFragment fragmentWith(const QTextDocument& doc, const QString& text) {
  // Fragments split where the character format changes, so the text searched for must lie within
  // one format. The first match in document order wins: a short word that also occurs earlier
  // would return the wrong fragment.
  for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().text().contains(text)) return it.fragment();
    }
  }
  // The failure is recorded without stopping the test, and the caller goes on with an empty
  // fragment.
  ADD_FAILURE() << "no fragment with " << text.toStdString();
  return {};
}

TEST(RtfDocument, BlocksAndCharacterFormats) {
  QTextDocument doc;
  fillTextDocument(doc,
                   rtf::readRtf(R"({\rtf1\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}})"
                                R"({\colortbl;\red0\green0\blue128;})"
                                R"(\pard\qc\sa120\b\fs36\cf1 Title\b0\fs20\cf0\par)"
                                R"(\pard\li360\fi-240\tx720 \u8226?\tab item with \i italic\i0 , )"
                                R"(\ul under\ulnone  and {\f1 code}\line next line\par})"));
  ASSERT_EQ(doc.blockCount(), 2);
  const QTextBlock title = doc.firstBlock();
  EXPECT_EQ(title.text(), QStringLiteral("Title"));
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(title.blockFormat().bottomMargin(), 8.0);  // 120 twips at 96 per inch

  const QTextCharFormat heading = fragmentWith(doc, "Title").charFormat();
  EXPECT_EQ(heading.fontWeight(), QFont::Bold);
  // \fs counts half points, so \fs36 is 18 pt.
  EXPECT_DOUBLE_EQ(heading.fontPointSize(), 18.0);
  EXPECT_EQ(heading.foreground().color(), QColor(0, 0, 128));

  const QTextBlock item = title.next();
  EXPECT_EQ(item.text(), QStringLiteral("•\titem with italic, under and code\u2028next line"));
  // A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel: 360 / 15 = 24 and
  // -240 / 15 = -16.
  EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 24.0);
  EXPECT_DOUBLE_EQ(item.blockFormat().textIndent(), -16.0);
  // Tab stops count from the first line's start (120 twips in): the hanging indent at 360
  // twips and the stop at 720.
  const QList<QTextOption::Tab> tabs = item.blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  // The first line starts at 360 - 240 = 120 twips. The indent lies 240 twips beyond that (16
  // pixels) and the stop at 720 lies 600 beyond it (40 pixels).
  EXPECT_DOUBLE_EQ(tabs[0].position, 16.0);
  EXPECT_DOUBLE_EQ(tabs[1].position, 40.0);

  const QTextCharFormat plain = fragmentWith(doc, "item with").charFormat();
  EXPECT_NE(plain.fontWeight(), QFont::Bold);
  EXPECT_FALSE(plain.fontItalic());
  EXPECT_DOUBLE_EQ(plain.fontPointSize(), 10.0);
  EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
  EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));  // the automatic colour
  EXPECT_TRUE(fragmentWith(doc, "italic").charFormat().fontItalic());
  EXPECT_TRUE(fragmentWith(doc, "under").charFormat().fontUnderline());
  EXPECT_EQ(fragmentWith(doc, "code").charFormat().fontFamilies().toStringList(),
            QStringList{QStringLiteral("Courier New")});
}

// The first text is centred, bold and two blocks long, and the second asks for none of that, so a
// format or block left over from the first fill would show. Empty input has to clear the document
// as well.
TEST(RtfDocument, ReplacesThePreviousContent) {
  QTextDocument doc;
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 \qc\b old\par second\par})"));
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 new})"));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("new"));
  EXPECT_EQ(doc.blockCount(), 1);
  EXPECT_EQ(doc.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_NE(fragmentWith(doc, "new").charFormat().fontWeight(), QFont::Bold);

  fillTextDocument(doc, rtf::readRtf(""));
  EXPECT_TRUE(doc.isEmpty());
}

// Hostile documents: Qt's layout stops making progress once a document is taller than about
// 8 million pixels, and every block costs memory and time. What is built stays bounded, and a
// closing line says that the rest was left out.
TEST(RtfDocument, HostileDocumentsAreBoundedWithAClosingLine) {
  struct Case {
    std::string name;
    std::string body;
  };
  const auto repeated = [](const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // The cases grow the document in different ways: number of blocks, font height, lines within one
  // block, paragraph spacing and number of fragments. A bound on one of these would let the others
  // through. With the largest spacing, 31680 twips are 2112 pixels, so even one such gap for each
  // of 11,000 paragraphs comes to about 23 million pixels.
  const Case cases[] = {
      {"2 million empty paragraphs", repeated("\\par ", 2'000'000)},
      {"11,000 paragraphs at 500 pt", "\\fs1000 " + repeated("x\\par ", 11'000)},
      {"empty paragraphs after 500 pt text", "\\fs1000 x" + repeated("\\par ", 11'000)},
      {"one paragraph of 11,000 lines at 500 pt", "\\fs1000 " + repeated("x\\line ", 11'000)},
      {"the largest spacing", "\\sb31680\\sa31680 " + repeated("x\\par ", 11'000)},
      {"a million format changes in one paragraph", repeated("\\b a\\b0 b", 500'000)},
  };
  const QString closing = QString::fromUtf8(rtf::kLeftOutLine.data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    fillTextDocument(doc, rtf::readRtf("{\\rtf1 " + c.body + "}"));
    // The closing line is a block too and has to fit within the limit, not come on top of it.
    EXPECT_LE(static_cast<std::size_t>(doc.blockCount()), rtf::ShowLimits{}.maxParagraphs);
    std::size_t fragments = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      for (auto f = b.begin(); !f.atEnd(); ++f) ++fragments;
    }
    EXPECT_LE(fragments, rtf::ShowLimits{}.maxRuns);
    EXPECT_EQ(doc.lastBlock().text(), closing);
    // The closing line is in the default format, not in the size of the text before it.
    const QTextCharFormat format = doc.lastBlock().begin().fragment().charFormat();
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Asking for the size makes Qt finish the layout of the whole document, so this line also
    // needs that layout to come to an end.
    EXPECT_LT(doc.documentLayout()->documentSize().height(), 8'000'000.0);
  }
}

TEST(RtfDocument, ACompleteDocumentHasNoClosingLine) {
  QTextDocument doc;
  // Three paragraphs fill a limit of three exactly and nothing is cut. With a fourth, the third
  // gives up its place to the closing line, so the count stays at three.
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 a\par b\par c})"), {.maxParagraphs = 3});
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\nb\nc"));
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 a\par b\par c\par d})"), {.maxParagraphs = 3});
  EXPECT_EQ(doc.toPlainText(),
            QStringLiteral("a\nb\n") + QString::fromUtf8(rtf::kLeftOutLine.data()));
  // Runs past the bound cut the paragraph they are in.
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 a\b b\b0 c})"), {.maxRuns = 3});
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("abc"));
  // Of the three runs a, b and c, just a stays: the closing line needs a run of its own, which is
  // the second of the two allowed.
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 a\b b\b0 c})"), {.maxRuns = 2});
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\n") + QString::fromUtf8(rtf::kLeftOutLine.data()));
}

TEST(RtfDocument, OneParagraphIsOneBlock) {
  // Characters that Qt's cursor takes for block or frame ends, however they were written.
  const rtf::Document read =
      rtf::readRtf(R"({\rtf1 a\'0ab\'0dc\u10?d\u13?e\u8233?f\u-560?g\u-559?h\u8232?i})");
  QTextDocument doc;
  fillTextDocument(doc, read);
  ASSERT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.firstBlock().text(), QStringLiteral("abcde"));
  EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("fgh\u2028i"));  // a line break stays one
}

TEST(RtfDocument, JoinedLinesBecomeSpacesInTheFormatBeforeThem) {
  QTextDocument doc;
  fillTextDocument(doc, rtf::readRtf(R"({\rtf1 one {\b two\line three} four\line\line five\par)"
                                     R"({\i six\line}seven\par eight})"));
  joinLinesOfParagraphs(doc);
  ASSERT_EQ(doc.blockCount(), 3);
  const QTextBlock first = doc.firstBlock();
  EXPECT_EQ(first.text(), QStringLiteral("one two three four  five"));
  EXPECT_EQ(first.next().text(), QStringLiteral("six seven"));
  EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("eight"));
  // The space inside the bold caption is bold; the one after plain text is plain.
  const auto weightAt = [&](int at) {
    QTextCursor c(&doc);
    c.setPosition(first.position() + at + 1);
    return c.charFormat().fontWeight();
  };
  EXPECT_EQ(weightAt(7), QFont::Bold);   // between "two" and "three"
  EXPECT_NE(weightAt(18), QFont::Bold);  // between "four" and "five"
  EXPECT_EQ(fragmentWith(doc, QStringLiteral("six")).charFormat().fontItalic(), true);
  EXPECT_EQ(fragmentWith(doc, QStringLiteral("six")).text(), QStringLiteral("six "));
}

TEST(RtfDocument, TextAfterALargePictureIsShown) {
  test::TempDir dir;
  // About 6 million hex digits lie between the two texts. The second one appears only if neither
  // loading the file nor reading it stops at a size that the picture alone exceeds.
  const std::string rtf = "{\\rtf1 before\\par{\\pict\\pngblip " + std::string(6 << 20, 'a') +
                          "}after the picture\\par}";
  const std::string path =
      dir.write("Quillet.rtf", std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
  QTextDocument doc;
  ASSERT_TRUE(loadRtfFile(QString::fromStdString(path), doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("before\nafter the picture"));
}

TEST(RtfDocument, UnreadableFileLeavesTheDocument) {
  QTextDocument doc;
  // The text set beforehand would reveal a load that clears the document before it knows that the
  // file can be read.
  doc.setPlainText(QStringLiteral("kept"));
  EXPECT_FALSE(loadRtfFile(QStringLiteral("/nonexistent/Quillet.rtf"), doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace quillet
