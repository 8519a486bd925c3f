// How much of a read document the help window takes in: paragraphs, runs and estimated height.
#include <gtest/gtest.h>

#include <string>

#include "help/rtf/RtfReader.h"
#include "help/rtf/ShowLimits.h"

namespace quillet::rtf {
namespace {

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ShowLimits, EstimatedHeightCountsLinesSizesAndSpacing) {
  struct Case {
    std::string rtf;
    int emptyHalfPoints;
    double expected;
  };
  const Case cases[] = {
      {R"({\rtf1 plain})", 24, 24.0},  // 12 pt at two pixels per point
      {R"({\rtf1 \fs1000 huge})", 24, 1000.0},
      {R"({\rtf1 small \fs40 large \fs20 small})", 24, 40.0},  // the largest size in the line
      {R"({\rtf1 a\line b\line c\line d\line e})", 24, 120.0},
      {R"({\rtf1 \sb1500\sa3000 spaced})", 24, 24.0 + 300.0},  // 15 twips to the pixel
      {R"({\rtf1 \qc\par})", 1000, 1000.0},  // empty: the size the text before ended in
  };
  for (const Case& c : cases) {
    const Document doc = readRtf(c.rtf);
    ASSERT_FALSE(doc.paragraphs.empty()) << c.rtf;
    EXPECT_DOUBLE_EQ(estimatedHeight(doc.paragraphs[0], c.emptyHalfPoints), c.expected) << c.rtf;
  }
}

TEST(ShowLimits, PartShownAndTheClosingLine) {
  struct Case {
    std::string name;
    std::string rtf;
    ShowLimits limits;
    std::size_t paragraphs;
    std::size_t runs;
    bool leftOut;
  };
  const Case cases[] = {
      {"fits exactly", "{\\rtf1 a\\par b\\par c}", {.maxParagraphs = 3}, 3, 3, false},
      {"one paragraph too many",
       "{\\rtf1 a\\par b\\par c\\par d}",
       {.maxParagraphs = 3},
       2,
       2,
       true},
      {"fits in height",
       "{\\rtf1\\fs1000 " + repeated("x\\par ", 5) + "}",
       {.maxHeight = 5000},
       5,
       5,
       false},
      {"too tall",
       "{\\rtf1\\fs1000 " + repeated("x\\par ", 6) + "}",
       {.maxHeight = 5000},
       4,
       4,
       true},
      // Empty paragraphs take the size of the text before them.
      {"tall empty paragraphs",
       "{\\rtf1\\fs1000 x" + repeated("\\par ", 10) + "}",
       {.maxHeight = 5000},
       4,
       1,
       true},
      {"one paragraph taller than all",
       "{\\rtf1\\fs1000 " + repeated("x\\line ", 10) + "}",
       {.maxHeight = 5000},
       0,
       0,
       true},
      {"runs fit exactly", "{\\rtf1 a\\b b\\b0 c\\par d}", {.maxRuns = 4}, 2, 4, false},
      // The closing line takes a run: two of the paragraph's four are shown.
      {"the tail of a paragraph past the runs",
       "{\\rtf1 a\\b b\\b0 c\\b d}",
       {.maxRuns = 3},
       1,
       2,
       true},
      {"a paragraph after the runs ran out", "{\\rtf1 a\\b b\\par c}", {.maxRuns = 2}, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShownPart part = partToShow(readRtf(c.rtf), c.limits);
    EXPECT_EQ(part.paragraphs, c.paragraphs);
    EXPECT_EQ(part.runs, c.runs);
    EXPECT_EQ(part.leftOut, c.leftOut);
  }
  // What the reader dropped is announced even when everything it kept fits.
  const Document cut = readRtf("{\\rtf1 a\\par b}", ReadLimits{.maxText = 2});
  ASSERT_TRUE(cut.truncated);
  EXPECT_EQ(partToShow(cut).paragraphs, cut.paragraphs.size());
  EXPECT_TRUE(partToShow(cut).leftOut);
}

}  // namespace
}  // namespace quillet::rtf
