// Every kind of file the editor saves, its save killed at each system call and half-way through
// each write, in place (a second hard link) and by a rename: the file is left with its old bytes
// or its new ones, or with a copy of its old bytes that the next open of the file offers to
// restore, and what that open loads is what the file then holds. The menus are walked as well,
// so that a save or an open added later without a row here, or an open that does not offer the
// copy, fails.
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/wait.h>

#include "commands/CommandTest.h"
#include "state/BankCoding.h"
#include "storage/SaveCalls.h"
#include "storage/SaveCopy.h"
#include "support/KilledSaves.h"

namespace quillet::test {
namespace {

namespace fs = std::filesystem;

class InterruptedSaves;

// One kind of file the editor saves, with the menu item that saves it.
struct SavedKind {
  const char* name;           // the file's name; some saves take their format from it
  QAction* MapWindow::*save;  // the item that saves it
  bool savesThroughDialog;    // the save asks for the path (and is given this file's)
  // The file as it is before the save; made by the editor's own save where the kind is a picture.
  std::function<std::vector<std::uint8_t>(InterruptedSaves&)> old;
  // Opens `path` as this kind through its menu item; also the open after a kill.
  std::function<void(InterruptedSaves&, const QString& path)> open;
  // Changes what the save writes.
  std::function<void(InterruptedSaves&)> edit;
  // What the document holds of the kind, to tell the file's old bytes from its new ones.
  std::function<std::vector<std::uint32_t>(InterruptedSaves&)> content;
};

void PrintTo(const SavedKind& kind, std::ostream* os) {
  *os << kind.name;
}

template <class T>
std::vector<std::uint32_t> values(const T& range) {
  return std::vector<std::uint32_t>(std::begin(range), std::end(range));
}

class InterruptedSaves : public CommandTest {
 public:
  MapWindow& window() { return mapWindow(); }
  void trigger(QAction* MapWindow::*item) { (mapWindow().*item)->trigger(); }

  // Nothing the script holds is left for what follows.
  void clearScript() {
    script.dialogAnswers.clear();
    script.answers.clear();
    script.textAnswers.clear();
    script.choiceAnswers.clear();
    script.importAnswers.clear();
    script.questions.clear();
    script.notices.clear();
    script.dialogs.clear();
  }
  // The edits of the map and the banks forgotten, and the palettes blank: what an open then
  // shows is what it read, and it asks nothing about unsaved work.
  void forget() {
    app->document->setMapModified(false);
    app->document->setBankModified(0, false);
    app->document->setBankModified(1, false);
    app->document->setLoadedPalette({});
  }
  void openThrough(QAction* MapWindow::*item, const QString& path) {
    script.chooseFile(path);
    trigger(item);
  }
  // The loaded palette in use, with entry 1 changed to a colour every palette format keeps.
  void editLoadedPalette() {
    if (state().usingDefaultPalette()) app->document->swapPalettes();
    std::array<Color16, 256> colours = state().loadedPalette;
    colours[1] = 0x8410;    // CGRAM word 0x4210
    colours[255] = 0x0821;  // CGRAM word 0x0421
    app->document->setLoadedPalette(colours);
  }
  std::vector<std::uint32_t> map() { return values(state().mainMap.entries); }
  std::vector<std::uint32_t> bank() {
    const Bank& b = state().banks[0];
    return values(std::vector<std::uint8_t>(b.tileData.begin(), b.tileData.begin() + b.bytes));
  }
  // The first and the last cell of the map get other tiles: a save torn half-way holds one
  // change and not the other.
  void editMap() {
    const int last = state().mainMap.cols * state().mainMap.rows - 1;
    app->document->writeMapEntries({{0, 5}, {last, 7}});
  }
  // Tile 1 and the last tile of bank 0 all colour index 1.
  void editTile() {
    const Bank& b = state().banks[0];
    const int last = b.bytes / tileFormat(b.format).bytesPerTile - 1;
    app->document->changeBankTiles(0, {1, last}, [this, last] {
      writeBankTileIndices(state(), 0, 1, std::vector<std::uint8_t>(64, 1));
      writeBankTileIndices(state(), 0, last, std::vector<std::uint8_t>(64, 1));
    });
  }
  // The notices of the last open but those of a palette loaded (and put in use).
  std::vector<QString> refusals() {
    std::vector<QString> left;
    for (const QString& notice : script.notices) {
      if (notice != "Palette File Loaded" && !notice.startsWith("Palette File Loaded: its colours "
                                                                "are in use now")) {
        left.push_back(notice);
      }
    }
    return left;
  }
  // A tile file and a map of tile numbers 0-15 without palette numbers: two colours in all.
  void openScene() {
    std::vector<std::uint8_t> entries(2048, 0);
    for (std::size_t i = 0; i < 1024; ++i) entries[2 * i] = static_cast<std::uint8_t>(i % 16);
    openTilemap(makeFile("scene.map", entries));
    openTileFile(0, makeFile("scene.chr", countingBytes(4096)));
  }
  // The file `name` saved by `item` from the scene as it is now, through its dialog.
  std::vector<std::uint8_t> exported(QAction* MapWindow::*item, const std::string& name) {
    openThrough(item, QString::fromStdString(dir.file(name)));
    return readAll(dir.file(name));
  }

