#pragma once
// The character conversions of the rich-text reader: code-page bytes to Unicode and Unicode to
// UTF-8.
#include <cstdint>
#include <map>
#include <string>

namespace quillet::rtf {

// The Unicode code point of byte `b` in the single-byte code page `codePage`: the Windows code
// pages 874 and 1250-1258 by their tables, 28591 as Latin-1, any other page as Windows-1252.
char32_t codePageToUnicode(std::uint8_t b, int codePage);

// True for the double-byte Windows code pages this reader decodes: 932 (Shift-JIS), 936 (GBK),
// 949 (Korean) and 950 (Big5).
bool isDoubleByteCodePage(int codePage);

// The code page of an RTF font character set (\fcharset), or 0 for the sets that name none
// (the default and symbol sets, and unknown ones), where the document's code page applies.
int codePageOfCharset(int charset);

// Turns a stream of code-page bytes into code points. A lead byte of a double-byte page waits
// for the byte after it; the two are converted together by the C library's iconv.
class ByteDecoder {
 public:
  ByteDecoder() = default;
  ~ByteDecoder();
  ByteDecoder(const ByteDecoder&) = delete;
  ByteDecoder& operator=(const ByteDecoder&) = delete;

  // Reads byte `b` in `codePage` and stores the code points it completes in `out`; returns how
  // many (0 while a lead byte waits, 2 when a waiting lead byte had no fitting trail: U+FFFD
  // for it, then `b` read afresh).
  int feed(std::uint8_t b, int codePage, char32_t out[2]);

  // Gives up a waiting lead byte: U+FFFD for it, or 0 when none waits.
  char32_t flush();

 private:
  char32_t convert(int codePage, const char* bytes, std::size_t size);
  char32_t single(std::uint8_t b, int codePage);

  int leadPage_ = 0;
  std::uint8_t lead_ = 0;
  std::map<int, void*> converters_;  // iconv descriptors by code page, opened on first use
};

// Appends `cp` as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace quillet::rtf
