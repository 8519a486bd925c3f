#pragma once
// A reader for the rich text format (RTF) as word processors write it. It keeps the text, the
// character formatting (bold, italic, underline, size, font, colour), paragraph alignment,
// indents and spacing, tabs and line breaks, and skips pictures, binary data, style sheets,
// document information and every other destination it does not show.
//
// Any input is accepted: unbalanced braces, nesting of any depth, truncated files, NULs and
// absurd numbers never fail. The reader runs in one pass over the input, in time and memory
// proportional to its size.
#include <cstddef>
#include <string_view>

#include "help/rtf/RtfModel.h"

namespace quillet::rtf {

struct ReadLimits {
  // Groups nested deeper than this are read as if their braces were not there.
  std::size_t maxGroupDepth = 1000;
  // Characters and paragraph breaks kept at most; 0 means the size of the input.
  std::size_t maxText = 0;
};

Document readRtf(std::string_view input, const ReadLimits& limits = {});

}  // namespace quillet::rtf
