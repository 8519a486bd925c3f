// The program's arguments run as a user runs them: the built program in its own process with
// no display server, its exit status, its one line on stderr, and what it leaves on disk.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <filesystem>

#include <sys/stat.h>

#include "app/ProgramRun.h"
#include "support/TempDir.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

// Builds the argument list one word at a time, so a value with spaces stays a single argument and
// an empty word stays an empty argument, as the case of `--tiles` with an empty value needs.
QStringList listOf(std::initializer_list<const char*> words) {
  QStringList list;
  for (const char* w : words) list << QString::fromUtf8(w);
  return list;
}

// A folder with a tile file, a tilemap and a palette file under short names, the program run
// inside it so that messages name the files as given.
class ProgramInFolder {
 protected:
  // Everything the cases name is made before a test body runs. The contents are repeatable: the
  // test bodies compare the files with a second call such as randomBytes(4096, 5), so a size or
  // second argument changed here has to change there too.
  ProgramInFolder() {
    dir.write("tiles.dat", randomBytes(4096, 5));
    // Also serves as a file of the wrong kind: one case passes it as a nametable, so its length
    // must stay off 960, 1024, 2048 and 4096 bytes.
    dir.write("level.map", countingMap());
    // 512 bytes suit an ordinary palette of 256 two-byte colours, but neither an NES palette (16,
    // 32 or 64 to 256 bytes) nor a master palette (192 or 1536 bytes). The cases of wrong palette
    // lengths rest on that.
    dir.write("colours.pal", randomBytes(512, 6));
    // The same files under other names.
    std::filesystem::create_symlink("level.map", dir.file("link.map"));
    // A hard link is a second name of the same file, with no link to resolve: comparing cleaned or
    // resolved paths would find two different files here, while the symbolic link above gives way
    // to resolving.
    std::filesystem::create_hard_link(dir.file("colours.pal"), dir.file("hard.pal"));
    // Used both as a tile file and as a tilemap; each use has its own message.
    dir.write("empty.dat", {});
    // One byte more than the largest map: 16384 entries of 2 bytes are 32768 bytes. Read as 1-byte
    // entries it is too long as well, the limit then being 16384 bytes.
    dir.write("huge.map", std::vector<std::uint8_t>(32769, 1));
    // One whole 2-byte colour more than the 512 bytes of CGRAM, so the length is even and only its
    // size is wrong.
    dir.write("long.cgr", std::vector<std::uint8_t>(514, 1));
    // 16 colours of 2 bytes. Loaded from entry 240 on they would end exactly at entry 255; from
    // 241 on the last one would need entry 256.
    dir.write("sub.cgr", std::vector<std::uint8_t>(32, 1));
    // This nametable and the palette after it have accepted lengths, so each NES case fails on the
    // one file it replaces and not on these.
    dir.write("screen.nam", std::vector<std::uint8_t>(1024, 0));
    dir.write("screen.pal", std::vector<std::uint8_t>(32, 0x0F));
    // Stands in for an input that is a folder, for an output that is a folder, and as a step in
    // the path `folder.dat/../tiles.dat`. The pipe made next has no writer: a plain open for
    // reading would wait there without end instead of reporting an error.
    std::filesystem::create_directory(dir.file("folder.dat"));
    ::mkfifo(dir.file("pipe.dat").c_str(), 0600);
  }
  ProgramRun run(const QStringList& args) {
    return runQuillet(args, QString::fromStdString(dir.path()));
  }
  // Looks in the test's folder, where the program ran, not in the working directory of the test
  // process.
  bool exists(const char* name) {
    return QFileInfo::exists(QString::fromStdString(dir.file(name)));
  }

  // As a member it is constructed before the constructor's body, which already writes into it.
  // GoogleTest makes a new fixture object for each test and each parameter, so what one case
  // leaves behind cannot reach the next.
  TempDir dir;
};

