// The rich-text reader on what word processors write, on each construct it understands, and on
// input meant to break it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "help/rtf/RtfReader.h"

namespace quillet::rtf {
namespace {

using namespace std::string_literals;

// Runs readRtf on whole files, on short snippets and on hostile strings, and compares the Document
// it returns with what is expected. Small helpers flatten paragraphs and runs into lists of
// strings, so that a failure prints readable text. Many tests loop over a table that puts an input
// beside its result, while formats, fonts and colours are looked up in the Document itself. The
// hostile tests mainly check bounds, measuring the output against the length of the input or
// against the read limits.
std::string fixture(const std::string& name) {
  std::string path = __FILE__;
  // The files are found beside this source by the path the compiler was given, so the source tree
  // must still be there when the test runs.
  path = path.substr(0, path.find_last_of('/')) + "/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  // GoogleTest's ASSERT macros need a function returning void. With EXPECT a missing file is
  // reported and then read as an empty string.
  EXPECT_TRUE(in) << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An empty paragraph gives an empty string, so the list has one entry per paragraph and blank
// lines keep their place.
std::vector<std::string> paragraphTexts(const Document& doc) {
  std::vector<std::string> out;
  for (const Paragraph& p : doc.paragraphs) {
    std::string t;
    for (const Run& r : p.runs) t += r.text;
    out.push_back(t);
  }
  return out;
}

// The texts of the runs that satisfy `pred`, in order.
template <typename Pred>
std::vector<std::string> runTexts(const Document& doc, Pred pred) {
  std::vector<std::string> out;
  for (const Paragraph& p : doc.paragraphs) {
    for (const Run& r : p.runs) {
      // Neighbouring runs that both match stay separate entries, so the expected lists also pin
      // where the reader splits runs.
      if (pred(r.format)) out.push_back(r.text);
    }
  }
  return out;
}

bool isBold(const CharFormat& f) {
  return f.bold;
}
bool isItalic(const CharFormat& f) {
  return f.italic;
}

// Code points and paragraphs: what the text limit counts, plus one for a last paragraph that
// the end of the input closed.
std::size_t outputUnits(const Document& doc) {
  std::size_t n = 0;
  for (const Paragraph& p : doc.paragraphs) {
    ++n;
    for (const Run& r : p.runs) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The euro sign
      // is E2 82 AC, of which just E2 adds one.
      for (unsigned char c : r.text) n += (c & 0xC0) != 0x80;
    }
  }
  return n;
}

// plainText ends a paragraph with a line feed, even one closed by the end of the input. The
// expected strings therefore end in \n, and an input without any paragraph gives an empty string.
std::string text(std::string_view rtf) {
  return readRtf(rtf).plainText();
}

// --- Files written by word processors ------------------------------------------------------

// The paragraphs and the bold and italic runs of each file.
struct FixtureCase {
  const char* file;
  std::vector<std::string> paragraphs;
  std::vector<std::string> bold;
  std::vector<std::string> italic;
};
// GoogleTest finds this function by the argument's type and prints the file name for a failing
// case, in place of the struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.file;
}

class RtfReaderFixtureText : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(RtfReaderFixtureText, ParagraphsAndEmphasis) {
  const Document doc = readRtf(fixture(GetParam().file));
  EXPECT_EQ(paragraphTexts(doc), GetParam().paragraphs);
  EXPECT_EQ(runTexts(doc, isBold), GetParam().bold);
  EXPECT_EQ(runTexts(doc, isItalic), GetParam().italic);
}

// Two of the files carry this same text. The space at the end of "A picture follows: " is followed
// by the skipped picture, so it must stay.
const std::vector<std::string> kTileMapsText = {
    "Tile maps",
    "Quillet edits tile maps and tile graphics for café consoles, price 5 €.",
    "•\tLeft button picks",
    "•\tRight button places",
    "A picture follows: ",
    "Last paragraph with a tab here.",
};

// "Italic " and "underlined" are both italic yet two entries, because the underline begins a new
// run.
INSTANTIATE_TEST_SUITE_P(
    EachFile, RtfReaderFixtureText,
    ::testing::Values(FixtureCase{"pandoc.rtf",
                                  kTileMapsText,
                                  {"Tile maps", "tile maps", "places"},
                                  {"tile graphics"}},
                      // The heading's list text is a tab; style sheet, list tables, page styles,
                      // footer, document information and both forms of the picture are not shown.
                      FixtureCase{"libreoffice.rtf",
                                  [] {
                                    std::vector<std::string> t = kTileMapsText;
                                    t[0] = "\t" + t[0];
                                    return t;
                                  }(),
                                  {"Tile maps", "tile maps", "places"},
                                  {"tile graphics"}},
                      FixtureCase{"wordpad.rtf",
                                  {
                                      "Quillet Help",
                                      "Café costs 5 € or € in code page 1252.",
                                      "Red Blue and a picture ",
                                      "Line one\u2028line two\ttabbed",
                                      "Italic underlined plain {braces} \\ back",
                                      "Straße “quoted”",
                                  },
                                  {"Quillet Help"},
                                  {"Italic ", "underlined"}}));

TEST(RtfReaderFixtures, PandocFormats) {
  const Document doc = readRtf(fixture("pandoc.rtf"));
  EXPECT_EQ(doc.paragraphs[0].runs[0].format.halfPoints, 36);
  // Lists are indented with a hanging first line.
  EXPECT_EQ(doc.paragraphs[2].format.leftIndent, 360);
  // The first line's indent counts from the left indent: 360 - 360 puts the bullet at the margin
  // while the following lines hang at 360.
  EXPECT_EQ(doc.paragraphs[2].format.firstIndent, -360);
  EXPECT_EQ(doc.paragraphs[1].format.spaceAfter, 180);
  // The pointer is used on the next line, so a missing font has to end the test here.
  ASSERT_NE(doc.font(0), nullptr);
  EXPECT_EQ(doc.font(0)->name, "Helvetica");
  EXPECT_EQ(doc.font(1)->name, "Courier");
  ASSERT_NE(doc.colour(1), nullptr);
  EXPECT_EQ(doc.colour(1)->red, 255);
  EXPECT_EQ(doc.colour(0), nullptr);  // the automatic entry
}

TEST(RtfReaderFixtures, LibreOfficeFormats) {
  const Document doc = readRtf(fixture("libreoffice.rtf"));
  EXPECT_EQ(doc.paragraphs[1].runs[0].format.font, 4);
  EXPECT_EQ(doc.font(4)->name, "Times New Roman");
  EXPECT_EQ(doc.font(7)->name, "StarSymbol");  // the \*\falt alternative is not part of the name
  EXPECT_EQ(doc.paragraphs[2].format.leftIndent, 720);
}

TEST(RtfReaderFixtures, WordPadStyleFormats) {
  const Document doc = readRtf(fixture("wordpad.rtf"));
  EXPECT_EQ(doc.paragraphs[0].format.align, Align::Centre);
  EXPECT_EQ(doc.paragraphs[1].format.align, Align::Left);
  EXPECT_EQ(doc.paragraphs[5].format.align, Align::Right);
  // A run holds the font's number, not its name, so the name has to be looked up in the document.
  const rtf::Run& title = doc.paragraphs[0].runs[0];
  EXPECT_EQ(title.format.halfPoints, 32);
  EXPECT_EQ(doc.font(title.format.font)->name, "Georgia");
  const rtf::Run& red = doc.paragraphs[2].runs[0];
  EXPECT_EQ(red.text, "Red ");
  ASSERT_NE(doc.colour(red.format.colour), nullptr);
  EXPECT_EQ(doc.colour(red.format.colour)->red, 255);
  EXPECT_EQ(doc.colour(doc.paragraphs[2].runs[1].format.colour)->blue, 187);
  const auto underlined =
      runTexts(doc, [](const CharFormat& f) { return f.underline && f.italic; });
  EXPECT_EQ(underlined, (std::vector<std::string>{"underlined"}));
}

// --- Constructs, one at a time -------------------------------------------------------------

TEST(RtfReader, CharactersFromCodePageAndUnicode) {
  struct Case {
    std::string rtf;
    std::string expected;
  };
  const Case cases[] = {
      {R"({\rtf1 \'80\'9f\'e9\'41})",
       "€Ÿé"
       "A\n"},
      {R"({\rtf1\ansi\ansicpg1252 \'85})", "…\n"},
      {R"({\rtf1\ansicpg28591 \'80\'e9})", "\u0080é\n"},
      {R"({\rtf1 \'8})", ""},        // one hex digit at the end: nothing
      {R"({\rtf1 a\'9z})", "az\n"},  // one hex digit within the text: nothing (not a tab)
      {R"({\rtf1 \'zz})", "zz\n"},   // no hex digits
      {R"({\rtf1\uc1 \u8364?x})", "€x\n"},
      {R"({\rtf1\uc2 \u8364\'80\'80y})", "€y\n"},
      {R"({\rtf1\uc0 \u233 e})", "ée\n"},
      {R"({\rtf1 \u-3913?})", "\uF0B7\n"},
      {R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600\n"},  // a surrogate pair
      {R"({\rtf1 \u-10179?z})", "z\n"},                  // a lone high surrogate is dropped
      {R"({\rtf1 {\uc3\u233 }x})", "éx\n"},              // a group ends the fallback
      {R"({\rtf1 \uc1\u233\b ?B})", "é?B\n"},            // a control word is one fallback char
      {R"({\rtf1 \\ \{ \} \~\-\_})", "\\ { } \u00A0\u2011\n"},
      {R"({\rtf1 \bullet\endash\emdash\lquote\rquote\ldblquote\rdblquote})", "•–—‘’“”\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.rtf), c.expected) << c.rtf;
}

TEST(RtfReader, BytesInTheCodePageInForce) {
  struct Case {
    std::string name;
    std::string rtf;
    std::string expected;
  };
  // In the case "fcharset over ansicpg" the same byte e9 is é in \f0 and й in \f1. The group then
  // reads 93 fa in \f2 as 日, and closing it brings back \f1, hence the second й. \plain returns to
  // \deff0 and é, \f3 takes its page from \cpg and gives α, and the symbol font reads e9 as é
  // again.
  const std::string fonts =
      R"({\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset204 Arial;})"
      R"({\f2\fcharset128 \'82\'6c\'82\'72 Mincho;}{\f3\cpg1253 Greek;}{\f4\fcharset2 Symbol;}})";
  // In page 932 the byte 83 is a lead byte, so the plain '@' after it is its trail and the two
  // make one character, while b1 stands alone and leaves the A as it is. A lead byte followed by
  // \par, by a brace or by an escaped line feed has no trail and becomes U+FFFD, and the \par or
  // brace still takes effect.
  const Case cases[] = {
      {"1251 Cyrillic", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет\n"},
      {"1253 Greek", R"({\rtf1\ansi\ansicpg1253 \'ca\'e1\'eb\'e7\'ec\'dd\'f1\'e1})", "Καλημέρα\n"},
      {"874 Thai", R"({\rtf1\ansi\ansicpg874 \'ca\'c7\'d1\'ca\'b4\'d5})", "สวัสดี\n"},
      {"1250 Central European", R"({\rtf1\ansi\ansicpg1250 \'a3\'f3d\'9f})", "Łódź\n"},
      {"1254 Turkish", R"({\rtf1\ansi\ansicpg1254 \'dd\'fe})", "İş\n"},
      {"1255 Hebrew", R"({\rtf1\ansi\ansicpg1255 \'f9\'ec\'e5\'ed})", "שלום\n"},
      {"1256 Arabic", R"({\rtf1\ansi\ansicpg1256 \'d3\'e1\'c7\'e3})", "سلام\n"},
      {"1257 Baltic", R"({\rtf1\ansi\ansicpg1257 \'c0\'feuolas})", "Ąžuolas\n"},
      {"1258 Vietnamese", R"({\rtf1\ansi\ansicpg1258 \'d0\'f5n})", "Đơn\n"},
      {"raw bytes too", "{\\rtf1\\ansicpg1251 \xcf\xf0\xe8}", "При\n"},
      {"unassigned bytes", R"({\rtf1\ansicpg1253 \'81\'aa})", "\u0081\uFFFD\n"},
      {"unknown code page reads as 1252", R"({\rtf1\ansicpg437 \'80\'e9})", "€é\n"},
      // Double-byte pages: lead and trail byte arrive as two escapes, the trail may be '{' or
      // '\' and a line end may come between them.
      {"932 Shift-JIS", R"({\rtf1\ansicpg932 \'93\'fa\'96\'7b\'8c\'ea\'95\'5c})", "日本語表\n"},
      {"932 split by a line end", "{\\rtf1\\ansicpg932 \\'93\r\n\\'fa}", "日\n"},
      {"932 single bytes and a plain trail", R"({\rtf1\ansicpg932 \'83@\'b1A})", "ァｱA\n"},
      {"936 GBK", R"({\rtf1\ansicpg936 \'d6\'d0\'ce\'c4})", "中文\n"},
      {"949 Korean", R"({\rtf1\ansicpg949 \'c7\'d1\'b1\'b9\'be\'ee})", "한국어\n"},
      {"950 Big5", R"({\rtf1\ansicpg950 \'a4\'a4\'a4\'e5})", "中文\n"},
      {"lead byte without its trail", R"({\rtf1\ansicpg932 \'93\par \'93{x}\'93\'0a})",
       "\uFFFD\n\uFFFDx\uFFFD\n"},
      // Characters that would end a paragraph or a frame in the view: only the paragraph
      // separator ends one here too.
      {"control and frame characters", R"({\rtf1 a\'0a\'0d\'09b\u10?\u13?c\u8233?d\u-560?e})",
       "a\tbc\nde\n"},
      {"lead byte at the end", R"({\rtf1\ansicpg932 a\'93)", "a\uFFFD\n"},
      // The font's character set overrides the document's code page.
      {"fcharset over ansicpg",
       R"({\rtf1\ansi\ansicpg1252\deff0)" + fonts +
           R"(\'e9\f1\'e9{\f2\'93\'fa}\'e9\plain\'e9\f3\'e1\f4\'e9})",
       "éй日йéαé\n"},
      {"fcharset0 over ansicpg1251", R"({\rtf1\ansicpg1251\deff1)" + fonts + R"(\'cf\f0\'cf})",
       "ПÏ\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.rtf), c.expected) << c.name;
  // A font name is read in the font's own character set.
  EXPECT_EQ(readRtf("{\\rtf1" + fonts + "}").font(2)->name, "ＭＳ Mincho");
}

TEST(RtfReader, ParagraphEndsLineBreaksTabsAndTheirFormat) {
  struct Case {
    std::string rtf;
    std::vector<std::string> texts;
    std::vector<Align> aligns;
  };
  // A paragraph takes the format in force when it ends, so "\qr right\qc" comes out centred. For a
  // last paragraph without \par this must happen before the closing brace restores the outer
  // state, or the alignment would be lost. A backslash before a line end acts like \par, \cell
  // gives a tab and \row ends the paragraph.
  const Case cases[] = {
      {R"({\rtf1 one\page two\sect three\par})",
       {"one", "two", "three"},
       {Align::Left, Align::Left, Align::Left}},
      // A last paragraph without \par keeps the format it has inside the document.
      {R"({\rtf1\pard\qc centred})", {"centred"}, {Align::Centre}},
      {R"({\rtf1 left\par\pard\qr right\qc})", {"left", "right"}, {Align::Left, Align::Centre}},
      {R"({\rtf1\qj a{\b b}})", {"ab"}, {Align::Justify}},
      {R"({\rtf1\qc unclosed)", {"unclosed"}, {Align::Centre}},
      {"{\\rtf1 one\\par\\par two\\line three\\tab four\\\nfive\\cell six\\row seven}",
       {"one", "", "two\u2028three\tfour", "five\tsix", "seven"},
       {Align::Left, Align::Left, Align::Left, Align::Left, Align::Left}},
      // Line ends in the file are not text.
      {"{\\rtf1 a\r\nb\nc}", {"abc"}, {Align::Left}},
  };
  for (const Case& c : cases) {
    const Document doc = readRtf(c.rtf);
    EXPECT_EQ(paragraphTexts(doc), c.texts) << c.rtf;
    std::vector<Align> aligns;
    for (const Paragraph& p : doc.paragraphs) aligns.push_back(p.format.align);
    EXPECT_EQ(aligns, c.aligns) << c.rtf;
  }
}

TEST(RtfReader, CharacterStateFollowsGroups) {
  const Document doc =
      readRtf(R"({\rtf1 \b bold {\i both\b0  italic} bold\b0  {\ul u\ulnone n\ul0 }plain)"
              R"( \fs40 big\plain  small \v hidden\v0 shown})");
  std::vector<std::string> desc;
  // Were there no paragraph, at would throw and GoogleTest would report a failure, where an index
  // would be undefined behaviour.
  for (const rtf::Run& r : doc.paragraphs.at(0).runs) {
    desc.push_back(r.text + "|" + (r.format.bold ? "b" : "") + (r.format.italic ? "i" : "") +
                   (r.format.underline ? "u" : "") + std::to_string(r.format.halfPoints));
  }
  EXPECT_EQ(desc,
            (std::vector<std::string>{"bold |b24", "both|bi24", " italic|i24", " bold|b24", " |24",
                                      "u|u24", "nplain |24", "big|40", " small shown|24"}));
}

TEST(RtfReader, ParagraphFormatting) {
  const Document doc = readRtf(
      R"({\rtf1\pard\qc centre\par right\qr\par)"
      R"(\pard justified\qj\par\pard\li720\fi-360\sb120\sa60\tx1440\tqr\tx2880 list\par}})");
  // Four \par give four paragraphs, and the surplus brace at the end of the input adds none.
  ASSERT_EQ(doc.paragraphs.size(), 4u);
  EXPECT_EQ(doc.paragraphs[0].format.align, Align::Centre);
  EXPECT_EQ(doc.paragraphs[1].format.align, Align::Right);  // the state at the paragraph's end
  EXPECT_EQ(doc.paragraphs[2].format.align, Align::Justify);
  const ParagraphFormat& list = doc.paragraphs[3].format;
  // \pard cleared the \qj of the paragraph before. Without that reset the list item would be
  // justified.
  EXPECT_EQ(list.align, Align::Left);
  EXPECT_EQ(list.leftIndent, 720);
  EXPECT_EQ(list.firstIndent, -360);
  EXPECT_EQ(list.spaceBefore, 120);
  EXPECT_EQ(list.spaceAfter, 60);
  // \tqr sets the kind of the next stop. The list holds positions alone, so that stop appears as a
  // plain 2880.
  EXPECT_EQ(list.tabStops, (std::vector<int>{1440, 2880}));
  EXPECT_TRUE(doc.paragraphs[0].format.tabStops.empty());
}

TEST(RtfReader, TablesOfFontsAndColours) {
  const Document doc = readRtf(
      R"({\rtf1\deff1{\fonttbl\f0\fswiss Arial;{\f1\froman{\*\panose 0}Caf\'e9 Serif;}{\f2 Odd}})"
      R"({\colortbl;\red10\green20\blue30;\red300;}x\f2 y\cf1 z\plain w})");
  // The three entries are written differently: the first without a group of its own, the second
  // with a nested group that must not leak into the name, the third without a semicolon.
  ASSERT_EQ(doc.fonts.size(), 3u);
  EXPECT_EQ(doc.font(0)->name, "Arial");
  EXPECT_EQ(doc.font(1)->name, "Café Serif");
  EXPECT_EQ(doc.font(2)->name, "Odd");  // no ';' before the group ends
  EXPECT_EQ(doc.font(3), nullptr);
  ASSERT_EQ(doc.colours.size(), 3u);
  // Read from the table directly, since colour(0) gives null for the automatic entry. The
  // semicolon with no colour before it is what makes this entry.
  EXPECT_TRUE(doc.colours[0].automatic);
  EXPECT_EQ(doc.colour(1)->green, 20);
  EXPECT_EQ(doc.colour(2)->red, 255);  // clamped
  EXPECT_EQ(doc.colour(3), nullptr);
  const auto& runs = doc.paragraphs.at(0).runs;
  // The font or colour changes before y, z and w, so each letter is a run of its own.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].format.font, 1);  // \deff
  EXPECT_EQ(runs[1].format.font, 2);
  EXPECT_EQ(runs[2].format.colour, 1);
  EXPECT_EQ(runs[3].format.font, 1);  // \plain goes back to the default font
  EXPECT_EQ(runs[3].format.colour, 0);
  EXPECT_EQ(doc.plainText(), "xyzw\n");  // table contents are not text
}

TEST(RtfReader, SkippedDestinations) {
  struct Case {
    std::string rtf;
    std::string expected;
  };
  // \bin5 covers exactly the five bytes }, {, \, NUL and x, so the brace after them is the one
  // that closes the picture. The s suffix keeps the NUL, where a plain literal would end the
  // string there. In the next case \bin3 swallows three opening braces, and a negative count skips
  // nothing. Of a field, the result is text and the instruction is not.
  const Case cases[] = {
      {R"({\rtf1 a{\*\generator Riched20;}b})", "ab\n"},
      {R"({\rtf1 a{\*\unknown {nested \par text}}b})", "ab\n"},
      {R"({\rtf1 a{\info{\title T}{\author A}}b})", "ab\n"},
      {R"({\rtf1 {\stylesheet{\s0 Normal;}}a{\header h}{\footer f}b})", "ab\n"},
      {R"({\rtf1 a{\pict\pngblip\picw1 89504e47 7b7d}b})", "ab\n"},
      {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link\n"},
      {R"({\rtf1 a{\*\fonttbl{\f0 X;}}b})", "ab\n"},  // a table inside a skipped group
      // \bin data is raw: braces, backslashes and NULs in it are not syntax.
      {"{\\rtf1 a{\\pict\\bin5 }{\\\0x}b}"s, "ab\n"},
      {"{\\rtf1 a\\bin3 {{{b}"s, "ab\n"},
      {R"({\rtf1 a\bin-5 b})", "ab\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.rtf), c.expected) << c.rtf;
}

// --- Hostile input -------------------------------------------------------------------------

TEST(RtfReaderHostile, MalformedInputIsReadAndBounded) {
  struct Case {
    std::string name;
    std::string rtf;
    std::vector<std::string> mustContain;
  };
  // A reader that called itself for each brace could exhaust the stack at 100,000 levels.
  const std::string deepOpen(100000, '{');
  const std::string deepClose(100000, '}');
  std::string manyBins;
  // The count is about 10 to the 20th and does not fit in 64 bits, so neither reading the number
  // nor adding it to a position may overflow.
  for (int i = 0; i < 10000; ++i) manyBins += "\\bin99999999999999999999";
  // mustContain lists just the text that has to survive. After a huge \bin or a giant number the
  // rest is left open, so those cases name the letters before it. With embedded NULs the expected
  // "ab" means that the NUL between the two letters is dropped.
  const Case cases[] = {
      {"unclosed groups", "{\\rtf1 {{{{ text {\\b more", {"text", "more"}},
      {"stray closing braces", "}}}}{\\rtf1 a}}}} b}", {"a", "b"}},
      {"deep nesting", "{\\rtf1 " + deepOpen + "deep" + deepClose + " after}", {"deep", "after"}},
      {"deep nesting never closed", deepOpen + "\\b x", {"x"}},
      {"deep nesting then stray closes", deepClose + deepClose + "y", {"y"}},
      {"huge bin", "{\\rtf1 a\\bin999999999999999 xyz}", {"a"}},
      {"many huge bins", manyBins, {}},
      {"truncated control word", "{\\rtf1 \\b bold\\fs", {"bold"}},
      {"truncated hex", "{\\rtf1 x\\'", {"x"}},
      {"truncated unicode", "{\\rtf1 x\\u-", {"x"}},
      {"lone backslash", "\\", {}},
      {"embedded NULs", "{\\rtf1 a\0b\\\0c\0}"s, {"ab"}},
      {"giant numbers",
       "{\\rtf1\\fs99999999999999999999 x\\u99999999999999 \\cf-99999999999999 y"
       "\\li99999999999999999 \\uc99999999999 \\u65 z}",
       {"x", "y"}},
      {"long control word", "{\\rtf1 \\" + std::string(100000, 'a') + " w}", {"w"}},
      {"long font name", "{\\fonttbl{\\f0 " + std::string(100000, 'n') + ";}}t", {"t"}},
      {"many fonts and colours",
       [] {
         std::string s = "{\\fonttbl";
         // 20,000 entries are well past the 4096 that may be kept, and the t after the tables
         // shows that reading goes on beyond the cap.
         for (int i = 0; i < 20000; ++i) s += "\\f1 a;";
         s += "}{\\colortbl";
         for (int i = 0; i < 20000; ++i) s += ";";
         return s + "}t";
       }(),
       {"t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = readRtf(c.rtf);
    // A byte yields at most one character or paragraph break, and the last paragraph may come from
    // the end of the input. The single byte "y" gives two units: the letter and its paragraph.
    EXPECT_LE(outputUnits(doc), c.rtf.size() + 1);
    EXPECT_LE(doc.fonts.size(), 4096u);
    EXPECT_LE(doc.colours.size(), 4096u);
    for (const Font& f : doc.fonts) EXPECT_LE(f.name.size(), 260u);
    const std::string t = doc.plainText();
    for (const std::string& s : c.mustContain) EXPECT_NE(t.find(s), std::string::npos) << s;
  }
  const Document giant = readRtf("{\\rtf1\\fs99999999999999999999 x}");
  // The size is clamped to 1000 half points, which is 500 pt.
  EXPECT_EQ(giant.paragraphs.at(0).runs.at(0).format.halfPoints, 1000);
  EXPECT_EQ(text("{\\rtf1 \\u99999999 }"), "\uFFFD\n");
}

TEST(RtfReaderHostile, RandomBytesStayBounded) {
  // Random input built from RTF's own alphabet reaches many more states than plain noise.
  const std::string alphabet = "{}\\\\\\'*;0123456789-abfiuclnpqrstv \r\n\x80\xff";
  // The fixed seed gives the same 50 inputs on each run, so a failing round can be repeated.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 50; ++round) {
    // Lengths run from 4096 to 4096 + 49 * 97 = 8849 bytes.
    std::string input(4096 + round * 97, '\0');
    for (char& ch : input) {
      seed = seed * 1664525u + 1013904223u;
      // Odd rounds take any byte value, even rounds a character of the alphabet. Both use the
      // upper bits because the low bits of such a generator repeat after a few steps.
      ch = (round % 2) ? static_cast<char>(seed >> 24) : alphabet[(seed >> 16) % alphabet.size()];
    }
    const Document doc = readRtf(input);
    ASSERT_LE(outputUnits(doc), input.size() + 1) << round;
  }
}

TEST(RtfReaderHostile, LimitsTruncate) {
  const std::string many(1000, 'a');
  const Document doc = readRtf(many, ReadLimits{.maxText = 10});
  // Ten letters use up the limit. The paragraph around them is closed by the end of the input and
  // does not count towards it.
  EXPECT_EQ(doc.plainText(), std::string(10, 'a') + "\n");
  EXPECT_TRUE(doc.truncated);
  EXPECT_FALSE(readRtf(many).truncated);
  // Past the paragraph limit nothing more is kept, not even text for the last paragraph.
  const Document paragraphs = readRtf("a\\par b\\par c\\par d", ReadLimits{.maxParagraphs = 3});
  EXPECT_EQ(paragraphTexts(paragraphs), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(paragraphs.truncated);
  const Document runs = readRtf("a\\b b\\b0 c\\par d", ReadLimits{.maxRuns = 2});
  // c would need a third run. It must be dropped and not joined to the bold b, and the paragraph
  // with d after it is left out too.
  EXPECT_EQ(runs.plainText(), "ab\n");
  EXPECT_TRUE(runs.truncated);
}

TEST(RtfReaderHostile, OutputIsBoundedNotInput) {
  struct Case {
    std::string name;
    std::string rtf;
    bool truncated;
    std::string lastParagraph;
  };
  std::string emptyParagraphs = "{\\rtf1 ";
  for (int i = 0; i < 2'000'000; ++i) emptyParagraphs += "\\par ";
  // A pasted screenshot: megabytes of picture data, then the text goes on.
  const std::string picture =
      "{\\rtf1 before\\par{\\pict\\dibitmap0 " + std::string(6 << 20, 'f') + "}after\\par}";
  std::string formatChanges = "{\\rtf1 ";
  // One turn makes a bold and a plain run, so 500,000 turns ask for a million runs in one
  // paragraph.
  for (int i = 0; i < 500'000; ++i) formatChanges += "\\b a\\b0 b";
  const Case cases[] = {
      {"2 million empty paragraphs", emptyParagraphs + "}", true, ""},
      {"a million format changes", formatChanges + "}", true,
       [] {
         std::string ab;
         // Two runs make one "ab", so the text kept is maxRuns / 2 pairs. This holds while maxRuns
         // is even and maxText is not reached first, which matters when the default limits change.
         for (std::size_t i = 0; i < ReadLimits{}.maxRuns / 2; ++i) ab += "ab";
         return ab;
       }()},
      {"3 million characters", "{\\rtf1 " + std::string(3'000'000, 'a') + "}", true,
       std::string(ReadLimits{}.maxText, 'a')},
      {"text after a large picture", picture, false, "after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = readRtf(c.rtf);
    EXPECT_EQ(doc.truncated, c.truncated);
    EXPECT_LE(doc.paragraphs.size(), ReadLimits{}.maxParagraphs);
    // Empty paragraphs hold no characters, so here the breaks themselves count towards the text
    // limit.
    EXPECT_LE(outputUnits(doc), ReadLimits{}.maxText + 1);
    std::size_t runs = 0;
    for (const Paragraph& p : doc.paragraphs) runs += p.runs.size();
    EXPECT_LE(runs, ReadLimits{}.maxRuns);
    // back needs at least one paragraph, so an empty document must stop the test here.
    ASSERT_FALSE(doc.paragraphs.empty());
    EXPECT_EQ(paragraphTexts(doc).back(), c.lastParagraph);
  }
}

TEST(RtfReaderHostile, GroupsPastTheDepthLimitAreFlattened) {
  // Inside the ignored groups the state changes stay with the deepest real group.
  const Document doc = readRtf("{{{\\b x}y}}z", ReadLimits{.maxGroupDepth = 2});
  // With a depth of 2 the third brace opens no group, so \b changes the second one. The first
  // closing brace just matches the ignored opening, and y is still bold. The next one closes the
  // second group and ends bold, so z is plain.
  EXPECT_EQ(runTexts(doc, isBold), (std::vector<std::string>{"xy"}));
  EXPECT_EQ(doc.plainText(), "xyz\n");
}

}  // namespace
}  // namespace quillet::rtf