  void checkKind(const SavedKind& kind);
};

std::vector<std::uint8_t> textOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// 256 colours as text lines "r g b", each its own.
std::string colourLines(const char* end) {
  std::string lines;
  for (int i = 0; i < 256; ++i) {
    lines +=
        std::to_string(i) + ' ' + std::to_string(255 - i) + ' ' + std::to_string(i * 7 % 256) + end;
  }
  return lines;
}

std::vector<std::uint8_t> image() {
  std::vector<std::uint8_t> bytes = countingBytes(32768);
  for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] = static_cast<std::uint8_t>(i % 7);
  return bytes;
}

void openImage(InterruptedSaves& t, const QString& path) {
  t.openThrough(&MapWindow::openMode7ImageAction, path);
}
void openNametable(InterruptedSaves& t, const QString& path) {
  t.script.choose({0});
  t.openThrough(&MapWindow::openNametableAction, path);
}
void openCgram(InterruptedSaves& t, const QString& path) {
  t.script.typeText("0");
  t.openThrough(&MapWindow::loadCgramAction, path);
}
void editMap(InterruptedSaves& t) {
  t.editMap();
}
std::vector<std::uint32_t> palette(InterruptedSaves& t) {
  return values(t.state().loadedPalette);
}

const SavedKind kSavedKinds[] = {
    {"level.map", &MapWindow::saveTilemapAction, false,
     [](InterruptedSaves&) { return countingBytes(2048); },
     [](InterruptedSaves& t, const QString& p) { t.openTilemap(p); }, editMap,
     [](InterruptedSaves& t) { return t.map(); }},
    {"level-as.map", &MapWindow::saveTilemapAsAction, true,
     [](InterruptedSaves&) { return countingBytes(2048); },
     [](InterruptedSaves& t, const QString& p) { t.openTilemap(p); }, editMap,
     [](InterruptedSaves& t) { return t.map(); }},
    {"tiles.chr", &MapWindow::saveTileDataAction, false,
     [](InterruptedSaves&) { return countingBytes(4096); },
     [](InterruptedSaves& t, const QString& p) { t.openTileFile(0, p); },
     [](InterruptedSaves& t) { t.editTile(); }, [](InterruptedSaves& t) { return t.bank(); }},
    {"tiles-as.chr", &MapWindow::saveTileDataAsAction, true,
     [](InterruptedSaves&) { return countingBytes(4096); },
     [](InterruptedSaves& t, const QString& p) { t.openTileFile(0, p); },
     [](InterruptedSaves& t) { t.editTile(); }, [](InterruptedSaves& t) { return t.bank(); }},
    {"room-map.vram", &MapWindow::saveTilemapAction, false,
     [](InterruptedSaves&) { return image(); }, openImage, editMap,
     [](InterruptedSaves& t) {
       std::vector<std::uint32_t> both = t.map();
       const std::vector<std::uint32_t> tiles = t.bank();
       both.insert(both.end(), tiles.begin(), tiles.end());
       return both;
     }},
    {"room-tiles.vram", &MapWindow::saveTileDataAction, false,
     [](InterruptedSaves&) { return image(); }, openImage,
     [](InterruptedSaves& t) { t.editTile(); },
     [](InterruptedSaves& t) {
       std::vector<std::uint32_t> both = t.map();
       const std::vector<std::uint32_t> tiles = t.bank();
       both.insert(both.end(), tiles.begin(), tiles.end());
       return both;
     }},
    {"screen.nam", &MapWindow::saveNametableAction, false,
     [](InterruptedSaves&) {
       std::vector<std::uint8_t> bytes = countingBytes(1024);
       std::fill(bytes.begin() + 960, bytes.end(), 0x1B);
       return bytes;
     },
     openNametable, editMap, [](InterruptedSaves& t) { return t.map(); }},
    {"screen-as.nam", &MapWindow::saveNametableAsAction, true,
     [](InterruptedSaves&) { return countingBytes(1024); }, openNametable, editMap,
     [](InterruptedSaves& t) { return t.map(); }},
    {"game.nespal", &MapWindow::saveNesPaletteAction, true,
     [](InterruptedSaves&) {
       std::vector<std::uint8_t> bytes(32);
       for (std::size_t i = 0; i < bytes.size(); ++i)
         bytes[i] = static_cast<std::uint8_t>(i * 5 % 64);
       return bytes;
     },
     [](InterruptedSaves& t, const QString& p) {
       t.openThrough(&MapWindow::loadNesPaletteAction, p);
     },
     [](InterruptedSaves& t) {
       NesPalette& palette = t.app->document->nes().palette;
       palette.background[1] = 0x30;
       palette.sprites.back() = 0x21;
     },
     [](InterruptedSaves& t) {
       std::vector<std::uint32_t> all = values(t.app->document->nes().palette.background);
       const std::vector<std::uint32_t> sprites = values(t.app->document->nes().palette.sprites);
       all.insert(all.end(), sprites.begin(), sprites.end());
       return all;
     }},
    {"colours.pal", &MapWindow::savePalFileAction, true,
     [](InterruptedSaves&) { return countingBytes(512, 3); },
     [](InterruptedSaves& t, const QString& p) { t.openThrough(&MapWindow::loadPalFileAction, p); },
     [](InterruptedSaves& t) { t.editLoadedPalette(); }, palette},
    {"colours.cgr", &MapWindow::saveCgramAction, true,
     [](InterruptedSaves&) {
       std::vector<std::uint8_t> bytes = countingBytes(512, 3);
       for (std::size_t i = 1; i < bytes.size(); i += 2) bytes[i] &= 0x7F;
       return bytes;
     },
     openCgram, [](InterruptedSaves& t) { t.editLoadedPalette(); }, palette},
    {"paint.pal", &MapWindow::savePaintPaletteAction, true,
     [](InterruptedSaves&) { return textOf("JASC-PAL\r\n0100\r\n256\r\n" + colourLines("\r\n")); },
     [](InterruptedSaves& t, const QString& p) {
       t.openThrough(&MapWindow::loadPaintPaletteAction, p);
     },
     [](InterruptedSaves& t) { t.editLoadedPalette(); }, palette},
    {"paint.gpl", &MapWindow::savePaintPaletteAction, true,
     [](InterruptedSaves&) { return textOf("GIMP Palette\n#\n" + colourLines("\tc\n")); },
     [](InterruptedSaves& t, const QString& p) {
       t.openThrough(&MapWindow::loadPaintPaletteAction, p);
     },
     [](InterruptedSaves& t) { t.editLoadedPalette(); }, palette},
    {"paint.act", &MapWindow::savePaintPaletteAction, true,
     [](InterruptedSaves&) { return countingBytes(768, 9); },
     [](InterruptedSaves& t, const QString& p) {
       t.openThrough(&MapWindow::loadPaintPaletteAction, p);
     },
     [](InterruptedSaves& t) { t.editLoadedPalette(); }, palette},
    {"sheet.png", &MapWindow::exportSheetPngAction, true,
     [](InterruptedSaves& t) {
       t.openScene();
       return t.exported(&MapWindow::exportSheetPngAction, "first-sheet.png");
     },
     [](InterruptedSaves& t, const QString& p) {
       t.openTileFile(0, QString::fromStdString(t.dir.file("scene.chr")));
       t.openThrough(&MapWindow::importSheetPngAction, p);
     },
     [](InterruptedSaves& t) { t.editTile(); }, [](InterruptedSaves& t) { return t.bank(); }},
    {"map.png", &MapWindow::exportMapPngAction, true,
     [](InterruptedSaves& t) {
       t.openScene();
       return t.exported(&MapWindow::exportMapPngAction, "first-map.png");
     },
     [](InterruptedSaves& t, const QString& p) {
       t.openScene();
       t.script.setImportOptions({});
       t.openThrough(&MapWindow::importPictureAction, p);
     },
     editMap,
     [](InterruptedSaves& t) {
       std::vector<std::uint32_t> both = t.map();
       const std::vector<std::uint32_t> tiles = t.bank();
       both.insert(both.end(), tiles.begin(), tiles.end());
       return both;
     }},
};

std::size_t restoreQuestions(const ScriptedPlatform& script) {
  return std::count_if(
      script.questions.begin(), script.questions.end(),
      [](const ScriptedPlatform::Question& q) { return q.caption == "Restore File..."; });
}

void InterruptedSaves::checkKind(const SavedKind& kind) {
  // The file before and after a save that finishes, and what the editor loads from each.
  const std::vector<std::uint8_t> old = kind.old(*this);
  const QString first = makeFile(std::string("first-") + kind.name, old);
  kind.open(*this, first);
  ASSERT_TRUE(refusals().empty()) << refusals().front().toStdString();
  const std::vector<std::uint32_t> oldContent = kind.content(*this);
  kind.edit(*this);
  if (kind.savesThroughDialog) script.chooseFile(first);
  script.answer(Answer::Yes);
  trigger(kind.save);
  const std::vector<std::uint8_t> fresh = readAll(first.toStdString());
  ASSERT_NE(fresh, old) << "the edit changes no byte the save writes";
  clearScript();
  forget();
  kind.open(*this, first);
  const std::vector<std::uint32_t> freshContent = kind.content(*this);
  ASSERT_NE(freshContent, oldContent);

  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "written in place" : "replaced by a rename");
    int torn = 0;
    bool finished = false;
    for (int point = 1; point < 100 && !finished; ++point) {
      SCOPED_TRACE("killed at point " + std::to_string(point));
      const std::string folder =
          dir.file((inPlace ? "in-place-" : "renamed-") + std::to_string(point));
      fs::create_directory(folder);
      const std::string path = folder + "/" + kind.name;
      writeFile(path, old);
      if (inPlace) fs::create_hard_link(path, path + ".link");
      const QString shown = QString::fromStdString(path);
      clearScript();
      forget();
      kind.open(*this, shown);
      ASSERT_TRUE(restoreQuestions(script) == 0 && refusals().empty());
      kind.edit(*this);
      if (kind.savesThroughDialog) script.chooseFile(shown);
      script.answer(Answer::Yes);
      const int status = statusOfSaveKilledAt(point, [&] { trigger(kind.save); });
      finished = WIFEXITED(status);
      ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0
                           : WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

      const std::vector<std::uint8_t> now = readAll(path);
      const std::optional<std::string> copy = leftoverSaveCopy(path);
      if (finished) {
        EXPECT_EQ(now, fresh);
        EXPECT_FALSE(copy) << "a finished save leaves no copy";
      }
      if (now != old && now != fresh) {
        ++torn;
        ASSERT_TRUE(copy) << "a torn file and no copy of its old bytes";
      }
      if (copy) {
        EXPECT_EQ(readAll(*copy), old);
      }

      // The next open offers the copy, and loads the file restored from it.
      clearScript();
      forget();
      script.answer(Answer::Yes);
      kind.open(*this, shown);
      EXPECT_EQ(restoreQuestions(script), copy ? 1u : 0u);
      EXPECT_TRUE(refusals().empty()) << refusals().front().toStdString();
      const std::vector<std::uint8_t> opened = readAll(path);
      EXPECT_EQ(opened, copy ? old : now);
      EXPECT_FALSE(leftoverSaveCopy(path));
      if (inPlace) {
        EXPECT_EQ(readAll(path + ".link"), opened) << "the file is still one file";
      }
      if (opened == old || opened == fresh) {
        EXPECT_EQ(kind.content(*this), opened == old ? oldContent : freshContent);
      }
    }
    EXPECT_TRUE(finished) << "the save never ran to its end";
    if (inPlace) {
      EXPECT_GT(torn, 0) << "no kill fell into the write of the new bytes";
    }
    if (!inPlace) {
      EXPECT_EQ(torn, 0) << "a rename never tears the file";
    }
  }
}

