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

// The number of first paragraphs that fit in `maxParagraphs` and `maxHeight`.
std::size_t paragraphsThatFit(const Document& doc, std::size_t maxParagraphs, double maxHeight) {
  const std::size_t limit = std::min(doc.paragraphs.size(), maxParagraphs);
  double height = 0;
  int carried = CharFormat{}.halfPoints;
  std::size_t fit = 0;
  for (; fit < limit; ++fit) {
    const Paragraph& p = doc.paragraphs[fit];
    height += estimatedHeight(p, carried);
    if (height > maxHeight) break;
    if (!p.runs.empty()) carried = p.runs.back().format.halfPoints;
  }
  return fit;
}

}  // namespace

ShownPart partToShow(const Document& doc, const ShowLimits& limits) {
  if (!doc.truncated &&
      paragraphsThatFit(doc, limits.maxParagraphs, limits.maxHeight) == doc.paragraphs.size()) {
    return {doc.paragraphs.size(), false};
  }
  // Part is left out: the closing line takes the room of one paragraph and one line.
  const std::size_t maxParagraphs = std::max<std::size_t>(limits.maxParagraphs, 1) - 1;
  const double maxHeight = limits.maxHeight - lineHeight(kLeftOutHalfPoints);
  return {paragraphsThatFit(doc, maxParagraphs, maxHeight), true};
}

}  // namespace quillet::rtf
