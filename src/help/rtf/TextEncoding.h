#pragma once
// The character conversions of the rich-text reader: code-page bytes to Unicode and Unicode to
// UTF-8.
#include <cstdint>
#include <string>

namespace quillet::rtf {

// The Unicode code point of byte `b` in code page `codePage`. Windows-1252 (also the answer
// for code pages that are not known here) differs from Latin-1 only in 0x80-0x9F; 28591 is
// Latin-1 itself.
char32_t codePageToUnicode(std::uint8_t b, int codePage);

// Appends `cp` as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace quillet::rtf
