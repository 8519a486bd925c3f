#include "help/rtf/RtfReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "help/rtf/TextEncoding.h"

namespace quillet::rtf {

namespace {

// Control words longer than this are not RTF; their letters are read but not compared.
constexpr std::size_t kMaxWordLength = 32;
// Parameters are clamped to this magnitude, however many digits they have.
constexpr std::int64_t kMaxParam = 1'000'000'000;
// Bounds on the tables, so that a file of nothing but table entries stays small.
constexpr std::size_t kMaxFonts = 4096;
constexpr std::size_t kMaxColours = 4096;
constexpr std::size_t kMaxFontName = 256;
constexpr std::size_t kMaxTabStops = 64;

// Where the text of a group goes.
enum class Dest : std::uint8_t { Text, Skip, FontTable, ColourTable };

enum class Word : std::uint8_t {
  // Document
  AnsiCpg,
  Deff,
  Uc,
  U,
  Bin,
  // Destinations
  FontTable,
  ColourTable,
  SkipDest,
  // Font and colour table entries
  Red,
  Green,
  Blue,
  FontCharset,
  FontCodePage,
  // Character formatting
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  FontSize,
  FontNumber,
  ColourNumber,
  Hidden,
  // Paragraphs
  Par,
  Pard,
  Line,
  Tab,
  Cell,
  AlignLeft,
  AlignRight,
  AlignCentre,
  AlignJustify,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  TabStop,
  // Characters
  Character,
};

struct WordInfo {
  Word word;
  char32_t character = 0;  // for Word::Character
};

const std::unordered_map<std::string_view, WordInfo>& wordTable() {
  static const std::unordered_map<std::string_view, WordInfo> table = [] {
    std::unordered_map<std::string_view, WordInfo> t = {
        {"ansicpg", {Word::AnsiCpg}},
        {"deff", {Word::Deff}},
        {"uc", {Word::Uc}},
        {"u", {Word::U}},
        {"bin", {Word::Bin}},
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColourTable}},
        {"red", {Word::Red}},
        {"green", {Word::Green}},
        {"blue", {Word::Blue}},
        {"fcharset", {Word::FontCharset}},
        {"cpg", {Word::FontCodePage}},
        {"plain", {Word::Plain}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ul", {Word::Underline}},
        {"uld", {Word::Underline}},
        {"uldb", {Word::Underline}},
        {"uldash", {Word::Underline}},
        {"uldashd", {Word::Underline}},
        {"uldashdd", {Word::Underline}},
        {"ulth", {Word::Underline}},
        {"ulw", {Word::Underline}},
        {"ulwave", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}},
        {"fs", {Word::FontSize}},
        {"f", {Word::FontNumber}},
        {"cf", {Word::ColourNumber}},
        {"v", {Word::Hidden}},
        {"par", {Word::Par}},
        {"row", {Word::Par}},
        {"page", {Word::Par}},
        {"sect", {Word::Par}},
        {"pard", {Word::Pard}},
        {"line", {Word::Line}},
        {"tab", {Word::Tab}},
        {"cell", {Word::Cell}},
        {"ql", {Word::AlignLeft}},
        {"qr", {Word::AlignRight}},
        {"qc", {Word::AlignCentre}},
        {"qj", {Word::AlignJustify}},
        {"li", {Word::LeftIndent}},
        {"ri", {Word::RightIndent}},
        {"fi", {Word::FirstIndent}},
        {"sb", {Word::SpaceBefore}},
        {"sa", {Word::SpaceAfter}},
        {"tx", {Word::TabStop}},
        {"bullet", {Word::Character, 0x2022}},
        {"endash", {Word::Character, 0x2013}},
        {"emdash", {Word::Character, 0x2014}},
        {"lquote", {Word::Character, 0x2018}},
        {"rquote", {Word::Character, 0x2019}},
        {"ldblquote", {Word::Character, 0x201C}},
        {"rdblquote", {Word::Character, 0x201D}},
        {"enspace", {Word::Character, 0x2002}},
        {"emspace", {Word::Character, 0x2003}},
        {"qmspace", {Word::Character, 0x2005}},
    };
    // Destinations whose content is not part of the visible text.
    for (std::string_view name : {"info",
                                  "stylesheet",
                                  "pict",
                                  "header",
                                  "headerl",
                                  "headerr",
                                  "headerf",
                                  "footer",
                                  "footerl",
                                  "footerr",
                                  "footerf",
                                  "footnote",
                                  "object",
                                  "fldinst",
                                  "nonshppict",
                                  "shp",
                                  "listtable",
                                  "listoverridetable",
                                  "revtbl",
                                  "rsidtbl",
                                  "filetbl",
                                  "themedata",
                                  "colorschememapping",
                                  "datastore",
                                  "latentstyles",
                                  "xmlnstbl",
                                  "generator",
                                  "template",
                                  "pn",
                                  "xe",
                                  "tc",
                                  "txe",
                                  "private",
                                  "pgdsctbl"}) {
      t.emplace(name, WordInfo{Word::SkipDest});
    }
    return t;
  }();
  return table;
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int clampInt(std::int64_t v, int lo, int hi) {
  return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

class Reader {
 public:
  Reader(std::string_view input, const ReadLimits& limits)
      : in_(input),
        maxDepth_(limits.maxGroupDepth),
        maxText_(limits.maxText),
        maxParagraphs_(limits.maxParagraphs),
        maxRuns_(limits.maxRuns) {}

  Document run() {
    // Once a limit is reached nothing more is kept, so the rest need not be read.
    while (pos_ < in_.size() && !full_) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          unicodeSkip_ = 0;
          flushLeadByte();
          openGroup();
          break;
        case '}':
          unicodeSkip_ = 0;
          flushLeadByte();
          closeGroup();
          break;
        case '\\':
          controlToken();
          break;
        case '\r':
        case '\n':
          break;
        default:
          textByte(static_cast<std::uint8_t>(c));
          break;
      }
    }
    flushLeadByte();
    if (!para_.runs.empty()) {
      if (closingFormat_) cur_.par = std::move(*closingFormat_);
      endParagraph();
    }
    return std::move(doc_);
  }

