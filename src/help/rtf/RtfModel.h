#pragma once
// The document that the rich-text reader produces: paragraphs of runs of equally formatted
// text, with the font and colour tables they refer to. No window system types.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet::rtf {

enum class Align : std::uint8_t { Left, Right, Centre, Justify };

struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;  // \fs: font size in half points
  int font = -1;        // font number (\f), -1 when none was chosen
  int colour = 0;       // index into the colour table (\cf); 0 is the automatic colour
  bool operator==(const CharFormat&) const = default;
};

// UTF-8 text; a tab is '\t' and a line break inside the paragraph is U+2028.
struct Run {
  std::string text;
  CharFormat format;
};

// Indents, spacing and tab stops in twips (1/1440 inch).
struct ParagraphFormat {
  Align align = Align::Left;
  int leftIndent = 0;
  int rightIndent = 0;
  int firstIndent = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  std::vector<int> tabStops;  // \tx, in the order given
  bool operator==(const ParagraphFormat&) const = default;
};

struct Paragraph {
  ParagraphFormat format;
  std::vector<Run> runs;
};

struct Font {
  int number = 0;
  std::string name;  // UTF-8, without the closing ';'
};

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool automatic = false;  // an empty entry: the text colour of the view
};

struct Document {
  std::vector<Paragraph> paragraphs;
  std::vector<Font> fonts;
  std::vector<Colour> colours;
  bool truncated = false;  // a limit of the reader was reached and the rest was dropped

  // The font with number `number`, or null.
  const Font* font(int number) const;
  // Colour table entry `index`, or null when it is out of range or automatic.
  const Colour* colour(int index) const;
  // The text of all paragraphs, each followed by '\n'.
  std::string plainText() const;
};

}  // namespace quillet::rtf