// The information options have to win wherever they stand: alone, after a command, or after an
// editor option that has taken its value. Each run must end with status 0, print on stdout and
// leave stderr empty.
TEST(ProgramInfo, HelpAndVersionPrintAndEndWithoutADisplay) {
  const ProgramRun version = runQuillet({QStringLiteral("--version")});
  // An assertion that ends the test: the status and output compared below mean something only for
  // a run that came to its end.
  ASSERT_TRUE(version.finished);
  EXPECT_EQ(version.exitCode, 0);
  // Compared whole, newline included, so a change of the program's version has to be made here as
  // well.
  EXPECT_EQ(version.out, QStringLiteral("quillet 0.95\n"));
  EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();

  // `render --help` is held to the same text as the plain option: the checks below want the
  // editor's usage line first and the lines of both commands for every one of these runs. In the
  // last list `nes1` belongs to `--format`, and `--help` after it must still be seen.
  for (const QStringList& args : {listOf({"--help"}), listOf({"-h"}), listOf({"render", "--help"}),
                                  listOf({"--format", "nes1", "--help"})}) {
    const ProgramRun help = runQuillet(args);
    ASSERT_TRUE(help.finished) << args.join(' ').toStdString();
    EXPECT_EQ(help.exitCode, 0) << args.join(' ').toStdString();
    // Only the beginning of the text is fixed to the letter. The two command lines may stand
    // anywhere after it, so the rest of the help can be reworded without touching this test.
    EXPECT_TRUE(help.out.startsWith(QStringLiteral(
        "Usage: quillet [--format NAME] [--cgram FILE[@ENTRY]] [--no-settings] [FILE...]\n")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("quillet render --tiles FILE --format NAME")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("quillet sheet --tiles FILE --format NAME")));
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
  }
}

// One row of the tables below: a command line and the way it must fail. The rows are plain values
// that GoogleTest copies and hands to the test through GetParam().
struct FailingRun {
  // Says in words what is wrong with the command line; PrintTo shows it in place of the whole row.
  const char* what;
  // Without the program's own name. File names are relative to the test's folder, and the messages
  // must quote them just as they are spelled here.
  QStringList args;
  // In the tables, 2 stands for a command line that is refused as such, and 1 for a file that
  // cannot be read, used or written.
  int exitCode;
  const char* message;  // stderr's one line without its newline
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of FailingRun. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FailingRun& c, std::ostream* os) {
  *os << c.what;
}

// Joins the prepared folder to the parameter of the test. ProgramInFolder is not itself a
// GoogleTest class, which lets it be combined here with TestWithParam and further down with the
// plain Test, without a second Test base.
class FailingRuns : public ProgramInFolder, public ::testing::TestWithParam<FailingRun> {};

// Runs once for each row of every table instantiated for FailingRuns. A new table needs no new
// test body, but its rows have to meet all these checks: a given status, exactly one line on
// stderr, nothing on stdout, no out.png and unchanged inputs.
TEST_P(FailingRuns, EndWithTheirStatusAndOneLineAndWriteNothing) {
  // An old picture at the output's place stays as it was.
  dir.write("old.png", {1, 2, 3});
  const FailingRun& c = GetParam();
  const ProgramRun r = run(c.args);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, c.exitCode);
  // The whole of stderr is compared, so a second line or a warning from a library fails the case
  // too. The newline is added here because the rows leave it out.
  EXPECT_EQ(r.err.toStdString(), std::string(c.message) + '\n');
  EXPECT_TRUE(r.out.isEmpty());
  // Holds also for runs that fail late, after some inputs have been read: a picture must not be
  // begun before everything it needs is there.
  EXPECT_FALSE(exists("out.png"));
  EXPECT_EQ(readAll(dir.file("old.png")), (std::vector<std::uint8_t>{1, 2, 3}));
  // The inputs too.
  EXPECT_EQ(readAll(dir.file("tiles.dat")), randomBytes(4096, 5));
  // The map can also be reached through link.map and the palette through hard.pal. Comparing the
  // originals therefore shows a write that went through either of the other names.
  EXPECT_EQ(readAll(dir.file("level.map")), countingMap());
  EXPECT_EQ(readAll(dir.file("colours.pal")), randomBytes(512, 6));
}

