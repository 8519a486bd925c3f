#pragma once
// How much of a read document the help window takes in. Qt's text layout slows down with every
// block and every change of format, and stops making progress once a document is some millions
// of pixels tall, so the document built for the view is bounded in paragraphs, runs and
// estimated height; what does not fit is replaced by one closing line.
#include <cstddef>
#include <string_view>

#include "help/rtf/RtfModel.h"

namespace quillet::rtf {

struct ShowLimits {
  // Paragraphs shown at most, the closing line included.
  std::size_t maxParagraphs = 20'000;
  // Runs of equal format shown at most, the closing line included. Qt lays out and shapes each
  // run on its own, at about the cost of a paragraph, so the bound matches the paragraphs'; the
  // last paragraph shown may lose its tail to it.
  std::size_t maxRuns = 20'000;
  // Estimated height in pixels at most, the closing line included. Far below Qt's limit, as
  // the estimate is only an estimate.
  double maxHeight = 2'000'000;
};

// The paragraph that ends a document of which a part was left out, in the default format.
inline constexpr std::string_view kLeftOutLine =
    "[The rest of the help text was left out: it is too long to show.]";
inline constexpr int kLeftOutHalfPoints = 24;

// The height in pixels at 96 dpi that `p` takes at most, laid out without wrapping: its lines
// (one more per line break) at the largest size in them, and its spacing. An empty paragraph
// is one line at `emptyHalfPoints`, the size the text before it ended in.
double estimatedHeight(const Paragraph& p, int emptyHalfPoints);

// How many of the first paragraphs of `doc` to show, how many of their runs (all of them but
// for the tail of the last paragraph when the runs ran out), and whether the closing line
// follows them (when the reader dropped text or the limits cut the document short).
struct ShownPart {
  std::size_t paragraphs = 0;
  std::size_t runs = 0;
  bool leftOut = false;
};
ShownPart partToShow(const Document& doc, const ShowLimits& limits = {});

}  // namespace quillet::rtf
