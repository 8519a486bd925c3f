/*
 * Decodes code-page bytes to Unicode code points and writes code points as UTF-8. Single-byte
 * pages are looked up in tables, while double-byte pages go through iconv. ByteDecoder carries a
 * lead byte from one feed() to the next, so the two halves of a character may come in separate
 * calls. After the last byte the caller needs flush(), or a lead byte still waiting is dropped
 * without a trace.
 */
#include "help/rtf/TextEncoding.h"

#include <iconv.h>

#include "help/rtf/CodePageTables.h"

namespace quillet::rtf {

namespace {

const SingleByteTable* tableFor(int codePage) {
  for (const SingleByteTable& t : kSingleByteTables) {
    if (t.codePage == codePage) return &t;
  }
  return nullptr;
}

// Also the list isDoubleByteCodePage() goes by, so a page added here is at once split into lead
// and trail bytes by feed().
const char* iconvName(int codePage) {
  switch (codePage) {
    case 932:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    default:
      return nullptr;
  }
}

bool isLeadByte(std::uint8_t b, int codePage) {
  // The gap 0xA0-0xDF holds bytes that stand alone in page 932, such as the half-width katakana
  // 0xB1, and must not wait for a trail.
  if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return b >= 0x81 && b <= 0xFE;
}

// The second bytes of all four double-byte pages lie in 0x40-0xFE, never 0x7F.
bool mayBeTrailByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

char32_t codePageToUnicode(std::uint8_t b, int codePage) {
  if (b < 0x80 || codePage == 28591) return b;
  const SingleByteTable* t = tableFor(codePage);
  // The fallback is not tested for null, so kSingleByteTables has to keep its entry for 1252.
  return (t ? t : tableFor(1252))->high[b - 0x80];
}

bool isDoubleByteCodePage(int codePage) {
  return iconvName(codePage) != nullptr;
}

int codePageOfCharset(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 0;
  }
}

ByteDecoder::~ByteDecoder() {
  for (const auto& [page, cd] : converters_) {
    // Failed openings stay in the map as kNoConverter and must not reach iconv_close.
    if (cd != kNoConverter) iconv_close(static_cast<iconv_t>(cd));
  }
}

int ByteDecoder::feed(std::uint8_t b, int codePage, char32_t out[2]) {
  int n = 0;
  if (lead_) {
    // A pair counts only within one page: 0x82 then 0xA0 in page 932 gives U+3042.
    if (leadPage_ == codePage && mayBeTrailByte(b)) {
      const char pair[2] = {static_cast<char>(lead_), static_cast<char>(b)};
      lead_ = 0;
      out[0] = convert(codePage, pair, 2);
      return 1;
    }
    // The lead's replacement goes out before `b` is read: 0x82 then 0x20 in page 932 stores U+FFFD
    // and U+0020 and returns 2. If `b` is itself a lead byte, it waits and the result is 1.
    out[n++] = flush();
  }
  if (isDoubleByteCodePage(codePage) && isLeadByte(b, codePage)) {
    lead_ = b;
    leadPage_ = codePage;
    return n;
  }
  out[n++] = single(b, codePage);
  return n;
}

char32_t ByteDecoder::flush() {
  if (!lead_) return 0;
  lead_ = 0;
  return 0xFFFD;
}

char32_t ByteDecoder::single(std::uint8_t b, int codePage) {
  if (b < 0x80 || !isDoubleByteCodePage(codePage)) return codePageToUnicode(b, codePage);
  const char one = static_cast<char>(b);
  return convert(codePage, &one, 1);
}

// One character of a double-byte page through iconv; U+FFFD when iconv has no converter for the
// page or the bytes are no character in it.
char32_t ByteDecoder::convert(int codePage, const char* bytes, std::size_t size) {
  auto it = converters_.find(codePage);
  if (it == converters_.end()) {
    // A failed opening is stored as well, so it is not tried again for each character. Naming the
    // byte order keeps a byte order mark out of the output.
    it = converters_.emplace(codePage, iconv_open("UTF-32LE", iconvName(codePage))).first;
  }
  const auto cd = static_cast<iconv_t>(it->second);
  if (cd == kNoConverter) return 0xFFFD;
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = size;
  unsigned char utf32[8];
  char* outPtr = reinterpret_cast<char*>(utf32);
  std::size_t outLeft = sizeof utf32;
  const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // Exactly four bytes of output mean one code point, which is all the callers have room for.
  if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof utf32 - outLeft != 4) {
    return 0xFFFD;
  }
  return static_cast<char32_t>(utf32[0] | (utf32[1] << 8) | (utf32[2] << 16) |
                               (static_cast<char32_t>(utf32[3]) << 24));
}

void appendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes 0xE2 0x82 0xAC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace quillet::rtf