// A macro because it has to expand to several words inside the braces of listOf: `listOf({RENDER,
// "--tiles"})` becomes the four words render, --format, snes4, --tiles. Rows that need another
// format, or none, spell their words out. Both macros are undefined again after the last table.
#define RENDER "render", "--format", "snes4"
#define SHEET "sheet", "--format", "snes4"

// Command lines wrong in themselves. Limits are tried just past the edge: 129 columns against 128,
// and 128x129, whose sides are each allowed but make 16512 cells against 16384. A tile base of 256
// fits the usual 0 to 1023 but not 1-byte entries, and `--entry-bytes 1` comes after it, so the
// range can be judged only once all options are read. `-1` after `--scale` counts as a value and
// is quoted, whereas `-o` after `--tiles` means that the value is missing.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, FailingRuns,
    ::testing::Values(
        FailingRun{"render alone", listOf({"render"}), 2, "quillet: render needs --tiles"},
        FailingRun{"render without map", listOf({RENDER, "--tiles", "tiles.dat", "-o", "out.png"}),
                   2, "quillet: render needs --map"},
        FailingRun{"render without output",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map"}), 2,
                   "quillet: render needs -o"},
        FailingRun{"sheet without format",
                   listOf({"sheet", "--tiles", "tiles.dat", "-o", "out.png"}), 2,
                   "quillet: sheet needs --format"},
        FailingRun{"unknown format",
                   listOf({"sheet", "--format", "snes16", "--tiles", "tiles.dat", "-o", "out.png"}),
                   2,
                   "quillet: sheet: unknown tile format 'snes16' (nes1, nes2, snes2, snes4, snes8 "
                   "or mode7)"},
        FailingRun{"scale 3",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--scale", "3",
                           "-o", "out.png"}),
                   2, "quillet: render: --scale takes 1, 2 or 4, not '3'"},
        FailingRun{"scale -1",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--scale", "-1",
                           "-o", "out.png"}),
                   2, "quillet: render: --scale takes 1, 2 or 4, not '-1'"},
        FailingRun{"scale without a value",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "out.png",
                           "--scale"}),
                   2, "quillet: render: option '--scale' needs a value (1, 2 or 4)"},
        FailingRun{"scale for a sheet",
                   listOf({SHEET, "--tiles", "tiles.dat", "--scale", "2", "-o", "out.png"}), 2,
                   "quillet: sheet: unknown option '--scale'"},
        FailingRun{"map for a sheet",
                   listOf({SHEET, "--tiles", "tiles.dat", "--map", "level.map", "-o", "out.png"}),
                   2, "quillet: sheet: unknown option '--map'"},
        FailingRun{"tiles twice",
                   listOf({SHEET, "--tiles", "tiles.dat", "--tiles", "tiles.dat", "-o", "out.png"}),
                   2, "quillet: sheet: option '--tiles' is given twice"},
        FailingRun{"value missing at the end", listOf({SHEET, "--tiles", "tiles.dat", "-o"}), 2,
                   "quillet: sheet: option '-o' needs a value"},
        FailingRun{"option instead of a value", listOf({SHEET, "--tiles", "-o", "out.png"}), 2,
                   "quillet: sheet: option '--tiles' needs a value"},
        FailingRun{"empty value", listOf({SHEET, "--tiles", "", "-o", "out.png"}), 2,
                   "quillet: sheet: option '--tiles' needs a value"},
        FailingRun{"stray argument",
                   listOf({SHEET, "--tiles", "tiles.dat", "extra.dat", "-o", "out.png"}), 2,
                   "quillet: sheet: unexpected argument 'extra.dat'"},
        FailingRun{"unknown option",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--grid", "-o",
                           "out.png"}),
                   2, "quillet: render: unknown option '--grid'"},
        FailingRun{"size of no cells",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--size", "0x5",
                           "-o", "out.png"}),
                   2,
                   "quillet: render: --size takes COLSxROWS, at most 128 columns, 512 rows and "
                   "16384 cells, not '0x5'"},
        FailingRun{"size too wide",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--size", "129x1",
                           "-o", "out.png"}),
                   2,
                   "quillet: render: --size takes COLSxROWS, at most 128 columns, 512 rows and "
                   "16384 cells, not '129x1'"},
        FailingRun{"size of too many cells",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--size",
                           "128x129", "-o", "out.png"}),
                   2,
                   "quillet: render: --size takes COLSxROWS, at most 128 columns, 512 rows and "
                   "16384 cells, not '128x129'"},
        FailingRun{"size without rows",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--size", "64",
                           "-o", "out.png"}),
                   2,
                   "quillet: render: --size takes COLSxROWS, at most 128 columns, 512 rows and "
                   "16384 cells, not '64'"},
        FailingRun{"negative size",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--size", "-1x5",
                           "-o", "out.png"}),
                   2,
                   "quillet: render: --size takes COLSxROWS, at most 128 columns, 512 rows and "
                   "16384 cells, not '-1x5'"},
        FailingRun{"unknown order",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--order",
                           "columns", "-o", "out.png"}),
                   2, "quillet: render: --order takes rows or screens, not 'columns'"},
        FailingRun{"screens of no whole screens",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--order",
                           "screens", "--size", "40x32", "-o", "out.png"}),
                   2,
                   "quillet: render: --order screens needs a size of whole 32 x 32 screens, not "
                   "40x32"},
        FailingRun{"entry bytes 3",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--entry-bytes",
                           "3", "-o", "out.png"}),
                   2, "quillet: render: --entry-bytes takes 1 or 2, not '3'"},
        FailingRun{"tile base past the entry",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--tile-base",
                           "1024", "-o", "out.png"}),
                   2,
                   "quillet: render: --tile-base takes a tile number from 0 to 1023, not '1024'"},
        FailingRun{"tile base past a byte",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--tile-base",
                           "256", "--entry-bytes", "1", "-o", "out.png"}),
                   2,
                   "quillet: render: --tile-base takes a tile number from 0 to 255 for 1-byte "
                   "entries, not '256'"},
        FailingRun{"tile base without a value",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "out.png",
                           "--tile-base"}),
                   2,
                   "quillet: render: option '--tile-base' needs a value (a tile number from 0 to "
                   "1023)"},
        FailingRun{"size for a sheet",
                   listOf({SHEET, "--tiles", "tiles.dat", "--size", "64x32", "-o", "out.png"}), 2,
                   "quillet: sheet: unknown option '--size'"}));

