// A place repaints only the parts of the map view that differ from what the screen last showed.
// Whatever happened before the place (a write-back in the Tile Viewer, a render that was not
// shown yet, a palette swap, a format change, a size key, a scale change), the screen must end up
// showing mapBuffer at the view scale, exactly as a repaint of the whole view would.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <functional>
#include <ostream>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/ScreenGrab.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class MapRepaintCache : public EditorFixture {
 public:
  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  EditorApp& editorApp() { return *app; }

 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", patternedBank(256)));
    openTilemap(makeFile("level.map", countingMap()));
    state().curTile = 40;
    screenImage(view());
  }

  MapView* view() { return mapWindow().mapView; }

  QPoint cellCentre(int c, int r) {
    const int size = 8 << state().viewScale;
    return QPoint(c * size + size / 2, r * size + size / 2);
  }
  // A right-button drag over these cells, each step painted before the next.
  void dragPlace(std::initializer_list<QPoint> cells) {
    script.right = true;
    for (QPoint c : cells) {
      moveHolding(view(), cellCentre(c.x(), c.y()), script);
      screenImage(view());
    }
    script.right = false;
  }

  // The screen shows mapBuffer at the view scale everywhere but on the cursor frame.
  void expectScreenShowsMap() {
    const EditorState& s = state();
    const QImage img = screenImage(view());
    const int shift = s.viewScale;
    ASSERT_EQ(img.size(), QSize(320 << shift, 240 << shift));
    const QRect frame = view()->frame().value_or(QRect());
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    int wrong = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (frame.contains(x, y) && !inside.contains(x, y)) continue;
        const Color16 expected = s.mapBuffer[(y >> shift) * 320 + (x >> shift)];
        if (pixelAt(img, x, y) != expected && wrong++ == 0) {
          ADD_FAILURE() << "first stale pixel at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

struct Before {
  const char* name;
  std::function<void(MapRepaintCache&, MapWindow&)> run;
};
void PrintTo(const Before& b, std::ostream* os) {
  *os << b.name;
}

class MapRepaintAfter : public MapRepaintCache, public ::testing::WithParamInterface<Before> {};

TEST_P(MapRepaintAfter, APlaceLeavesTheScreenShowingTheWholeBuffer) {
  dragPlace({{2, 2}, {3, 2}});
  GetParam().run(*this, mapWindow());
  dragPlace({{10, 10}, {11, 12}});
  expectScreenShowsMap();
  // A click places without a move: the frame goes as with a whole repaint.
  QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, cellCentre(20, 5));
  EXPECT_FALSE(view()->frame().has_value());
  expectScreenShowsMap();
}

INSTANTIATE_TEST_SUITE_P(
    MapView, MapRepaintAfter,
    ::testing::Values(
        Before{"Nothing", [](MapRepaintCache&, MapWindow&) {}},
        // The write-back changes tile 5, which column 5 of every row shows, and repaints
        // those cells of the map itself.
        Before{"WriteBackInTheViewer",
               [](MapRepaintCache& t, MapWindow&) {
                 t.state().editPixels.fill(0xF800);
                 QTest::mouseClick(t.viewer(), Qt::RightButton, Qt::NoModifier,
                                   QPoint(5 * 16 + 8, 8));
               }},
        // An attribute button renders the map without repainting it, so with an entry changed
        // underneath the screen lags behind mapBuffer; grab() paints a picture of the window,
        // not the screen, and must not count as what the screen shows.
        Before{"RenderWithoutRepaintThenGrab",
               [](MapRepaintCache& t, MapWindow& f) {
                 t.state().mainMap.cell(5, 0) = 7;
                 t.tileEditor()->hFlipBitButton->click();
                 f.mapView->grab();
               }},
        Before{"PaletteSwap",
               [](MapRepaintCache& t, MapWindow&) { t.editorApp().palettes->swapPalettes(); }},
        Before{"FormatChange",
               [](MapRepaintCache& t, MapWindow&) { t.editorApp().tileFiles->setFormat(1); }},
        Before{"SizeKeys",
               [](MapRepaintCache&, MapWindow& f) {
                 QTest::keyClick(&f, Qt::Key_Left);
                 QTest::keyClick(&f, Qt::Key_Up);
               }},
        Before{"ScaleTwoToOne", [](MapRepaintCache&, MapWindow& f) { f.setViewScale(1); }},
        Before{"ScaleFourToOne", [](MapRepaintCache&, MapWindow& f) { f.setViewScale(2); }},
        Before{"ScaleTwoToOneAndBack",
               [](MapRepaintCache&, MapWindow& f) {
                 f.setViewScale(1);
                 screenImage(f.mapView);
                 f.setViewScale(0);
               }},
        // The scale changes while a repaint is still pending.
        Before{"ScaleChangeBeforeThePaint",
               [](MapRepaintCache&, MapWindow& f) {
                 f.setViewScale(1);
                 f.repaintAll();
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Stamping a block repaints every cell of the block, each in its own colours.
TEST_F(MapRepaintCache, ABlockStampRepaintsTheWholeBlock) {
  EditorState& s = state();
  mapWindow().setViewScale(1);
  screenImage(view());
  s.mapBlock = BlockSize{3, 2};
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) s.entryBlock[j][i] = static_cast<MapEntry>(100 + j * 3 + i);
  }
  dragPlace({{4, 4}, {8, 9}});
  expectScreenShowsMap();
}

}  // namespace
}  // namespace quillet::test
