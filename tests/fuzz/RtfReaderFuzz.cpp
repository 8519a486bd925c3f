// Feeds arbitrary bytes to the rich-text reader. Besides the sanitizers' checks it traps when
// the reader's promises are broken: no more text, paragraphs and runs than the limits allow, tables
// and font names within their bounds, font sizes clamped, no empty runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "help/rtf/RtfReader.h"

namespace {

std::size_t outputUnits(const quillet::rtf::Document& doc) {
  std::size_t n = 0;
  for (const auto& p : doc.paragraphs) {
    ++n;
    for (const auto& r : p.runs) {
      if (r.text.empty()) __builtin_trap();  // runs are only made for text
      for (unsigned char c : r.text) n += (c & 0xC0) != 0x80;
    }
  }
  return n;
}

void check(std::string_view input, const quillet::rtf::ReadLimits& limits) {
  const quillet::rtf::Document doc = quillet::rtf::readRtf(input, limits);
  // The last paragraph may be one that the end of the input closed, not a counted break.
  if (outputUnits(doc) > std::min(limits.maxText, input.size()) + 1) __builtin_trap();
  if (doc.paragraphs.size() > limits.maxParagraphs) __builtin_trap();
  std::size_t runs = 0;
  for (const auto& p : doc.paragraphs) runs += p.runs.size();
  if (runs > limits.maxRuns) __builtin_trap();
  if (doc.fonts.size() > 4096 || doc.colours.size() > 4096) __builtin_trap();
  for (const auto& f : doc.fonts) {
    if (f.name.size() > 260) __builtin_trap();
  }
  for (const auto& p : doc.paragraphs) {
    for (const auto& r : p.runs) {
      if (r.format.halfPoints < 2 || r.format.halfPoints > 1000) __builtin_trap();
      (void)doc.colour(r.format.colour);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check(input, {});
  // Small limits reach the paths where depth and text run out.
  check(input, quillet::rtf::ReadLimits{
                   .maxGroupDepth = 3, .maxText = 16, .maxParagraphs = 4, .maxRuns = 5});
  return 0;
}