INSTANTIATE_TEST_SUITE_P(
    FileErrors, FailingRuns,
    ::testing::Values(
        FailingRun{"missing tile file", listOf({SHEET, "--tiles", "none.dat", "-o", "out.png"}), 1,
                   "quillet: 'none.dat': Could not Open Tile File."},
        FailingRun{"tile file is a folder",
                   listOf({SHEET, "--tiles", "folder.dat", "-o", "out.png"}), 1,
                   "quillet: 'folder.dat': Could not Open Tile File."},
        FailingRun{"tile file is a pipe", listOf({SHEET, "--tiles", "pipe.dat", "-o", "out.png"}),
                   1, "quillet: 'pipe.dat': Could not Open Tile File."},
        FailingRun{"empty tile file", listOf({SHEET, "--tiles", "empty.dat", "-o", "out.png"}), 1,
                   "quillet: 'empty.dat': The tile file in use holds no tiles."},
        FailingRun{"empty tile file for a map",
                   listOf({RENDER, "--tiles", "empty.dat", "--map", "level.map", "-o", "out.png"}),
                   1, "quillet: 'empty.dat': The tile file in use holds no tiles."},
        FailingRun{"missing tilemap",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "none.map", "-o", "out.png"}),
                   1, "quillet: 'none.map': Could not Open Tilemap File."},
        FailingRun{"tilemap larger than the largest map",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "huge.map", "-o", "out.png"}),
                   1,
                   "quillet: 'huge.map': The tilemap file is larger than the largest map (16384 "
                   "entries, 32768 bytes): give its size to draw a part of it."},
        FailingRun{"tilemap of 1-byte entries larger than the largest map",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "huge.map", "--entry-bytes",
                           "1", "-o", "out.png"}),
                   1,
                   "quillet: 'huge.map': The tilemap file is larger than the largest map (16384 "
                   "entries, 16384 bytes): give its size to draw a part of it."},
        FailingRun{"empty tilemap",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "empty.dat", "-o", "out.png"}),
                   1, "quillet: 'empty.dat': The tilemap file holds no map entries."},
        FailingRun{"tilemap is a folder",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "folder.dat", "-o", "out.png"}),
                   1, "quillet: 'folder.dat': Could not Open Tilemap File."},
        FailingRun{
            "missing palette file",
            listOf({SHEET, "--tiles", "tiles.dat", "--palette", "none.pal", "-o", "out.png"}), 1,
            "quillet: 'none.pal': Could not Load SNES palette file."},
        FailingRun{
            "missing save state",
            listOf({SHEET, "--tiles", "tiles.dat", "--palette", "none.zst", "-o", "out.png"}), 1,
            "quillet: 'none.zst': Fatal Error: Unable to open *.ZST file."},
        FailingRun{
            "CGRAM file longer than CGRAM",
            listOf({SHEET, "--tiles", "tiles.dat", "--cgram", "long.cgr", "-o", "out.png"}), 1,
            "quillet: 'long.cgr' is 514 bytes long: CGRAM holds 512 bytes (256 colours), so it "
            "is no CGRAM file. Nothing was loaded."},
        FailingRun{
            "CGRAM words past entry 255",
            listOf({SHEET, "--tiles", "tiles.dat", "--cgram", "sub.cgr@241", "-o", "out.png"}), 1,
            "quillet: 'sub.cgr': The 16 colours of the file do not fit from entry 241 on: the "
            "palette ends at entry 255. Nothing was loaded."},
        FailingRun{
            "CGRAM entry past 255",
            listOf({SHEET, "--tiles", "tiles.dat", "--cgram", "sub.cgr@256", "-o", "out.png"}), 2,
            "quillet: sheet: --cgram entry 256 lies past the last palette entry, 255"},
        FailingRun{"nametable of no nametable's length",
                   listOf({"render", "--nametable", "level.map", "--tiles", "tiles.dat",
                           "--nes-palette", "screen.pal", "-o", "out.png"}),
                   1,
                   "quillet: nametable file 'level.map' is not 960, 1024, 2048 or 4096 bytes "
                   "long"},
        FailingRun{"NES palette of no NES palette's length",
                   listOf({"render", "--nametable", "screen.nam", "--tiles", "tiles.dat",
                           "--nes-palette", "colours.pal", "-o", "out.png"}),
                   1,
                   "quillet: NES palette file 'colours.pal' is not 16 or 32 bytes long, nor a "
                   "palette area of 64 to 256 bytes"},
        FailingRun{
            "master palette of no master palette's length",
            listOf({"render", "--nametable", "screen.nam", "--tiles", "tiles.dat", "--nes-palette",
                    "screen.pal", "--master", "colours.pal", "-o", "out.png"}),
            1, "quillet: master palette file 'colours.pal' is not 192 or 1536 bytes long"},
        FailingRun{"output in a missing folder",
                   listOf({SHEET, "--tiles", "tiles.dat", "-o", "no-such-folder/out.png"}), 1,
                   "quillet: 'no-such-folder/out.png': Could not export the PNG file."},
        FailingRun{
            "output is a folder",
            listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "folder.dat"}), 1,
            "quillet: 'folder.dat': Could not export the PNG file."}));

