// What the help window's text document holds after the reader's output was put into it.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "help/RtfDocument.h"
#include "help/rtf/RtfReader.h"

namespace quillet {
namespace {

// The fragment of `doc` that contains `text`.
QTextFragment fragmentWith(const QTextDocument& doc, const QString& text) {
  for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().text().contains(text)) return it.fragment();
    }
  }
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
  EXPECT_DOUBLE_EQ(heading.fontPointSize(), 18.0);
  EXPECT_EQ(heading.foreground().color(), QColor(0, 0, 128));

  const QTextBlock item = title.next();
  EXPECT_EQ(item.text(), QStringLiteral("•\titem with italic, under and code\u2028next line"));
  EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 24.0);
  EXPECT_DOUBLE_EQ(item.blockFormat().textIndent(), -16.0);
  // Tab stops count from the first line's start (120 twips in): the hanging indent at 360
  // twips and the stop at 720.
  const QList<QTextOption::Tab> tabs = item.blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 2);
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

TEST(RtfDocument, UnreadableFileLeavesTheDocument) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("kept"));
  EXPECT_FALSE(loadRtfFile(QStringLiteral("/nonexistent/Quillet.rtf"), doc));
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace quillet
