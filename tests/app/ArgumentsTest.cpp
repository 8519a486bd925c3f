// The editor's arguments as the parser takes them; the commands' arguments are run as processes
// in CommandLineTest.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace quillet {
namespace {

TEST(EditorArguments, TakeAFormatNoSettingsAndFilesInAnyOrder) {
  // The switch and the option stand between the files: "snes4" must be taken as the value of
  // --format, and the three names left must keep their order.
  const Arguments a =
      parseArguments({"tiles.dat", "--format", "snes4", "level.map", "--no-settings", "game.zst"});
  ASSERT_EQ(a.command, Command::Editor) << a.error;
  EXPECT_EQ(a.format, SnesFourBitplane);
  EXPECT_TRUE(a.noSettings);
  EXPECT_EQ(a.files, (std::vector<std::string>{"tiles.dat", "level.map", "game.zst"}));

  const Arguments plain = parseArguments({});
  ASSERT_EQ(plain.command, Command::Editor);
  // The format tests as false when none was named, so "not given" stays apart from each real
  // format.
  EXPECT_FALSE(plain.format);
  EXPECT_FALSE(plain.noSettings);
  EXPECT_TRUE(plain.files.empty());

  // After "--" every argument is a file, even one that looks like an option.
  const Arguments dashed = parseArguments({"--no-settings", "--", "--no-settings", "-o"});
  ASSERT_EQ(dashed.command, Command::Editor);
  // The first "--no-settings" is the switch, the second a file name; the "--" itself is not among
  // the files.
  EXPECT_TRUE(dashed.noSettings);
  EXPECT_EQ(dashed.files, (std::vector<std::string>{"--no-settings", "-o"}));
}

// The text is cut at its last "@" if a number follows, written in decimal or in hex after "$" or
// "0x". Otherwise the whole text is the path and the entry is 0.
TEST(CgramArguments, TheEntryFollowsTheLastAtSignWhenItIsANumber) {
  struct Case {
    const char* value;
    const char* path;
    int entry;
    bool refused;
  };
  // "me@home/sub.cgr" has no number after its "@", "sub.cgr@" has nothing there, and "@16" would
  // leave no path: all three stay whole. 256 and $FFFFFFFF are numbers, but past 255, so they are
  // refused instead of becoming part of a file name.
  const Case cases[] = {
      {"sub.cgr", "sub.cgr", 0, false},
      {"sub.cgr@16", "sub.cgr", 16, false},
      {"sub.cgr@$10", "sub.cgr", 16, false},
      {"sub.cgr@0x1F", "sub.cgr", 31, false},
      {"me@home/sub.cgr", "me@home/sub.cgr", 0, false},
      {"me@home/sub.cgr@255", "me@home/sub.cgr", 255, false},
      {"sub.cgr@", "sub.cgr@", 0, false},
      {"@16", "@16", 0, false},
      {"sub.cgr@256", "", 0, true},
      {"sub.cgr@$FFFFFFFF", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const CgramArgument a = parseCgramArgument(c.value);
    EXPECT_EQ(!a.error.empty(), c.refused) << a.error;
    // The path and entry in a refused row are fillers and are not compared.
    if (c.refused) continue;
    EXPECT_EQ(a.path, c.path);
    EXPECT_EQ(a.entry, c.entry);
  }
  // The same value goes through the editor's arguments and both commands, which must all split it
  // alike.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.dat", "--cgram", "sub.cgr@32"},
        {"render", "--tiles", "t", "--format", "snes4", "--map", "m", "--cgram", "sub.cgr@32", "-o",
         "o.png"},
        {"sheet", "--tiles", "t", "--format", "snes4", "--cgram", "sub.cgr@32", "-o", "o.png"}}) {
    const Arguments a = parseArguments(args);
    ASSERT_NE(a.command, Command::BadArguments) << a.error;
    EXPECT_EQ(a.cgram, "sub.cgr");
    EXPECT_EQ(a.cgramEntry, 32);
  }
  const Arguments past = parseArguments({"--cgram", "sub.cgr@300"});
  EXPECT_EQ(past.command, Command::BadArguments);
  EXPECT_EQ(past.error, "--cgram entry 300 lies past the last palette entry, 255");
  EXPECT_EQ(parseArguments({"--cgram"}).command, Command::BadArguments);
}

TEST(EditorArguments, EveryFormatNameIsTaken) {
  const std::pair<const char*, TileFormat> names[] = {
      {"nes1", NesOneBitplane},    {"nes2", NesTwoBitplane},     {"snes2", SnesTwoBitplane},
      {"snes4", SnesFourBitplane}, {"snes8", SnesEightBitplane}, {"mode7", SnesMode7}};
  for (const auto& [name, format] : names) {
    const Arguments a = parseArguments({"--format", name, "a.dat"});
    ASSERT_EQ(a.command, Command::Editor) << name << ": " << a.error;
    EXPECT_EQ(a.format, format) << name;
  }
}

// `error` is the text without the "quillet: " that the running program puts before it.
// `wantsCommand` is true in the rows that start with render or sheet.
struct BadCase {
  std::vector<std::string> args;
  const char* error;
  bool wantsCommand;
};