// The output is one of the inputs: refused before anything is read or written, whatever name
// leads to it.
INSTANTIATE_TEST_SUITE_P(
    OutputOverAnInput, FailingRuns,
    ::testing::Values(
        FailingRun{
            "render over its tile file",
            listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "tiles.dat"}), 2,
            "quillet: render: -o 'tiles.dat' would overwrite the tile file 'tiles.dat'"},
        FailingRun{
            "render over its tile file by another spelling",
            listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "./tiles.dat"}), 2,
            "quillet: render: -o './tiles.dat' would overwrite the tile file 'tiles.dat'"},
        FailingRun{"render over its map through a link",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "-o", "link.map"}),
                   2,
                   "quillet: render: -o 'link.map' would overwrite the tilemap file 'level.map'"},
        FailingRun{"render over its palette by a hard link",
                   listOf({RENDER, "--tiles", "tiles.dat", "--map", "level.map", "--palette",
                           "colours.pal", "-o", "hard.pal"}),
                   2,
                   "quillet: render: -o 'hard.pal' would overwrite the palette file 'colours.pal'"},
        FailingRun{"sheet over its tile file",
                   listOf({SHEET, "--tiles", "tiles.dat", "-o", "folder.dat/../tiles.dat"}), 2,
                   "quillet: sheet: -o 'folder.dat/../tiles.dat' would overwrite the tile file "
                   "'tiles.dat'"},
        FailingRun{"sheet over its palette",
                   listOf({SHEET, "--tiles", "tiles.dat", "--palette", "colours.pal", "-o",
                           "colours.pal"}),
                   2,
                   "quillet: sheet: -o 'colours.pal' would overwrite the palette file "
                   "'colours.pal'"}));

