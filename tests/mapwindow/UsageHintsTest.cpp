// How the editor says how it is used: the pointer's cell or tile in the status line, the
// tooltips of the drawing areas, F1 for the help, and attribute buttons whose pressed state
// shows in every style.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <ostream>

#include "commands/CommandTest.h"
#include "core/StatusText.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapView.h"
#include "platform/Settings.h"
#include "support/ScreenGrab.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

// The readout of the status line on, as View > "Pointer readout in the status line" sets it.
class UsageHintsTest : public CommandTest {
 public:  // open to the cases' lambdas
  void SetUp() override {
    CommandTest::SetUp();
    mapWindow().pointerReadoutAction->trigger();
  }
  QString pointerText() { return mapWindow().pointerPanel->text(); }
};

// Without the readout the status line is the map size in its 170-pixel panel and an empty
// 50-pixel panel beside it: no pointer, tile, save or ROM text reaches it, and the size is
// rewritten only by the size keys (and when a map opens). The View item brings the readout in
// and is kept with the settings.
using StatusLineWithoutReadout = CommandTest;

TEST_F(StatusLineWithoutReadout, OnlyTheSizeShowsUntilTheViewItemIsChecked) {
  MapWindow& w = mapWindow();
  EXPECT_FALSE(w.pointerReadoutAction->isChecked());
  EXPECT_EQ(w.mapSizePanel->width(), 170);
  EXPECT_EQ(w.pointerPanel->width(), 50);
  openTileFile(0, makeFile("t.dat", countingBytes(8 * 1024)));
  const QString map = makeFile("m.map", std::vector<std::uint8_t>(1920, 0));
  openTilemap(map);
  EXPECT_EQ(w.mapSizePanel->text(), "Map Width:  32, Map Height:  30");
  QTest::mouseMove(w.mapView, QPoint(3 * 8 + 4, 2 * 8 + 4));
  QTest::mouseMove(app->tileViewer.get(), QPoint(3 * 16 + 8, 2 * 16 + 8));
  app->tilemaps->save();
  std::vector<std::uint8_t> rom(16 + 16384 + 8192, 0);
  const std::uint8_t header[] = {'N', 'E', 'S', 0x1A, 1, 1};
  std::copy(std::begin(header), std::end(header), rom.begin());
  openTileFile(1, makeFile("game.nes", rom));
  EXPECT_TRUE(w.pointerPanel->text().isEmpty()) << w.pointerPanel->text().toStdString();
  EXPECT_EQ(w.pointerPanel->width(), 50);
  QTest::keyClick(&w, Qt::Key_Left);
  EXPECT_EQ(w.mapSizePanel->text(), "Map Width:  31, Map Height:  30");

  w.pointerReadoutAction->trigger();
  QTest::mouseMove(w.mapView, QPoint(3 * 8 + 5, 2 * 8 + 4));
  EXPECT_EQ(w.pointerPanel->text().toStdString(), cellStatusText(3, 2, 0));
  EXPECT_GT(w.pointerPanel->width(), 50);
  w.pointerReadoutAction->trigger();
  EXPECT_TRUE(w.pointerPanel->text().isEmpty());
  EXPECT_EQ(w.pointerPanel->width(), 50);

  // Kept only with "Remember settings between sessions".
  const QString file = QString::fromStdString(dir.path() + "/config/quillet.ini");
  QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
  const auto startSession = [&] {
    app.reset();
    app = std::make_unique<EditorApp>(std::make_unique<Settings>(file), script);
    ASSERT_TRUE(app->start());
  };
  startSession();
  mapWindow().pointerReadoutAction->trigger();
  startSession();
  EXPECT_FALSE(mapWindow().pointerReadoutAction->isChecked());
  mapWindow().pointerReadoutAction->trigger();
  mapWindow().rememberSettingsAction->trigger();
  startSession();
  EXPECT_TRUE(mapWindow().pointerReadoutAction->isChecked());
  EXPECT_GT(mapWindow().pointerPanel->width(), 50);
}