TEST(EditorArguments, BadOnesSayWhatIsWrong) {
  // Format names are case-sensitive, hence the 'SNES4' row. "--no-settings" after --format leaves
  // the value missing, while "-1" is taken as a value and then found unknown.
  const BadCase cases[] = {
      {{"--no-settings", "--no-settings"}, "option '--no-settings' is given twice", false},
      {{"--format", "SNES4"},
       "unknown tile format 'SNES4' (nes1, nes2, snes2, snes4, snes8 or mode7)",
       false},
      {{"--format"},
       "option '--format' needs a value (nes1, nes2, snes2, snes4, snes8 or mode7)",
       false},
      {{"--format", "--no-settings"},
       "option '--format' needs a value (nes1, nes2, snes2, snes4, snes8 or mode7)",
       false},
      {{"--format", "-1"},
       "unknown tile format '-1' (nes1, nes2, snes2, snes4, snes8 or mode7)",
       false},
      {{"--format", "nes1", "--format", "nes2"}, "option '--format' is given twice", false},
      {{"--settings"}, "unknown option '--settings'", false},
      // The switch is the editor's: the commands read no settings.
      {{"render", "--no-settings"}, "render: unknown option '--no-settings'", true},
      {{"sheet", "--no-settings"}, "sheet: unknown option '--no-settings'", true},
  };
  for (const BadCase& c : cases) {
    const Arguments a = parseArguments(c.args);
    EXPECT_EQ(a.command, Command::BadArguments) << c.error;
    EXPECT_EQ(a.error, c.error);
    EXPECT_EQ(a.wantsCommand, c.wantsCommand) << c.error;
  }
}

TEST(RenderArguments, TheMapShapeOptionsGiveTheLayout) {
  const std::vector<std::string> base = {"render", "--tiles", "t.dat", "--format", "snes4",
                                         "--map",  "m.map",   "-o",    "o.png"};
  const Arguments plain = parseArguments(base);
  ASSERT_EQ(plain.command, Command::Render) << plain.error;
  // mapSizeGiven tells a size the user asked for from the layout's own default.
  EXPECT_FALSE(plain.mapSizeGiven);
  EXPECT_EQ(plain.mapLayout.entryBytes, 2);
  EXPECT_EQ(plain.mapLayout.order, MapOrder::Rows);
  EXPECT_EQ(plain.mapLayout.tileBase, 0);

  std::vector<std::string> shaped = base;
  shaped.insert(shaped.end(), {"--size", "64x32", "--order", "screens", "--tile-base", "16"});
  const Arguments a = parseArguments(shaped);
  ASSERT_EQ(a.command, Command::Render) << a.error;
  EXPECT_TRUE(a.mapSizeGiven);
  // The fields are columns, rows, bytes per entry, order and tile base. 64x32 is two whole 32 x 32
  // screens, as the screens order needs.
  EXPECT_EQ(a.mapLayout, (MapLayout{64, 32, 2, MapOrder::Screens, 16}));

  std::vector<std::string> mode7 = base;
  // These values sit on their limits: 128 x 128 is 16384 cells, the largest map, and 255 the
  // highest tile base for 1-byte entries.
  mode7.insert(mode7.end(), {"--entry-bytes", "1", "--size", "128x128", "--order", "rows",
                             "--tile-base", "255"});
  const Arguments m = parseArguments(mode7);
  ASSERT_EQ(m.command, Command::Render) << m.error;
  EXPECT_EQ(m.mapLayout, (MapLayout{128, 128, 1, MapOrder::Rows, 255}));
  // Screens without a size: the rows the file holds, made whole screens when it is read.
  std::vector<std::string> screens = base;
  screens.insert(screens.end(), {"--order", "screens"});
  EXPECT_EQ(parseArguments(screens).command, Command::Render);
}

TEST(EditorArguments, HelpListsTheEditorOptionsAndEveryFormatName) {
  // Help wins even after a switch and a file were read.
  EXPECT_EQ(parseArguments({"--no-settings", "a.dat", "--help"}).command, Command::Help);
  const std::string usage = usageText();
  // rfind from position 0 can match nowhere but at the start, so 0 means the text begins with this
  // line.
  EXPECT_EQ(
      usage.rfind(
          "Usage: quillet [--format NAME] [--cgram FILE[@ENTRY]] [--no-settings] [FILE...]\n", 0),
      0u);
  // The trailing spaces find the option's own entry in the list; in the usage line a "]" follows
  // the name.
  EXPECT_NE(usage.find("--no-settings    "), std::string::npos);
  for (const char* name : {"nes1", "nes2", "snes2", "snes4", "snes8", "mode7"}) {
    // Each name must be both accepted by the lookup and shown to the user, so the help cannot drop
    // one of these names unnoticed.
    EXPECT_TRUE(tileFormatNamed(name)) << name;
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  // The words a user meets in the editor, not the names of its code.
  EXPECT_NE(usage.find("the built-in VGA colours"), std::string::npos);
  EXPECT_EQ(usage.find("mapView"), std::string::npos);
  // The newline is part of the match: the help breaks its line after "between", and rewrapping it
  // fails here.
  EXPECT_NE(usage.find("\"Remember settings between\n"), std::string::npos);
}

}  // namespace
}  // namespace quillet
