/*
 * Converts paths between raw bytes and UTF-16 so that bytes that are not UTF-8 survive the round
 * trip. toDialogPath decodes strictly and writes each rejected byte as a lone low surrogate;
 * toLocalPath joins real surrogate pairs first, then turns such lone units back into bytes. The
 * strictness is needed: a sequence accepted in a longer form than appendUtf8 writes would come
 * back as different bytes.
 */
#include "platform/FileNames.h"

namespace quillet {
namespace {

// ASCII bytes always decode, so escapes run from U+DC80 for byte 0x80 to U+DCFF for 0xFF.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 sequence at `at` and its code point; 0 when the bytes there are no
// whole, shortest, non-surrogate sequence.
std::size_t utf8Sequence(const std::string& s, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t lowest = 0;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // E0 80 AF decodes to 0x2F, below 0x800, and is refused as overlong. Encoded surrogates are
  // refused too, or they would be confused with the escapes.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

QString toDialogPath(const std::string& path) {
  QString text;
  text.reserve(static_cast<qsizetype>(path.size()));
  for (std::size_t at = 0; at < path.size();) {
    char32_t code = 0;
    const std::size_t length = utf8Sequence(path, at, code);
    if (length == 0) {
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(path[at])));
      // Only one byte is passed over, since the next may begin a valid sequence.
      ++at;
      continue;
    }
    if (QChar::requiresSurrogates(code)) {
      text += QChar(QChar::highSurrogate(code));
      text += QChar(QChar::lowSurrogate(code));
    } else {
      text += QChar(static_cast<char16_t>(code));
    }
    at += length;
  }
  return text;
}

std::string toLocalPath(const QString& path) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(path.size()));
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i].unicode();
    // Pairs must be tested before escapes: U+10080 is D800 DC80, whose low half alone would read
    // as byte 0x80.
    if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
      appendUtf8(bytes, QChar::surrogateToUcs4(unit, path[++i].unicode()));
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      bytes += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      appendUtf8(bytes, 0xFFFD);  // as QString::toUtf8 writes a lone surrogate
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace quillet
