// A write-back repaints only the parts of the Tile Viewer that differ from what the screen last
// showed. After palette swaps, format changes, scrolling or a new tile file the screen must still
// end up showing sheetBuffer at 2:1, as a repaint of the whole window would.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <ostream>

#include "core/EditorState.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/ScreenGrab.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

std::vector<std::uint8_t> patternedBank(int tiles, int seed) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(tiles) * 32);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 37 + seed);
  }
  return bytes;
}

class SheetRepaint : public EditorFixture {
 public:
  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  // Opens another tile file into bank #1 without saving the written one.
  void openSecondFile() {
    script.answer(Answer::No);
    script.chooseFile(makeFile("other.dat", patternedBank(512, 90)));
    app->tileFiles->open(0);
  }

 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    state().banks[0].format = SnesFourBitplane;
    openTileFile(0, makeFile("tiles.dat", patternedBank(512, 11)));
    screenImage(viewer());
  }

  QPoint cellCentre(int c, int r) { return QPoint(16 * c + 8, 16 * r + 8); }

  // The screen shows sheetBuffer at 2:1 everywhere but on the hover frame of viewerCursor.
  void expectScreenShowsSheet() {
    const EditorState& s = state();
    const QImage img = screenImage(viewer());
    ASSERT_EQ(img.size(), QSize(256, 256));
    QRect frame;
    if (s.viewerCursor.col >= 0) {
      frame = QRect(16 * s.viewerCursor.col, 16 * s.viewerCursor.row, 16 * s.viewerBlock.width,
                    16 * s.viewerBlock.height);
    }
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        if (frame.contains(x, y) && !inside.contains(x, y)) continue;
        if (pixelAt(img, x, y) != s.sheetBuffer[(y / 2) * 128 + x / 2] && wrong++ == 0) {
          ADD_FAILURE() << "first stale pixel at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

struct Before {
  const char* name;
  std::function<void(SheetRepaint&)> run;
};
void PrintTo(const Before& b, std::ostream* os) {
  *os << b.name;
}

class SheetRepaintAfter : public SheetRepaint, public ::testing::WithParamInterface<Before> {};

TEST_P(SheetRepaintAfter, AWriteBackLeavesTheScreenShowingTheWholeSheet) {
  EditorState& s = state();
  QTest::mouseClick(viewer(), Qt::LeftButton, Qt::NoModifier, cellCentre(3, 3));
  QTest::mouseClick(viewer(), Qt::RightButton, Qt::NoModifier, cellCentre(4, 4));
  screenImage(viewer());
  GetParam().run(*this);
  s.banks[0].modified = 0;

  for (int i = 0; i < 64; ++i) s.editPixels[i] = static_cast<Color16>(0xF800 + i);
  QTest::mouseClick(viewer(), Qt::RightButton, Qt::NoModifier, cellCentre(6, 2));
  expectScreenShowsSheet();
  script.right = true;
  for (QPoint c : {QPoint(7, 2), QPoint(9, 5), QPoint(15, 15)}) {
    moveHolding(viewer(), cellCentre(c.x(), c.y()), script);
    screenImage(viewer());
  }
  script.right = false;
  expectScreenShowsSheet();
}

INSTANTIATE_TEST_SUITE_P(
    TileViewer, SheetRepaintAfter,
    ::testing::Values(
        Before{"Nothing", [](SheetRepaint&) {}},
        Before{"PaletteSwap", [](SheetRepaint& t) { t.app->palettes->swapPalettes(); }},
        Before{"FormatChange",
               [](SheetRepaint& t) { t.app->tileFiles->setFormat(SnesTwoBitplane); }},
        Before{"ScrollKey", [](SheetRepaint& t) { QTest::keyClick(t.viewer(), Qt::Key_Down); }},
        Before{"AnotherTileFile", [](SheetRepaint& t) { t.openSecondFile(); }},
        // A block write-back changes several cells at once, in two rows.
        Before{"BlockSelection",
               [](SheetRepaint& t) {
                 t.state().viewerBlock = BlockSize{3, 2};
                 QTest::mouseClick(t.viewer(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillet::test
