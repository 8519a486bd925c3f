#pragma once
// A reader for the rich text format (RTF) as word processors write it. It keeps the text, the
// character formatting (bold, italic, underline, size, font, colour), paragraph alignment,
// indents and spacing, tabs and line breaks, and skips pictures, binary data, style sheets,
// document information and every other destination it does not show.
//
// Any input is accepted: unbalanced braces, nesting of any depth, truncated files, NULs and
// absurd numbers never fail. The reader runs in one pass over the input, in time proportional to
// its size; what it keeps is bounded by the limits below, however large the input.
//
// Bytes of text and \'hh escapes are read in the code page in force: the one the current
// font's \fcharset (or \cpg) names, else the document's \ansicpg, else Windows-1252.
#include <cstddef>
#include <string_view>

#include "help/rtf/RtfModel.h"

namespace quillet::rtf {

struct ReadLimits {
  // Groups nested deeper than this are read as if their braces were not there.
  std::size_t maxGroupDepth = 1000;
  // Characters and paragraph ends kept at most, paragraphs at most (at least one) and runs of
  // equal format at most (each costs the view more than a character). Past any of them the
  // reader keeps nothing more and marks the document truncated.
  std::size_t maxText = 1'000'000;
  std::size_t maxParagraphs = 20'000;
  std::size_t maxRuns = 100'000;
};

Document readRtf(std::string_view input, const ReadLimits& limits = {});

}  // namespace quillet::rtf