#undef RENDER
#undef SHEET

// The folder without a parameter, for runs that succeed: TEST_F takes this class where TEST_P
// takes FailingRuns.
class RenderHints : public ProgramInFolder, public ::testing::Test {};

// A Mode 7 render of a file of a Mode 7 map's length read as 2-byte entries says how to read it
// as one; the picture is written and the status is 0 all the same.
TEST_F(RenderHints, AMode7MapsLengthWithoutEntryBytesGetsAHint) {
  // 16384 bytes are 128 x 128 entries of 1 byte. Read as 2-byte entries they are 8192, still
  // within the largest map, so the render succeeds either way and only the hint can tell the user.
  dir.write("m7.map", randomBytes(16384, 9));
  // The first row gets the hint; each of the others changes one thing that must silence it: an
  // entry size of 2 given outright, the map read as the hint advises, another tile format, another
  // map file. An explicit `--entry-bytes 2` gives the same reading as the first row, but there the
  // user has chosen it.
  const struct {
    QStringList args;
    // All of stderr with its newline, unlike FailingRun's message; empty where no hint may appear.
    const char* err;
  } cases[] = {
      {listOf({"render", "--format", "mode7", "--tiles", "tiles.dat", "--map", "m7.map", "-o",
               "out.png"}),
       "quillet: render: 'm7.map' is as long as a Mode 7 map of 128 x 128 one-byte entries but "
       "was read as 2-byte entries: --size 128x128 --entry-bytes 1 reads it as one\n"},
      {listOf({"render", "--format", "mode7", "--tiles", "tiles.dat", "--map", "m7.map",
               "--entry-bytes", "2", "-o", "out.png"}),
       ""},
      {listOf({"render", "--format", "mode7", "--tiles", "tiles.dat", "--map", "m7.map", "--size",
               "128x128", "--entry-bytes", "1", "-o", "out.png"}),
       ""},
      {listOf({"render", "--format", "snes8", "--tiles", "tiles.dat", "--map", "m7.map", "-o",
               "out.png"}),
       ""},
      {listOf({"render", "--format", "mode7", "--tiles", "tiles.dat", "--map", "level.map", "-o",
               "out.png"}),
       ""},
  };
  // The rows share one folder and run in order, so each round has to clear away what the last one
  // left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // Without this the picture of an earlier row would satisfy the check for out.png below.
    // Removing a file that is not there is no error, so the first round passes here as well.
    std::filesystem::remove(dir.file("out.png"));
    const ProgramRun r = run(c.args);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err.toStdString(), c.err);
    EXPECT_TRUE(exists("out.png"));
  }
}

