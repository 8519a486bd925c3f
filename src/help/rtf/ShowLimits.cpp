#include "help/rtf/ShowLimits.h"

#include <algorithm>

namespace quillet::rtf {

namespace {

// A line of text in common fonts is about 1.2 em tall, 1.6 pixels per point at 96 dpi; two
// pixels per point leaves room for fonts with taller lines.
constexpr double kPixelsPerLinePoint = 2.0;
constexpr double kTwipsPerPixel = 1440.0 / 96.0;
constexpr std::string_view kLineBreak = "\u2028";

double lineHeight(int halfPoints) {
  return halfPoints / 2.0 * kPixelsPerLinePoint;
}

}  // namespace

double estimatedHeight(const Paragraph& p, int emptyHalfPoints) {
  int largest = p.runs.empty() ? emptyHalfPoints : 0;
  std::size_t lines = 1;
  for (const Run& r : p.runs) {
    largest = std::max(largest, r.format.halfPoints);
    for (std::size_t at = r.text.find(kLineBreak); at != std::string::npos;
         at = r.text.find(kLineBreak, at + kLineBreak.size())) {
      ++lines;
    }
  }
  return static_cast<double>(lines) * lineHeight(largest) +
         (p.format.spaceBefore + p.format.spaceAfter) / kTwipsPerPixel;
}

namespace {

// The first paragraphs, and their runs, that fit in the limits.
ShownPart partThatFits(const Document& doc, std::size_t maxParagraphs, std::size_t maxRuns,
                       double maxHeight) {
  const std::size_t limit = std::min(doc.paragraphs.size(), maxParagraphs);
  double height = 0;
  int carried = CharFormat{}.halfPoints;
  ShownPart fit;
  for (; fit.paragraphs < limit; ++fit.paragraphs) {
    const Paragraph& p = doc.paragraphs[fit.paragraphs];
    height += estimatedHeight(p, carried);
    if (height > maxHeight) break;
    const std::size_t runsLeft = maxRuns - fit.runs;
    if (p.runs.size() > runsLeft) {
      // The head of the paragraph that the runs left reach, unless they reach none of it.
      if (runsLeft > 0) {
        ++fit.paragraphs;
        fit.runs = maxRuns;
      }
      break;
    }
    fit.runs += p.runs.size();
    if (!p.runs.empty()) carried = p.runs.back().format.halfPoints;
  }
  return fit;
}

std::size_t runCount(const Document& doc) {
  std::size_t runs = 0;
  for (const Paragraph& p : doc.paragraphs) runs += p.runs.size();
  return runs;
}

}  // namespace

ShownPart partToShow(const Document& doc, const ShowLimits& limits) {
  const ShownPart whole = partThatFits(doc, limits.maxParagraphs, limits.maxRuns, limits.maxHeight);
  if (!doc.truncated && whole.paragraphs == doc.paragraphs.size() && whole.runs == runCount(doc)) {
    return whole;
  }
  // Part is left out: the closing line takes the room of one paragraph, one run and one line.
  const std::size_t maxParagraphs = std::max<std::size_t>(limits.maxParagraphs, 1) - 1;
  const std::size_t maxRuns = std::max<std::size_t>(limits.maxRuns, 1) - 1;
  const double maxHeight = limits.maxHeight - lineHeight(kLeftOutHalfPoints);
  ShownPart part = partThatFits(doc, maxParagraphs, maxRuns, maxHeight);
  part.leftOut = true;
  return part;
}

}  // namespace quillet::rtf
