/*
 * Turns the program's arguments into one Arguments value, and holds the help and version texts.
 * parseArguments looks for help or version first, then goes by the first word to a command or to
 * the editor. Each branch hands parseOptions its own list of options, and takeValue checks and
 * stores the value of each. Rules that span several options wait until all of them are read,
 * because options may come in any order. An error travels back as an Arguments whose command is
 * BadArguments, so the command is compared after a stage before the next one runs.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "formats/OffsetText.h"

namespace quillet {
namespace {

// "nes1, nes2, ... or mode7"
std::string formatNameList() {
  std::string list;
  for (std::size_t f = 0; f < kTileFormats.size(); ++f) {
    // The conditional is evaluated before the +=, so the last name gets " or " in front and the
    // ones between get ", ". A table of one name would get no separator.
    if (f > 0) list += f + 1 == kTileFormats.size() ? " or " : ", ";
    list += kTileFormats[f].name;
  }
  return list;
}

// Starts from a fresh Arguments, so nothing parsed before the error survives in the result: a
// caller can rely only on command, error and wantsCommand.
Arguments badArguments(std::string error, bool wantsCommand) {
  Arguments a;
  a.command = Command::BadArguments;
  a.error = std::move(error);
  a.wantsCommand = wantsCommand;
  return a;
}

bool isOption(const std::string& arg) {
  // A lone "-" is too short to be an option, so it counts as a file name or a value.
  return arg.size() > 1 && arg[0] == '-';
}

// What may follow an option as its value: anything but an empty text or another option; a
// negative number is a value (no option starts with a digit), so that it is checked as one.
bool isValue(const std::string& arg) {
  // isOption has already made sure that arg[1] exists. "--tile-base -5" therefore reaches the
  // range check and its message, while "--tile-base --order" is reported as a missing value. The
  // cast is needed because isdigit is undefined for negative char values.
  return !arg.empty() && (!isOption(arg) || std::isdigit(static_cast<unsigned char>(arg[1])));
}

// Where each option's value goes; an option a command does not list is unknown to it.
struct ValueOption {
  std::string_view name;
  // Null marks each option that takeValue parses in a branch of its own, --cgram and
  // --priority-from among them. With a member here the value is stored as it stands, and
  // requireOptions tests that member for being empty.
  std::string Arguments::*text;  // null for --format and --scale, which are checked
};

constexpr ValueOption kFormatOption{"--format", nullptr};
constexpr ValueOption kScaleOption{"--scale", nullptr};
constexpr ValueOption kSizeOption{"--size", nullptr};
constexpr ValueOption kOrderOption{"--order", nullptr};
constexpr ValueOption kEntryBytesOption{"--entry-bytes", nullptr};
constexpr ValueOption kTileBaseOption{"--tile-base", nullptr};
constexpr ValueOption kTilesOption{"--tiles", &Arguments::tiles};
constexpr ValueOption kMapOption{"--map", &Arguments::map};
constexpr ValueOption kPaletteOption{"--palette", &Arguments::palette};
constexpr ValueOption kOutputOption{"-o", &Arguments::output};
// Null because the value is split into a path and a palette entry, which go to two members.
constexpr ValueOption kCgramOption{"--cgram", nullptr};
constexpr ValueOption kMapOutOption{"--map-out", &Arguments::mapOut};
constexpr ValueOption kCgramOutOption{"--cgram-out", &Arguments::cgramOut};
constexpr ValueOption kNametableOption{"--nametable", &Arguments::nametable};
constexpr ValueOption kNesPaletteOption{"--nes-palette", &Arguments::nesPalette};
constexpr ValueOption kMasterOption{"--master", &Arguments::master};
constexpr ValueOption kSubpalettesOption{"--subpalettes", nullptr};
constexpr ValueOption kPaletteBaseOption{"--palette-base", nullptr};
constexpr ValueOption kTilesInOption{"--tiles-in", &Arguments::tilesIn};
constexpr ValueOption kPriorityFromOption{"--priority-from", nullptr};

// These texts serve both the message for a missing value and the one for a wrong value. The
// comparisons in takeValue are written separately, so a new value has to be added in both places.
constexpr std::string_view kScaleValues = "1, 2 or 4";
constexpr std::string_view kOrderValues = "rows or screens";
constexpr std::string_view kEntryBytesValues = "1 or 2";

std::string sizeValues() {
  return "COLSxROWS, at most " + std::to_string(kLayoutMaxCols) + " columns, " +
         std::to_string(kLayoutMaxRows) + " rows and " + std::to_string(kLayoutMaxCells) + " cells";
}

// The limit is a parameter because two apply: kTileMask while options are read, and the limit of
// the chosen entry size in checkMapShape.
std::string tileBaseValues(int largest) {
  return "a tile number from 0 to " + std::to_string(largest);
}

// A whole number of at most five decimal digits, nothing else.
std::optional<int> smallNumber(std::string_view text) {
  // Five digits give at most 99999, so the sum below cannot overflow an int. Leading zeros count
  // as digits: "00032" is 32, but "000032" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    // "128" goes through 1, 12 and 128. Signs and spaces have already been refused as non-digits.
    n = n * 10 + (ch - '0');
  }
  return n;
}

// COLSxROWS within the limits of a map layout.
bool takeSize(Arguments& a, const std::string& value) {
  // Only a small 'x' separates the numbers, and the first one counts: "64x32x2" leaves "32x2" for
  // the rows, which smallNumber refuses, and "64x" leaves an empty text, refused too.
  const std::size_t x = value.find('x');
  if (x == std::string::npos) return false;
  const auto cols = smallNumber(std::string_view(value).substr(0, x));
  const auto rows = smallNumber(std::string_view(value).substr(x + 1));
  if (!cols || !rows) return false;
  // A fresh layout is checked, not a.mapLayout, so that a refused size leaves the arguments as
  // they were. Only the range matters at this point: whether the size is made of whole screens
  // depends on --order, which may still follow, and is left to checkMapShape.
  MapLayout size;
  size.cols = *cols;
  size.rows = *rows;
  if (checkLayout(size) == ShapeResult::SizeOutOfRange) return false;
  a.mapLayout.cols = *cols;
  a.mapLayout.rows = *rows;
  a.mapSizeGiven = true;
  return true;
}

// The values a checked option takes, for the message of a missing one; empty for the others.
std::string valuesTaken(const ValueOption& option) {
  if (option.name == kFormatOption.name) return " (" + formatNameList() + ")";
  if (option.name == kScaleOption.name) return " (" + std::string(kScaleValues) + ")";
  if (option.name == kSizeOption.name) return " (" + sizeValues() + ")";
  if (option.name == kOrderOption.name) return " (" + std::string(kOrderValues) + ")";
  if (option.name == kEntryBytesOption.name) return " (" + std::string(kEntryBytesValues) + ")";
  // Names the widest range, as the entry size may not be known yet when the value is missing.
  if (option.name == kTileBaseOption.name) return " (" + tileBaseValues(kTileMask) + ")";
  if (option.name == kSubpalettesOption.name) return " (1 to 8)";
  if (option.name == kPaletteBaseOption.name) return " (0 to 7)";
  return {};
}

// An option without a value, which switches something on.
struct FlagOption {
  std::string_view name;
  // The member must start out false, because parseOptions also reads it to notice a flag given
  // twice.
  bool Arguments::*flag;
};

constexpr FlagOption kNoSettingsOption{"--no-settings", &Arguments::noSettings};
constexpr FlagOption kNoFlipsOption{"--no-flips", &Arguments::noFlips};

// The parts of a list of files apart by commas, empty parts kept (so that they are refused).
std::vector<std::string> commaSeparated(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each turn takes the text up to the next comma and moves start just past it. "a.map,,b.map"
  // gives "a.map", "" and "b.map".
  for (std::size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(value.substr(start, comma - start));
  // The text after the last comma is added even when empty, so the result has at least one part:
  // "a.map" gives one, "a.map," gives two. An empty list in Arguments thus means that the option
  // was not given.
  parts.push_back(value.substr(start));
  return parts;
}

// Stores the value of one option; an error text when it is not acceptable.
std::optional<std::string> takeValue(Arguments& a, const ValueOption& option,
                                     const std::string& value) {
  // Options with a plain text target end here unchecked. The others are told apart by name below,
  // and whatever no branch claims is treated as --scale at the end, so a new checked option needs
  // its branch before that.
  if (option.text) {
    a.*option.text = value;
    return std::nullopt;
  }
  if (option.name == kCgramOption.name) {
    // The entry is checked while parsing, so an entry past 255 is reported as a bad argument
    // before the file is touched.
    const CgramArgument cgram = parseCgramArgument(value);
    if (!cgram.error.empty()) return cgram.error;
    a.cgram = cgram.path;
    a.cgramEntry = cgram.entry;
    return std::nullopt;
  }
  if (option.name == kPriorityFromOption.name) {
    a.priorityFrom = commaSeparated(value);
    return std::nullopt;
  }
  if (option.name == kFormatOption.name) {
    a.format = tileFormatNamed(value);
    if (!a.format) {
      return "unknown tile format '" + value + "' (" + formatNameList() + ")";
    }
    return std::nullopt;
  }
  if (option.name == kSizeOption.name) {
    if (takeSize(a, value)) return std::nullopt;
    return "--size takes " + sizeValues() + ", not '" + value + "'";
  }
  if (option.name == kOrderOption.name) {
    if (value == "rows" || value == "screens") {
      a.mapLayout.order = value == "rows" ? MapOrder::Rows : MapOrder::Screens;
      // The flag tells an order that was asked for from the default, since the order alone looks
      // the same in both cases.
      a.mapOrderGiven = true;
      return std::nullopt;
    }
    return "--order takes " + std::string(kOrderValues) + ", not '" + value + "'";
  }
  if (option.name == kEntryBytesOption.name) {
    if (value == "1" || value == "2") {
      a.mapLayout.entryBytes = value[0] - '0';
      a.entryBytesGiven = true;
      return std::nullopt;
    }
    return "--entry-bytes takes " + std::string(kEntryBytesValues) + ", not '" + value + "'";
  }
  if (option.name == kTileBaseOption.name) {
    const auto base = smallNumber(value);
    // Checks against kTileMask only, because --entry-bytes may come later. checkMapShape repeats
    // the check for render once the entry size is settled.
    if (base && *base <= kTileMask) {
      a.mapLayout.tileBase = *base;
      a.tileBaseGiven = true;
      return std::nullopt;
    }
    return "--tile-base takes " + tileBaseValues(kTileMask) + ", not '" + value + "'";
  }
  if (option.name == kSubpalettesOption.name) {
    // Testing for exactly one character keeps out "08" and "12", and the digit then converts by
    // subtracting '0'. Zero is refused because a.subpalettes uses it for "not limited".
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '8') {
      a.subpalettes = value[0] - '0';
      return std::nullopt;
    }
    return "--subpalettes takes 1 to 8, not '" + value + "'";
  }
  if (option.name == kPaletteBaseOption.name) {
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '7') {
      a.paletteBase = value[0] - '0';
      return std::nullopt;
    }
    return "--palette-base takes 0 to 7, not '" + value + "'";
  }
  // Reached by --scale alone, the one checked option without a branch above.
  if (value == "1" || value == "2" || value == "4") {
    a.scale = value[0] - '0';
    return std::nullopt;
  }
  return "--scale takes " + std::string(kScaleValues) + ", not '" + value + "'";
}

// What the shape options of render say together: a tile base that the entries can hold, and
// screens that a given size is made of.
Arguments checkMapShape(Arguments a) {
  const MapLayout& l = a.mapLayout;
  // The base has already passed the kTileMask check in takeValue, so this catches a base that fits
  // that limit but not the chosen entries.
  if (l.tileBase > largestTileNumber(l)) {
    return badArguments("render: --tile-base takes " + tileBaseValues(largestTileNumber(l)) +
                            " for 1-byte entries, not '" + std::to_string(l.tileBase) + "'",
                        true);
  }
  // Applies only to a size that was given. A size of 48x32 with --order screens is refused, as 48
  // is not a multiple of 32.
  if (a.mapSizeGiven && checkLayout(l) == ShapeResult::ScreensNotWhole) {
    return badArguments("render: --order screens needs a size of whole 32 x 32 screens, not " +
                            std::to_string(l.cols) + "x" + std::to_string(l.rows),
                        true);
  }
  return a;
}

// The options of one command from args[first] on; positional arguments go to a.files when
// the command takes files, else they are an error.
Arguments parseOptions(const std::vector<std::string>& args, std::size_t first, Arguments a,
                       const std::vector<ValueOption>& options,
                       const std::vector<FlagOption>& flags, bool takesFiles,
                       const std::string& context) {
  // Commands that take no files want no window. import takes files as well, so parseArguments sets
  // this right for it afterwards.
  const bool wantsCommand = !takesFiles;
  // Names already seen. The stored values could not show a repeat, because "--scale 1" leaves the
  // same value as the default.
  std::vector<std::string_view> given;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Everything after it is a file, even when it starts with '-'.
      if (!takesFiles && i + 1 < args.size()) {
        return badArguments(context + "unexpected argument '" + args[i + 1] + "'", wantsCommand);
      }
      a.files.insert(a.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (!isOption(arg)) {
      if (!takesFiles) {
        return badArguments(context + "unexpected argument '" + arg + "'", wantsCommand);
      }
      a.files.push_back(arg);
      continue;
    }
    const auto flag = std::find_if(flags.begin(), flags.end(),
                                   [&](const FlagOption& f) { return f.name == arg; });
    if (flag != flags.end()) {
      // Flags start false and are set only below, so one that is already true has been given
      // before.
      if (a.*flag->flag) {
        return badArguments(context + "option '" + arg + "' is given twice", wantsCommand);
      }
      a.*flag->flag = true;
      continue;
    }
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const ValueOption& o) { return o.name == arg; });
    if (option == options.end()) {
      return badArguments(context + "unknown option '" + arg + "'", wantsCommand);
    }
    if (std::find(given.begin(), given.end(), option->name) != given.end()) {
      return badArguments(context + "option '" + arg + "' is given twice", wantsCommand);
    }
    // Asked before the index moves on, so a missing value at the end of the list never reads past
    // it, and an option that follows is not swallowed as a value.
    if (i + 1 >= args.size() || !isValue(args[i + 1])) {
      return badArguments(context + "option '" + arg + "' needs a value" + valuesTaken(*option),
                          wantsCommand);
    }
    given.push_back(option->name);
    // The increment consumes the value, so the loop goes on with the argument after it.
    if (auto error = takeValue(a, *option, args[++i])) {
      return badArguments(context + *error, wantsCommand);
    }
  }
  return a;
}

// The options a command cannot do without, in the order they are reported.
Arguments requireOptions(Arguments a, const std::vector<ValueOption>& required,
                         const std::string& command) {
  for (const ValueOption& o : required) {
    // A null text is taken to mean --format here, so no other checked option can be listed as
    // required. Since isValue refuses empty values, an empty text means that the option was not
    // given.
    const bool missing = o.text ? (a.*o.text).empty() : !a.format;
    if (missing) return badArguments(command + " needs " + std::string(o.name), true);
  }
  return a;
}

}  // namespace

std::optional<TileFormat> tileFormatNamed(const std::string& name) {
  for (int f = 0; f < kTileFormatCount; ++f) {
    // The match is exact, capitals included. The index becomes the enum value, so kTileFormats has
    // to stay in the order of TileFormat.
    if (name == kTileFormats[f].name) return static_cast<TileFormat>(f);
  }
  return std::nullopt;
}

Arguments parseArguments(const std::vector<std::string>& args) {
  // Runs before any command is looked at, so "render --map --help" shows the help. The first of
  // the two options wins when both are given, and after "--" they are ordinary file names.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    Arguments a;
    if (arg == "--help" || arg == "-h") a.command = Command::Help;
    if (arg == "--version") a.command = Command::Version;
    if (a.command != Command::Editor) return a;
  }

  // A command counts only as the first argument. A file named "render" can still be opened in the
  // editor with "-- render".
  const std::string command = args.empty() ? std::string() : args[0];
  Arguments a;
  // The presence of --nametable alone chooses this form, wherever it stands. Its list leaves out
  // --map and --format, so giving either is an unknown option.
  const bool nesRender =
      command == "render" && std::find(args.begin(), args.end(), "--nametable") != args.end();
  if (nesRender) {
    // An NES screen: its nametable, its NES 2-bitplane tiles and its NES palette.
    a.command = Command::Render;
    a = parseOptions(args, 1, a,
                     {kNametableOption, kTilesOption, kNesPaletteOption, kMasterOption,
                      kScaleOption, kOutputOption},
                     {}, false, "render: ");
    // parseOptions returns either the same command or BadArguments, so any difference here is an
    // error to pass on as it is.
    if (a.command != Command::Render) return a;
    // Set after parsing, because the format is fixed for this form and no option can choose
    // another.
    a.format = NesTwoBitplane;
    return requireOptions(a, {kNametableOption, kTilesOption, kNesPaletteOption, kOutputOption},
                          "render");
  }
  if (command == "render") {
    a.command = Command::Render;
    a = parseOptions(
        args, 1, a,
        {kTilesOption, kFormatOption, kMapOption, kPaletteOption, kCgramOption, kScaleOption,
         kSizeOption, kOrderOption, kEntryBytesOption, kTileBaseOption, kOutputOption},
        {}, false, "render: ");
    if (a.command != Command::Render) return a;
    // Missing options are reported before the shape of the map is judged.
    a = requireOptions(a, {kTilesOption, kFormatOption, kMapOption, kOutputOption}, "render");
    if (a.command != Command::Render) return a;
    return checkMapShape(a);
  }
  if (command == "sheet") {
    a.command = Command::Sheet;
    a = parseOptions(args, 1, a,
                     {kTilesOption, kFormatOption, kPaletteOption, kCgramOption, kOutputOption}, {},
                     false, "sheet: ");
    if (a.command != Command::Sheet) return a;
    return requireOptions(a, {kTilesOption, kFormatOption, kOutputOption}, "sheet");
  }
  if (command == "import") {
    a.command = Command::Import;
    a = parseOptions(
        args, 1, a,
        {kFormatOption, kOutputOption, kMapOutOption, kCgramOutOption, kSubpalettesOption,
         kPaletteBaseOption, kTileBaseOption, kTilesInOption, kOrderOption, kPriorityFromOption},
        {kNoFlipsOption}, true, "import: ");
    // parseOptions took import for the editor because both accept files, so its errors still lack
    // the mark that a command was asked for.
    if (a.command == Command::BadArguments) a.wantsCommand = true;
    if (a.command != Command::Import) return a;
    if (a.files.empty()) return badArguments("import needs a picture", true);
    a.pictures = std::move(a.files);
    // A moved-from vector has no specified content. Clearing it makes sure that the pictures do
    // not also stand in files, the list of the editor.
    a.files.clear();
    a.picture = a.pictures.front();
    const std::string count =
        std::to_string(a.pictures.size()) + " picture" + (a.pictures.size() == 1 ? "" : "s");
    if (!a.mapOut.empty()) {
      a.mapOuts = commaSeparated(a.mapOut);
      // Both the count and the names must fit: for two pictures "a.map," has two parts but is
      // refused for the empty second one. An absent --map-out skips this and is reported by
      // requireOptions below.
      if (a.mapOuts.size() != a.pictures.size() ||
          std::find(a.mapOuts.begin(), a.mapOuts.end(), "") != a.mapOuts.end()) {
        return badArguments("import: --map-out names " + std::to_string(a.mapOuts.size()) +
                                " map files, one for each of the " + count + ", apart by commas",
                            true);
      }
    }
    if (!a.priorityFrom.empty() &&
        (a.priorityFrom.size() != a.pictures.size() ||
         std::find(a.priorityFrom.begin(), a.priorityFrom.end(), "") != a.priorityFrom.end())) {
      return badArguments("import: --priority-from names " + std::to_string(a.priorityFrom.size()) +
                              " pictures, one for each of the " + count + ", apart by commas",
                          true);
    }
    // When no format was given the comparison is false, and the missing --format is reported at
    // the end.
    if (!a.priorityFrom.empty() && a.format == SnesMode7) {
      return badArguments("import: --priority-from: Mode 7 map entries hold no priority bit", true);
    }
    // Zero subpalettes means all from the base on, so there is no sum to check. Base 6 with 2
    // makes 8 and passes; base 6 with 3 makes 9 and is refused.
    if (a.subpalettes != 0 && a.paletteBase + a.subpalettes > 8) {
      return badArguments("import: --palette-base " + std::to_string(a.paletteBase) +
                              " and --subpalettes " + std::to_string(a.subpalettes) + " make " +
                              std::to_string(a.paletteBase + a.subpalettes) +
                              " subpalettes: there are 8",
                          true);
    }
    return requireOptions(a, {kFormatOption, kOutputOption, kMapOutOption, kCgramOutOption},
                          "import");
  }
  // The editor has no command word, so its options start at index 0. With no arguments at all the
  // loop does not run and the defaults come back.
  return parseOptions(args, 0, a, {kFormatOption, kCgramOption}, {kNoSettingsOption}, true, "");
}

CgramArgument parseCgramArgument(const std::string& value) {
  CgramArgument c;
  // The whole value is the path until a number after '@' is found, so the early returns below
  // leave a usable file name.
  c.path = value;
  const std::size_t at = value.rfind('@');
  // With the '@' in front there would be no file name left, so "@16" is taken as a name. The
  // search runs from the end, so a path may contain other '@' signs.
  if (at == std::string::npos || at == 0) return c;
  const std::optional<std::uint64_t> entry = parseFileOffset(value.substr(at + 1));
  if (!entry) return c;
  // Compared in 64 bits before the conversion to int, so a huge number cannot wrap round into the
  // valid range. "pal.cgr@255" passes and "pal.cgr@256" is an error.
  if (*entry > 255) {
    c.error = "--cgram entry " + value.substr(at + 1) + " lies past the last palette entry, 255";
    return c;
  }
  c.path = value.substr(0, at);
  c.entry = static_cast<int>(*entry);
  return c;
}

// One literal joined from its lines. Format names and limits such as 128 columns, 512 rows and
// 16384 cells are written out here, whereas the error messages build theirs from the constants, so
// a changed limit or a new format must be entered here by hand.
std::string usageText() {
  return "Usage: quillet [--format NAME] [--cgram FILE[@ENTRY]] [--no-settings] [FILE...]\n"
         "       quillet render --tiles FILE --format NAME --map FILE [--palette FILE]\n"
         "                      [--cgram FILE[@ENTRY]] [--scale 1|2|4] [--size COLSxROWS]\n"
         "                      [--order rows|screens] [--entry-bytes 1|2] [--tile-base N]\n"
         "                      -o OUT.png\n"
         "       quillet render --nametable FILE --tiles CHR --nes-palette FILE\n"
         "                      [--master FILE] [--scale 1|2|4] -o OUT.png\n"
         "       quillet sheet --tiles FILE --format NAME [--palette FILE]\n"
         "                     [--cgram FILE[@ENTRY]] -o OUT.png\n"
         "       quillet import PICTURE.png... --format NAME -o TILES --map-out MAP,...\n"
         "                      --cgram-out PALETTE [--subpalettes 1-8] [--no-flips]\n"
         "                      [--palette-base 0-7] [--tile-base N] [--tiles-in FILE]\n"
         "                      [--order rows|screens] [--priority-from MASK.png,...]\n"
         "       quillet --help | --version\n"
         "\n"
         "Without a command, quillet starts the editor and opens each FILE by its kind:\n"
         "*.map as the tilemap and *.nam as an NES nametable (of several, each in turn:\n"
         "the last that opens is shown), *.pal (the editor's own, JASC-PAL, or of 16 or 32\n"
         "bytes an NES palette), ZSNES save states (*.zs*), CGRAM words (*.cgr, *.palette)\n"
         "and the palettes of paint programs (*.gpl, *.act) as the palette in use, and any\n"
         "other file as a tile file (*.chr and *.nes as nes2 unless --format says else):\n"
         "the first into Tile File #1, a second into Tile File #2; more\n"
         "tile files are not opened. A file that cannot be opened gives its message and\n"
         "the others still open (a tile file leaves its bank to the next one). After --\n"
         "every argument is a file, also one that starts with '-'.\n"
         "\n"
         "  --format NAME    show the tile files in this format (nes1, nes2, snes2, snes4,\n"
         "                   snes8 or mode7) instead of the format of their tile file\n"
         "                   slot (or, with Option > \"Remember settings between\n"
         "                   sessions\" checked, the one each was last shown in)\n"
         "  --cgram FILE[@ENTRY]\n"
         "                   load FILE as SNES CGRAM words (2 bytes a colour, at most 512\n"
         "                   bytes) from palette entry ENTRY on (0 to 255, default 0; 16*p\n"
         "                   for a 4-bitplane subpalette p), after any palette file named,\n"
         "                   as the palette in use\n"
         "  --no-settings    neither read nor write the remembered settings (recent files\n"
         "                   and, when remembered, view scale, grid, palette support,\n"
         "                   folders, formats)\n"
         "\n"
         "render writes the whole map as a PNG picture, 32 entries wide with as many rows\n"
         "as the tilemap file holds unless --size gives its shape (cells the file is too\n"
         "short for show the map background);\n"
         "sheet writes the tiles as an indexed PNG, 16 tiles to a row. Neither opens a window.\n"
         "\n"
         "  --tiles FILE     the tile file (its first 65536 bytes)\n"
         "  --format NAME    its tile format: nes1, nes2, snes2, snes4, snes8 or mode7\n"
         "  --map FILE       the tilemap file\n"
         "  --palette FILE   a *.pal file (a JASC-PAL one too), a ZSNES save state (*.zs*),\n"
         "                   CGRAM words (*.cgr, *.palette) or a GIMP (*.gpl) or Adobe (*.act)\n"
         "                   palette, as the palette in use; without it and --cgram\n"
         "                   the built-in VGA colours\n"
         "  --cgram FILE[@ENTRY]  CGRAM words from palette entry ENTRY on, over --palette\n"
         "  --scale 1|2|4    each map pixel as a block of that size (default 1)\n"
         "  --size COLSxROWS the map's columns and rows (at most 128 columns, 512 rows and\n"
         "                   16384 cells); bytes of the file past them are not drawn\n"
         "  --order rows|screens\n"
         "                   the entries row after row (default), or in 32 x 32 screens\n"
         "                   left to right, then top to bottom, as SNES backgrounds of\n"
         "                   64x32, 32x64 and 64x64 are stored\n"
         "  --entry-bytes 1|2\n"
         "                   16-bit entries (default), or one byte a cell: the tile numbers\n"
         "                   of a Mode 7 map (128x128), which has no flips or palettes\n"
         "  --tile-base N    map tile number N names the first tile of the file; numbers\n"
         "                   below it, and 1-byte numbers past the tiles, show the background\n"
         "  -o OUT.png       the picture to write\n"
         "\n"
         "import converts a picture of 8 x 8 cells (at most 1024 x 1024 pixels, 128 x 128\n"
         "cells) as File > \"Import picture as tiles and map...\" does and writes the\n"
         "tiles in the format named, the tilemap and the palette as 512 bytes of SNES\n"
         "CGRAM words. Several pictures share one tile set and palette, each written to\n"
         "its own map (the --map-out files apart by commas, in the pictures' order). It\n"
         "prints the counts of tiles, subpalettes and each map's cells.\n"
         "\n"
         "  --subpalettes K  use at most K subpalettes (default: all from the first on)\n"
         "  --palette-base P the first subpalette to use (0 to 7, default 0); the picture's\n"
         "                   colours land at CGRAM entry P * 16 (P * 4 for 2 bitplanes)\n"
         "  --no-flips       count flipped tiles as different ones\n"
         "  --tile-base N    number the picture's tiles from N: the tile file written\n"
         "                   starts with N tiles of --tiles-in (blank without it)\n"
         "  --tiles-in FILE  a tile file of the format named: its first tiles (all of them\n"
         "                   without --tile-base) are kept, and a cell equal to one of them\n"
         "                   (flipped too) uses it instead of a new tile\n"
         "  --order rows|screens\n"
         "                   the map row after row, or in 32 x 32 screens (the default for\n"
         "                   maps 64 cells wide of whole screens); a Mode 7 map of 128\n"
         "                   columns is written as one byte a cell\n"
         "  --priority-from MASK.png,...\n"
         "                   a picture as large as each picture: its cells that are not all\n"
         "                   black get the priority bit\n"
         "\n"
         "An output may not be one of the input files: that is refused as a bad argument.\n"
         "\n"
         "Exit status: 0 written, 1 a file could not be read or written, 2 bad arguments.\n";
}

std::string versionText() {
  // QUILLET_VERSION must be a macro that expands to a string literal, as the three pieces are
  // joined at compile time.
  return "quillet " QUILLET_VERSION "\n";
}

}  // namespace quillet