TEST_F(UsageHintsTest, TheStatusLineNamesTheMapCellUnderThePointer) {
  std::vector<std::uint8_t> bytes(1920, 0);
  bytes[2 * (2 * 32 + 3)] = 0x05;  // cell (3, 2) of the 32-wide map: $CC05
  bytes[2 * (2 * 32 + 3) + 1] = 0xCC;
  openTilemap(makeFile("m.map", bytes));

  QTest::mouseMove(mapWindow().mapView, QPoint(3 * 8 + 4, 2 * 8 + 4));
  EXPECT_EQ(pointerText(), "3,2 $CC05 tile 5 pal 3 XY");
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  32, Map Height:  30");

  // Past the map's 32 columns there is no cell.
  QTest::mouseMove(mapWindow().mapView, QPoint(35 * 8 + 4, 4));
  EXPECT_TRUE(pointerText().isEmpty());

  // At 2:1 the same cell lies under twice the coordinates.
  mapWindow().scale2Action->trigger();
  QTest::mouseMove(mapWindow().mapView, QPoint(3 * 16 + 8, 2 * 16 + 8));
  EXPECT_EQ(pointerText(), "3,2 $CC05 tile 5 pal 3 XY");
}

// The field draws its text itself: what it says must reach the screen, and go when it is cleared.
TEST_F(UsageHintsTest, ThePointerFieldShowsItsText) {
  const auto inkPixels = [&] {
    const QImage shot = mapWindow().pointerPanel->grab().toImage();
    const QRgb background = shot.pixel(shot.width() - 1, 0);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) ink += shot.pixel(x, y) != background;
    }
    return ink;
  };
  openTilemap(makeFile("m.map", std::vector<std::uint8_t>(1920, 0)));
  EXPECT_EQ(inkPixels(), 0);
  QTest::mouseMove(mapWindow().mapView, QPoint(3 * 8 + 4, 2 * 8 + 4));
  ASSERT_FALSE(pointerText().isEmpty());
  EXPECT_GT(inkPixels(), 20);
  QTest::mouseMove(mapWindow().mapView, QPoint(35 * 8 + 4, 4));
  EXPECT_EQ(inkPixels(), 0);
}

// Every tilemap opens 32 x 30, whatever its length, and the status line tells that size at once
// instead of keeping the one the keys left.
TEST_F(UsageHintsTest, TheStatusLineTellsTheSizeAMapOpensWith) {
  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  40, Map Height:  29");
  openTilemap(makeFile("tall.map", std::vector<std::uint8_t>(2400, 0)));
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  32, Map Height:  30");
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  31, Map Height:  30");
  openTilemap(makeFile("short.map", std::vector<std::uint8_t>(64, 0)));
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  32, Map Height:  30");
}