 private:
  struct State {
    CharFormat chr;
    ParagraphFormat par;
    Dest dest = Dest::Text;
    bool hidden = false;
    int uc = 1;  // characters of fallback text after each \u
  };

  void openGroup() {
    if (stack_.size() >= maxDepth_) {
      ++ignoredDepth_;
      return;
    }
    stack_.push_back(cur_);
  }

  void closeGroup() {
    if (ignoredDepth_ > 0) {
      --ignoredDepth_;
      return;
    }
    if (stack_.empty()) return;  // a stray '}'
    if (cur_.dest == Dest::FontTable && stack_.back().dest == Dest::FontTable) commitFont();
    // The document ends with its outermost group: a last paragraph without \par keeps the
    // format it has inside the document, not that of the state outside.
    if (stack_.size() == 1 && cur_.dest == Dest::Text && !para_.runs.empty()) {
      closingFormat_ = cur_.par;
    }
    cur_ = stack_.back();
    stack_.pop_back();
  }

  // After '\': a control word with its parameter, or a control symbol.
  void controlToken() {
    if (pos_ >= in_.size()) return;
    // Only another \'hh may carry the second byte of a double-byte character.
    if (in_[pos_] != '\'') flushLeadByte();
    if (isLetter(in_[pos_])) {
      const std::size_t start = pos_;
      while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
      const std::string_view name = in_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
      bool hasParam = false;
      bool negative = false;
      std::int64_t param = 0;
      if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && isDigit(in_[pos_])) {
        hasParam = true;
        param = std::min(param * 10 + (in_[pos_] - '0'), kMaxParam);
        ++pos_;
      }
      if (negative) param = -param;
      if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      controlWord(name, hasParam, param);
      return;
    }
    const char c = in_[pos_++];
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
        value = value * 16 + hexValue(in_[pos_++]);
        ++digits;
      }
      if (consumeUnicodeSkip() || digits < 2) return;
      codePageByte(static_cast<std::uint8_t>(value));
      return;
    }
    if (c == '*') {
      // Destinations introduced by \* are optional: none of them is shown.
      cur_.dest = Dest::Skip;
      return;
    }
    if (consumeUnicodeSkip()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        emit(static_cast<unsigned char>(c));
        break;
      case '~':
        emit(0x00A0);
        break;
      case '_':
        emit(0x2011);
        break;
      case '\r':
      case '\n':
        paragraphBreak();
        break;
      default:  // \- optional hyphen, \| \: and unknown symbols
        break;
    }
  }

  void controlWord(std::string_view name, bool hasParam, std::int64_t param) {
    const auto& table = wordTable();
    const auto it = table.find(name);
    if (it == table.end()) {
      consumeUnicodeSkip();
      return;
    }
    const WordInfo info = it->second;
    if (info.word == Word::Bin) {
      // The data of \binN is raw bytes, which may contain braces and backslashes.
      const std::size_t count = static_cast<std::size_t>(std::max<std::int64_t>(param, 0));
      pos_ += std::min(count, in_.size() - pos_);
      consumeUnicodeSkip();
      return;
    }
    if (consumeUnicodeSkip()) return;
    const bool on = !hasParam || param != 0;
    switch (info.word) {
      case Word::AnsiCpg:
        codePage_ = clampInt(param, 0, 65535);
        break;
      case Word::Deff:
        defaultFont_ = clampInt(param, -1, kMaxParam);
        if (stack_.size() <= 1 && cur_.chr.font < 0) cur_.chr.font = defaultFont_;
        break;
      case Word::Uc:
        cur_.uc = clampInt(param, 0, 255);
        break;
      case Word::U:
        unicode(param);
        break;
      case Word::FontTable:
        if (cur_.dest == Dest::Skip) break;
        cur_.dest = Dest::FontTable;
        pendingFont_ = -1;
        pendingCodePage_ = 0;
        pendingName_.clear();
        break;
      case Word::ColourTable:
        if (cur_.dest == Dest::Skip) break;
        cur_.dest = Dest::ColourTable;
        pendingColour_ = Colour{0, 0, 0, true};
        break;
      case Word::SkipDest:
        cur_.dest = Dest::Skip;
        break;
      case Word::Red:
      case Word::Green:
      case Word::Blue:
        colourComponent(info.word, param);
        break;
      case Word::FontCharset:
        if (cur_.dest == Dest::FontTable) {
          pendingCodePage_ = codePageOfCharset(clampInt(param, 0, 255));
        }
        break;
      case Word::FontCodePage:
        if (cur_.dest == Dest::FontTable) pendingCodePage_ = clampInt(param, 0, 65535);
        break;
      case Word::Plain:
        cur_.chr = CharFormat{};
        cur_.chr.font = defaultFont_;
        cur_.hidden = false;
        break;
      case Word::Bold:
        cur_.chr.bold = on;
        break;
      case Word::Italic:
        cur_.chr.italic = on;
        break;
      case Word::Underline:
        cur_.chr.underline = on;
        break;
      case Word::UnderlineNone:
        cur_.chr.underline = false;
        break;
      case Word::FontSize:
        cur_.chr.halfPoints = hasParam ? clampInt(param, 2, 1000) : 24;
        break;
      case Word::FontNumber:
        if (cur_.dest == Dest::FontTable) {
          commitFont();
          pendingFont_ = clampInt(param, 0, kMaxParam);
        } else {
          cur_.chr.font = clampInt(param, 0, kMaxParam);
        }
        break;
      case Word::ColourNumber:
        cur_.chr.colour = clampInt(param, 0, kMaxParam);
        break;
      case Word::Hidden:
        cur_.hidden = on;
        break;
      case Word::Par:
        paragraphBreak();
        break;
      case Word::Pard:
        cur_.par = ParagraphFormat{};
        break;
      case Word::Line:
        emit(0x2028);
        break;
      case Word::Tab:
      case Word::Cell:
        emit('\t');
        break;
      case Word::AlignLeft:
        cur_.par.align = Align::Left;
        break;
      case Word::AlignRight:
        cur_.par.align = Align::Right;
        break;
      case Word::AlignCentre:
        cur_.par.align = Align::Centre;
        break;
      case Word::AlignJustify:
        cur_.par.align = Align::Justify;
        break;
      case Word::LeftIndent:
        cur_.par.leftIndent = twips(param);
        break;
      case Word::RightIndent:
        cur_.par.rightIndent = twips(param);
        break;
      case Word::FirstIndent:
        cur_.par.firstIndent = twips(param);
        break;
      case Word::SpaceBefore:
        cur_.par.spaceBefore = std::max(0, twips(param));
        break;
      case Word::SpaceAfter:
        cur_.par.spaceAfter = std::max(0, twips(param));
        break;
      case Word::TabStop:
        if (cur_.par.tabStops.size() < kMaxTabStops) cur_.par.tabStops.push_back(twips(param));
        break;
      case Word::Character:
        emit(info.character);
        break;
      case Word::Bin:
        break;
    }
  }

  // Indents beyond a few metres are nonsense; keep them small enough to draw.
  static int twips(std::int64_t v) { return clampInt(v, -31680, 31680); }

  void unicode(std::int64_t param) {
    // \u takes a signed 16-bit value; negative ones stand for the upper half.
    char32_t cp = param < 0 ? static_cast<char32_t>(std::max<std::int64_t>(param + 65536, 0))
                            : static_cast<char32_t>(std::min<std::int64_t>(param, 0x110000));
    if (cp >= 0xD800 && cp < 0xDC00) {
      highSurrogate_ = cp;
    } else {
      if (cp >= 0xDC00 && cp < 0xE000 && highSurrogate_) {
        cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
      }
      highSurrogate_ = 0;
      if (cp != 0) emit(cp);
    }
    unicodeSkip_ = cur_.uc;
  }

  // True, and one fallback character used up, while the fallback text of a \u is being passed.
  bool consumeUnicodeSkip() {
    if (unicodeSkip_ <= 0) return false;
    --unicodeSkip_;
    return true;
  }

  void textByte(std::uint8_t b) {
    if (consumeUnicodeSkip()) return;
    if (b == 0 || (b < 0x20 && b != '\t')) return;
    if (b == ';' && cur_.dest == Dest::FontTable) {
      flushLeadByte();
      commitFont();
      return;
    }
    if (b == ';' && cur_.dest == Dest::ColourTable) {
      if (doc_.colours.size() < kMaxColours) doc_.colours.push_back(pendingColour_);
      pendingColour_ = Colour{0, 0, 0, true};
      return;
    }
    codePageByte(b);
  }

  // A byte of text in the code page in force: that of the current font when the font table
  // gives it one, else the document's (\ansicpg). Inside the font table, the entry's own.
  void codePageByte(std::uint8_t b) {
    int page = codePage_;
    if (cur_.dest == Dest::FontTable) {
      if (pendingCodePage_) page = pendingCodePage_;
    } else if (const auto it = fontCodePages_.find(cur_.chr.font); it != fontCodePages_.end()) {
      page = it->second;
    }
    char32_t out[2];
    const int n = decoder_.feed(b, page, out);
    for (int i = 0; i < n; ++i) emit(out[i]);
  }

  // A lead byte that no trail byte followed shows as U+FFFD.
  void flushLeadByte() {
    if (const char32_t cp = decoder_.flush()) emit(cp);
  }

  void colourComponent(Word which, std::int64_t param) {
    if (cur_.dest != Dest::ColourTable) return;
    const auto v = static_cast<std::uint8_t>(clampInt(param, 0, 255));
    if (which == Word::Red) pendingColour_.red = v;
    if (which == Word::Green) pendingColour_.green = v;
    if (which == Word::Blue) pendingColour_.blue = v;
    pendingColour_.automatic = false;
  }

  void commitFont() {
    if (pendingFont_ >= 0 && doc_.fonts.size() < kMaxFonts) {
      // As for the names, the first entry of a number counts.
      if (pendingCodePage_) fontCodePages_.emplace(pendingFont_, pendingCodePage_);
      const std::size_t first = pendingName_.find_first_not_of(' ');
      const std::size_t last = pendingName_.find_last_not_of(' ');
      doc_.fonts.push_back(Font{pendingFont_, first == std::string::npos
                                                  ? std::string()
                                                  : pendingName_.substr(first, last - first + 1)});
    }
    pendingFont_ = -1;
    pendingCodePage_ = 0;
    pendingName_.clear();
  }

  // One character for the destination of the current group. Control characters but the tab
  // are no text, nor are the noncharacters that text views use to mark frames; a paragraph
  // separator ends the paragraph as \par does. So one paragraph here stays one in the view.
  void emit(char32_t cp) {
    if ((cp < 0x20 && cp != '\t') || (cp >= 0xFDD0 && cp <= 0xFDEF)) return;
    if (cp == 0x2029) {
      paragraphBreak();
      return;
    }
    if (cur_.dest == Dest::FontTable) {
      if (pendingName_.size() < kMaxFontName) appendUtf8(pendingName_, cp);
      return;
    }
    if (cur_.dest != Dest::Text || cur_.hidden) return;
    const bool newRun = para_.runs.empty() || !(para_.runs.back().format == cur_.chr);
    if (newRun && runsUsed_ >= maxRuns_) stop();
    if (!spend(false)) return;
    if (newRun) {
      para_.runs.push_back(Run{{}, cur_.chr});
      ++runsUsed_;
    }
    appendUtf8(para_.runs.back().text, cp);
  }

  void paragraphBreak() {
    if (cur_.dest != Dest::Text) return;
    if (!spend(true)) return;
    endParagraph();
  }

  void endParagraph() {
    closingFormat_.reset();
    para_.format = cur_.par;
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
  }

  // Counts one character or paragraph end against the limits. Once one is reached nothing more
  // is kept, so that the text shown ends where the reader stopped. A paragraph end needs room
  // for the paragraph it opens.
  bool spend(bool paragraphEnd) {
    if (textUsed_ >= maxText_ || (paragraphEnd && doc_.paragraphs.size() + 2 > maxParagraphs_)) {
      stop();
    }
    if (full_) return false;
    ++textUsed_;
    return true;
  }

  void stop() {
    full_ = true;
    doc_.truncated = true;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  const std::size_t maxDepth_;
  const std::size_t maxText_;
  const std::size_t maxParagraphs_;
  const std::size_t maxRuns_;
  std::size_t textUsed_ = 0;
  std::size_t runsUsed_ = 0;
  bool full_ = false;

  std::vector<State> stack_;
  State cur_;
  std::size_t ignoredDepth_ = 0;
  int unicodeSkip_ = 0;
  char32_t highSurrogate_ = 0;
  int codePage_ = 1252;
  int defaultFont_ = -1;

  int pendingFont_ = -1;
  int pendingCodePage_ = 0;  // from \fcharset or \cpg of the entry; 0 when it gives none
  std::string pendingName_;
  std::unordered_map<int, int> fontCodePages_;
  ByteDecoder decoder_;
  Colour pendingColour_{0, 0, 0, true};

  Document doc_;
  Paragraph para_;
  std::optional<ParagraphFormat> closingFormat_;
};

}  // namespace

Document readRtf(std::string_view input, const ReadLimits& limits) {
  return Reader(input, limits).run();
}

const Font* Document::font(int number) const {
  for (const Font& f : fonts) {
    if (f.number == number) return &f;
  }
  return nullptr;
}

const Colour* Document::colour(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colours.size()) return nullptr;
  const Colour& c = colours[static_cast<std::size_t>(index)];
  return c.automatic ? nullptr : &c;
}

std::string Document::plainText() const {
  std::string out;
  for (const Paragraph& p : paragraphs) {
    for (const Run& r : p.runs) out += r.text;
    out += '\n';
  }
  return out;
}

}  // namespace quillet::rtf