// With no command the editor starts: it is still running when the test ends it. The Qt
// option goes to Qt, not to the argument check; the editor's own options and files are taken.
TEST(ProgramInfo, WithoutACommandTheEditorStartsAndRuns) {
  // The ProgramInfo tests have no fixture, so each one that needs files makes its own folder.
  TempDir dir;
  // 64 bytes are two whole tiles in snes4, at 8 x 8 pixels of 4 bits or 32 bytes a tile.
  dir.write("tiles.dat", std::vector<std::uint8_t>(64, 1));
  for (const QStringList& args :
       {listOf({"-platform", "offscreen"}),
        listOf({"-platform", "offscreen", "--format", "snes4", "tiles.dat"}),
        listOf({"-platform", "offscreen", "--no-settings", "--format", "snes4", "tiles.dat"})}) {
    // A new process object for each command line. If an assertion leaves the test early, its
    // destructor ends an editor that is still running.
    QProcess process;
    // The run without --no-settings keeps its settings in the test's folder, not the user's.
    QProcessEnvironment environment = withoutDisplay();
    // Qt looks for its configuration folder here on Linux. It is the same folder the files are in,
    // so the two names checked at the end of the round lie directly under it. The environment has
    // to be set before start(), which hands it to the new process.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir.path()));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(dir.path()));
    process.start(QStringLiteral(QUILLET_PROGRAM), args);
    ASSERT_TRUE(process.waitForStarted());
    // False is the good result: the editor was still running after a second and a half. True would
    // mean that it had refused its arguments or crashed, and then its stderr is added to the
    // message. Each command line costs this full wait.
    EXPECT_FALSE(process.waitForFinished(1500))
        << args.join(' ').toStdString() << ": " << process.readAllStandardError().toStdString();
    // Ends the editor at once, without the work of an ordinary close. The checks that follow
    // therefore see what it wrote while starting and opening files, not what closing might write.
    process.kill();
    // Waits until the process is really gone, so that nothing is still writing into the folder
    // when it is examined.
    process.waitForFinished();
    // Opening files with the option off leaves no settings file of the editor's or of Qt's.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Quillet")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("QtProject.conf")));
  }
}

// The editor has two banks for tile files. A third file must not stop it: the first two are
// opened, the third is named on stderr, and the program goes on running.
TEST(ProgramInfo, ATileFilePastTheTwoBanksIsNamedOnStderrAndTheEditorRuns) {
  TempDir dir;
  for (const char* name : {"a.dat", "b.dat", "c.dat"})
    dir.write(name, std::vector<std::uint8_t>(64, 1));
  QProcess process;
  process.setProcessEnvironment(withoutDisplay());
  process.setWorkingDirectory(QString::fromStdString(dir.path()));
  process.start(QStringLiteral(QUILLET_PROGRAM),
                listOf({"-platform", "offscreen", "--no-settings", "a.dat", "b.dat", "c.dat"}));
  ASSERT_TRUE(process.waitForStarted());
  // Also gives the editor the time to open its files and write the message that is read further
  // down.
  EXPECT_FALSE(process.waitForFinished(1500));
  process.kill();
  process.waitForFinished();
  // What the process wrote stays readable after it has ended. The text is searched for rather than
  // compared whole, since Qt may add lines of its own.
  EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                  .contains("quillet: two tile files are open already: 'c.dat' is not opened\n"));
}