// The notices of the saves say what their menu commands always said; the status line names the
// file written, until the pointer tells something else.
TEST_F(UsageHintsTest, AfterASaveTheStatusLineNamesTheFileWritten) {
  const QString map = makeFile("level.map", std::vector<std::uint8_t>(1920, 0));
  const QString tiles = makeFile("tiles.dat", countingBytes(64));
  openTilemap(map);
  openTileFile(0, tiles);
  const struct {
    const char* name;
    std::function<void()> save;
    QString notice;
    QString path;
  } cases[] = {
      {"Save tilemap", [&] { mapWindow().saveTilemapAction->trigger(); }, "Tilemap File Saved",
       map},
      {"Save tile data",
       [&] {
         script.answer(Answer::Yes);
         mapWindow().saveTileDataAction->trigger();
       },
       "Success: Tile File Saved", tiles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script.notices.clear();
    c.save();
    EXPECT_EQ(script.notices, std::vector<QString>{c.notice});
    EXPECT_TRUE(pointerText().startsWith("Saved to '")) << pointerText().toStdString();
    const QString name = QFileInfo(c.path).fileName();
    EXPECT_TRUE(pointerText().endsWith(name + "'")) << pointerText().toStdString();
    mapWindow().pointerPanel->resize(2000, mapWindow().pointerPanel->height());
    c.save();
    EXPECT_EQ(pointerText(), "Saved to '" + c.path + "'");
  }
  EXPECT_EQ(script.questions.back().text, "Save the tiles?");
  QTest::mouseMove(mapWindow().mapView, QPoint(3 * 8 + 4, 2 * 8 + 4));
  EXPECT_EQ(pointerText(), "3,2 $0000 tile 0 pal 0 -");
}

TEST_F(UsageHintsTest, TheStatusLineNamesTheTileUnderTheTileViewersPointer) {
  QTest::mouseMove(app->tileViewer.get(), QPoint(3 * 16 + 8, 2 * 16 + 8));
  EXPECT_TRUE(pointerText().isEmpty());  // no tile file yet

  openTileFile(0, makeFile("t.dat", countingBytes(8 * 1024)));  // 64 rows as NES 1-bitplane
  app->document->scrollSheet(5);
  QTest::mouseMove(app->tileViewer.get(), QPoint(3 * 16 + 9, 2 * 16 + 9));
  EXPECT_EQ(pointerText(), "tile 115 ($073), unused");
}

// The pointer stays where it is while what lies under it changes: the field says what a move of
// the pointer off and back would say, and draws it.
class StillPointer;
struct StillPointerCase {
  const char* name;
  bool overViewer;  // the pointer rests on Tile Viewer cell (3, 2), else on map cell (3, 2)
  std::function<void(StillPointer&)> prepare;  // before the pointer comes to rest
  std::function<void(StillPointer&)> change;
  bool changesText = true;
};
void PrintTo(const StillPointerCase& c, std::ostream* os) {
  *os << c.name;
}

class StillPointer : public UsageHintsTest, public ::testing::WithParamInterface<StillPointerCase> {
 public:
  using CommandTest::formatItem;
  using CommandTest::mapWindow;
  static constexpr QPoint kMapPoint{3 * 8 + 4, 2 * 8 + 4};
  static constexpr QPoint kSheetPoint{3 * 16 + 8, 2 * 16 + 8};
  QWidget* area() {
    return GetParam().overViewer ? static_cast<QWidget*>(app->tileViewer.get())
                                 : mapWindow().mapView;
  }
  QPoint point() { return GetParam().overViewer ? kSheetPoint : kMapPoint; }
  // From elsewhere: a move to where the pointer already is moves nothing.
  void rest() {
    QTest::mouseMove(area(), QPoint(1, 1));
    QTest::mouseMove(area(), point());
  }
  void placeOnTheMap() {
    QTest::mouseMove(mapWindow().mapView, kMapPoint);
    app->document->setCurrentValue(0x155, 0x0C00);
    QTest::mouseClick(mapWindow().mapView, Qt::RightButton, Qt::NoModifier, kMapPoint);
  }
  void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
};

TEST_P(StillPointer, TheFieldTellsWhatNowLiesUnderIt) {
  const StillPointerCase& p = GetParam();
  std::vector<std::uint8_t> map(1920);
  for (std::size_t i = 0; i < map.size() / 2; ++i) {  // every entry its own index
    map[2 * i] = static_cast<std::uint8_t>(i);
    map[2 * i + 1] = static_cast<std::uint8_t>(i >> 8);
  }
  openTilemap(makeFile("m.map", map));
  openTileFile(0, makeFile("t.dat", countingBytes(8 * 1024)));  // 64 rows as NES 1-bitplane
  if (p.prepare) p.prepare(*this);
  rest();
  const QString before = pointerText();
  ASSERT_FALSE(before.isEmpty());

  p.change(*this);
  const QString text = pointerText();
  const QImage shown = screenImage(mapWindow().pointerPanel);
  EXPECT_EQ(text != before, p.changesText) << text.toStdString();

  // What a fresh move over the same place says and shows.
  rest();
  EXPECT_EQ(text, pointerText());
  EXPECT_EQ(shown, screenImage(mapWindow().pointerPanel));
}

INSTANTIATE_TEST_SUITE_P(
    StatusLine, StillPointer,
    ::testing::Values(
        StillPointerCase{"PlaceOnTheMap", false, nullptr,
                         [](StillPointer& t) { t.placeOnTheMap(); }},
        StillPointerCase{"UndoOfAPlace", false, [](StillPointer& t) { t.placeOnTheMap(); },
                         [](StillPointer& t) { t.mapWindow().undoAction->trigger(); }},
        StillPointerCase{"MapScrolled", false,
                         [](StillPointer& t) { t.app->document->resizeMap(80, 80); },
                         [](StillPointer& t) { t.key(&t.mapWindow(), Qt::Key_PageDown); }},
        StillPointerCase{"MapNarrowedByTheSizeKey", false, nullptr,
                         [](StillPointer& t) { t.key(&t.mapWindow(), Qt::Key_Left); }},
        // At 2:1 the same view position lies over cell (1, 1).
        StillPointerCase{"AnotherScale", false, nullptr,
                         [](StillPointer& t) { t.mapWindow().scale2Action->trigger(); }},
        StillPointerCase{"AnotherTilemap", false, nullptr,
                         [](StillPointer& t) {
                           t.openTilemap(t.makeFile("n.map", std::vector<std::uint8_t>(1920, 7)));
                         }},
        StillPointerCase{"SheetScrolled", true, nullptr,
                         [](StillPointer& t) { t.key(t.app->tileViewer.get(), Qt::Key_Down); }},
        // A format choice shows the sheet from its first row again.
        StillPointerCase{"AnotherFormat", true,
                         [](StillPointer& t) { t.app->document->scrollSheet(16); },
                         [](StillPointer& t) { t.formatItem(SnesFourBitplane)->trigger(); }},
        StillPointerCase{"SwapToAnEmptyBank", true, nullptr,
                         [](StillPointer& t) { t.mapWindow().swapTileFilesAction->trigger(); }},
        // 2 rows as NES 1-bitplane: nothing at row 2.
        StillPointerCase{
            "AShorterTileFile", true, nullptr,
            [](StillPointer& t) { t.openTileFile(0, t.makeFile("s.dat", countingBytes(256))); }},
        // The map's cells change while the pointer rests on the Tile Viewer: its tile stays.
        StillPointerCase{"MapUndoWhileOverTheViewer", true,
                         [](StillPointer& t) { t.placeOnTheMap(); },
                         [](StillPointer& t) { t.mapWindow().undoAction->trigger(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageHintsTest, TheDrawingAreasNameTheirMouseActions) {
  const QString map = mapWindow().mapView->toolTip();
  EXPECT_TRUE(map.contains("Left click: pick")) << map.toStdString();
  EXPECT_TRUE(map.contains("Right click: place")) << map.toStdString();
  EXPECT_TRUE(map.contains("Ctrl+move: size the block")) << map.toStdString();
  const QString viewer = app->tileViewer->toolTip();
  EXPECT_TRUE(viewer.contains("Left click: pick the tile")) << viewer.toStdString();
  EXPECT_TRUE(viewer.contains("Right click: write the Tile Editor's tile")) << viewer.toStdString();
  const QString grid = app->tileEditor->pixelGrid->toolTip();
  EXPECT_TRUE(grid.contains("Left click: paint")) << grid.toStdString();
  EXPECT_TRUE(grid.contains("Ctrl+click: take the pixel's colour")) << grid.toStdString();
}

// "Contents" has no key of its own; F1 comes with the standard shortcuts.
TEST_F(UsageHintsTest, F1OpensTheHelpFromAnyOfTheToolWindowsWithTheStandardShortcuts) {
  const std::string rtf = R"({\rtf1 Help text\par})";
  makeFile("Quillet.rtf", std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
  app->tileViewer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->tileViewer.get()));
  QTest::keyClick(app->tileViewer.get(), Qt::Key_F1);
  EXPECT_FALSE(app->helpWindow->isVisible());

  mapWindow().standardKeysAction->trigger();
  app->tileViewer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->tileViewer.get()));
  QTest::keyClick(app->tileViewer.get(), Qt::Key_F1);
  EXPECT_TRUE(app->helpWindow->isVisible());
  EXPECT_EQ(app->helpWindow->textView->toPlainText(), "Help text");
}

// The mean brightness of a widget as drawn.
double brightness(QWidget* w) {
  const QImage image = w->grab().toImage();
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  }
  return sum / (image.width() * image.height());
}

class AttributeButtonStyle : public UsageHintsTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(AttributeButtonStyle, PressedAndRaisedButtonsDifferClearly) {
  std::unique_ptr<QStyle> style(QStyleFactory::create(GetParam()));
  if (!style) GTEST_SKIP() << "no style " << GetParam();
  QToolButton* pressed = app->tileEditor->vFlipBitButton;
  QToolButton* raised = app->tileEditor->hFlipBitButton;
  pressed->setStyle(style.get());
  raised->setStyle(style.get());
  pressed->setChecked(true);
  raised->setChecked(false);
  EXPECT_GT(brightness(raised) - brightness(pressed), 80.0);
  pressed->setStyle(nullptr);
  raised->setStyle(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Styles, AttributeButtonStyle, ::testing::Values("Fusion", "Windows"));

}  // namespace
}  // namespace quillet::test
