// The letters (the '&' marks) of the main menu: the items of the original menu keep theirs, and
// every item the editor adds takes a letter that no other item of its menu has, so that in an open
// menu each letter reaches the item it always reached.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <set>

#include "commands/CommandTest.h"
#include "core/Types.h"

namespace quillet::test {
namespace {

// The marked letters of a caption, lower case ("&&" is a plain '&').
std::set<QChar> lettersOf(const QString& caption) {
  std::set<QChar> letters;
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) letters.insert(caption[i + 1].toLower());
    ++i;
  }
  return letters;
}

// Each menu, the menu bar included, by its path ("" for the bar, "&File", "&File > Open &tiles
// file"), with the captions of its items.
void collectMenus(const QList<QAction*>& actions, const QString& path,
                  std::map<QString, QStringList>& menus) {
  QStringList& captions = menus[path];
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    captions.push_back(a->text());
    if (a->menu()) {
      collectMenus(a->menu()->actions(), path.isEmpty() ? a->text() : path + " > " + a->text(),
                   menus);
    }
  }
}

// The items the menu had before the editor added any, by menu.
std::map<QString, QStringList> originalItems() {
  QStringList formats;
  for (const TileFormatRow& f : kTileFormats) formats.push_back(QString::fromLatin1(f.caption));
  return {
      {"", {"&File", "&Option", "&View", "&Help"}},
      {"&File",
       {"&Open tilemap", "Open &tiles file", "&Load Palette from ZST file",
        "&Load palette from *.PAL file", "Save &current Palette data to *.PAL file",
        "&Save tile&map", "Save tilemap &As...", "Save &tile data", "E&xit"}},
      {"&File > Open &tiles file", {"Tile File #1", "Tile File #2"}},
      {"&Option",
       {"Swap Tile Files", "Swap Color &Palettes", "Enable Palette support",
        "Tile Map Window Size"}},
      {"&Option > Tile Map Window Size", {"Ratio 1 : 1", "Ratio 2 : 1"}},
      {"&View", formats},
      {"&Help", {"About...", "Contents"}},
  };
}

class MenuLettersTest : public CommandTest {
 protected:
  std::map<QString, QStringList> menus() {
    // The recent files are listed when the File menu opens.
    mapWindow().fillRecentFilesMenu();
    std::map<QString, QStringList> all;
    collectMenus(mapWindow().menuBar()->actions(), QString(), all);
    return all;
  }
};

TEST_F(MenuLettersTest, AddedItemsTakeLettersNoOtherItemOfTheirMenuHas) {
  openTileFile(0, makeFile("a.dat", countingBytes(64)));
  openTileFile(1, makeFile("b.dat", countingBytes(64)));
  const std::map<QString, QStringList> original = originalItems();
  for (const auto& [menu, captions] : menus()) {
    SCOPED_TRACE(menu.toStdString());
    const auto kept = original.find(menu);
    const QStringList originals = kept == original.end() ? QStringList() : kept->second;
    for (const QString& caption : originals) {
      EXPECT_TRUE(captions.contains(caption)) << caption.toStdString() << " lost its caption";
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
      for (qsizetype j = i + 1; j < captions.size(); ++j) {
        // The original menu's own letters stand as they were, shared ones included.
        if (originals.contains(captions[i]) && originals.contains(captions[j])) continue;
        for (const QChar letter : lettersOf(captions[i])) {
          EXPECT_FALSE(lettersOf(captions[j]).count(letter))
              << captions[i].toStdString() << " and " << captions[j].toStdString() << " share "
              << QString(letter).toStdString();
        }
      }
    }
  }
}

TEST_F(MenuLettersTest, XInTheOpenFileMenuExits) {
  QMenu* file = mapWindow().menuBar()->findChild<QMenu*>(QStringLiteral("fileMenu"));
  ASSERT_NE(file, nullptr);
  QSignalSpy exits(mapWindow().exitAction, &QAction::triggered);
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  QTest::keyClick(file, Qt::Key_X);
  EXPECT_EQ(exits.count(), 1);
  EXPECT_FALSE(mapWindow().isVisible());
}

}  // namespace
}  // namespace quillet::test