class EverySavedKind : public InterruptedSaves, public ::testing::WithParamInterface<SavedKind> {};

TEST_P(EverySavedKind, AKilledSaveLeavesTheOldBytesOrTheNewOrACopyTheNextOpenRestores) {
  checkKind(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EverySavedKind, ::testing::ValuesIn(kSavedKinds),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

// Every item of the menus but those that end the editor or show a modal box of their own, the
// recent files (whose items open as the items below do) left out.
std::vector<QAction*> menuItems(MapWindow& window) {
  std::vector<QAction*> items;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    if (menu == window.recentFilesMenu) return;
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        walk(a->menu());
      } else if (!a->isSeparator() && a != window.exitAction && a != window.aboutAction) {
        items.push_back(a);
      }
    }
  };
  for (QAction* a : window.menuBar()->actions()) {
    if (a->menu()) walk(a->menu());
  }
  return items;
}

int gWrites = 0;

// The saves' system calls of this process, with the writes counted.
const SaveCalls kCountingCalls = [] {
  SaveCalls calls = systemSaveCalls();
  calls.write = [](int fd, const void* bytes, std::size_t size) {
    ++gWrites;
    return systemSaveCalls().write(fd, bytes, size);
  };
  return calls;
}();

// Each item that writes a file, with a map, a bank and an NES palette to save, is the save of a
// kind above, and so is killed and reopened there.
TEST_F(InterruptedSaves, EveryItemThatSavesAFileHasItsKind) {
  std::set<QAction*> kinds;
  for (const SavedKind& kind : kSavedKinds) kinds.insert(window().*kind.save);
  openNametable(*this, makeFile("walk.nam", countingBytes(1024)));
  openTileFile(0, makeFile("walk.chr", countingBytes(4096)));
  openThrough(&MapWindow::loadNesPaletteAction, makeFile("walk.nespal", countingBytes(16)));
  ASSERT_TRUE(state().nametableMap());
  int n = 0;
  for (QAction* item : menuItems(window())) {
    SCOPED_TRACE(item->text().toStdString());
    clearScript();
    forget();
    script.chooseFile(QString::fromStdString(dir.file("out-" + std::to_string(n++))));
    for (int i = 0; i < 3; ++i) script.answer(Answer::Yes);
    gWrites = 0;
    setSaveCalls(kCountingCalls);
    item->trigger();
    setSaveCalls(systemSaveCalls());
    if (gWrites > 0) {
      EXPECT_TRUE(kinds.count(item)) << "saves a file but has no kind above";
      kinds.erase(item);
    }
  }
  for (QAction* unseen : kinds) {
    ADD_FAILURE() << unseen->text().toStdString() << " saved nothing here";
  }
}