// After "--" every argument is a file to open, also one that Qt or the editor would take for an
// option: each opened file goes to the top of the recent files in the settings.
TEST(ProgramInfo, AfterTwoDashesEveryArgumentIsAFile) {
  TempDir dir;
  // Each name would do something else as an option: `--help` would print the usage and end the
  // program, while `-reverse` and `-style` are options that Qt takes out of the arguments itself.
  for (const char* name : {"--help", "-reverse", "-style"})
    dir.write(name, std::vector<std::uint8_t>(64, 1));
  QProcess process;
  QProcessEnvironment environment = withoutDisplay();
  // Keeps the user's settings out of the test and puts the settings file where the test can
  // prepare it and read it back.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir.path()));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(dir.path()));
  // The recent files are kept only with the option on.
  std::filesystem::create_directories(dir.file("Quillet"));
  // Has to be on disk before the program starts, as the recent files checked below are written
  // only with this option on.
  const std::string remember = "[options]\nrememberSettings=true\n";
  dir.write("Quillet/quillet.ini", std::vector<std::uint8_t>(remember.begin(), remember.end()));
  // `-platform offscreen` stands before the two dashes and still goes to Qt; the three words after
  // them must all arrive as file names, in this order.
  process.start(QStringLiteral(QUILLET_PROGRAM),
                listOf({"-platform", "offscreen", "--", "--help", "-reverse", "-style"}));
  ASSERT_TRUE(process.waitForStarted());
  const std::string ini = dir.file("Quillet/quillet.ini");
  // Reads the settings file afresh at each call, as the editor writes it while the test looks on.
  // A file that is not there counts as empty. The program gets bare names but lists full paths, so
  // the folder's path is part of the search, and the newline makes the name end where the line
  // ends.
  const auto lists = [&](const char* name) {
    const std::vector<std::uint8_t> bytes =
        std::filesystem::exists(ini) ? readAll(ini) : std::vector<std::uint8_t>();
    return std::string(bytes.begin(), bytes.end()).find(dir.file(name) + "\n") != std::string::npos;
  };
  // Two tile files open; the third is named on stderr once they have.
  const QString leftOut =
      QStringLiteral("quillet: two tile files are open already: '-style' is not opened\n");
  QString err;
  // Waits for all three signs together, for at most 100 rounds of 50 ms, about 5 seconds, and goes
  // on as soon as they are there. A fixed sleep would be either too short on a slow machine or
  // wasted on a fast one.
  for (int wait = 0; wait < 100 && !(lists("--help") && lists("-reverse") && err.contains(leftOut));
       ++wait) {
    // Serves as the pause and also lets QProcess take in output, which it would not do by itself
    // here without an event loop. If the program has already ended, the call returns at once.
    process.waitForFinished(50);
    // Reading empties the buffer, so the pieces are gathered: the message may arrive in any round,
    // or split over two.
    err += QString::fromLocal8Bit(process.readAllStandardError());
  }
  // Asked before the kill, while it still says something: a `--help` taken as an option would have
  // ended the program by now.
  EXPECT_EQ(process.state(), QProcess::Running);
  process.kill();
  process.waitForFinished();
  // Asked again one by one, because the loop also ends when its rounds run out; this way the
  // failure names the sign that was missing.
  EXPECT_TRUE(lists("--help"));
  EXPECT_TRUE(lists("-reverse"));
  EXPECT_TRUE(err.contains(leftOut)) << err.toStdString();
}

// Qt takes `-platform offscreen` for itself, so `--grid` is what the editor's own check has to
// refuse. The status is the same 2 that the commands give for bad arguments.
TEST(ProgramInfo, AnUnknownEditorOptionEndsWithStatus2) {
  const ProgramRun r = runQuillet(listOf({"-platform", "offscreen", "--grid"}));
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 2);
  // Qt may have warned about the session before the check ran: the last line is ours.
  EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nquillet: unknown option '--grid'\n")) ||
              r.err == QStringLiteral("quillet: unknown option '--grid'\n"))
      << r.err.toStdString();
}

}  // namespace
}  // namespace quillet::test