// Each item that opens a file through a dialog offers the copy an unfinished save of it left.
TEST_F(InterruptedSaves, EveryItemThatOpensAFileOffersTheCopyFirst) {
  // With a bank to import into.
  openTileFile(0, makeFile("walk.chr", countingBytes(4096)));
  std::set<QAction*> opens;
  int n = 0;
  for (QAction* item : menuItems(window())) {
    SCOPED_TRACE(item->text().toStdString());
    clearScript();
    forget();
    const std::string folder = dir.file("open-" + std::to_string(n++));
    fs::create_directory(folder);
    const std::string path = folder + "/f.bin";
    writeFile(path, countingBytes(1024));
    writeFile(saveCopyPlaces(path)->beside, countingBytes(1024, 7));
    script.chooseFile(QString::fromStdString(path));
    script.setImportOptions({});
    script.typeText("0");
    script.choose({0});
    script.answer(Answer::Cancel);
    item->trigger();
    const bool opensAFile =
        std::any_of(script.dialogs.begin(), script.dialogs.end(),
                    [](const FileDialogSettings& d) { return d.kind == DialogKind::Open; });
    if (!opensAFile) continue;
    opens.insert(item);
    EXPECT_EQ(restoreQuestions(script), 1u) << "opens the file without offering the copy";
    EXPECT_EQ(readAll(path), countingBytes(1024)) << "Cancel leaves the file as it is";
  }
  for (QAction* MapWindow::*open :
       {&MapWindow::openTilemapAction, &MapWindow::tileFile2Action,
        &MapWindow::loadZstPaletteAction, &MapWindow::importSheetPngAction,
        &MapWindow::importPictureAction, &MapWindow::loadMasterPaletteAction}) {
    EXPECT_TRUE(opens.count(window().*open)) << (window().*open)->text().toStdString();
  }
}

}  // namespace
}  // namespace quillet::test
