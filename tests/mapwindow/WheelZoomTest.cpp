// Ctrl+wheel over the map steps through the scales 1:1, 2:1 and 4:1 around the cell under the
// pointer, the companion windows following only while the user has not moved them; the plain
// wheel still scrolls.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QWheelEvent>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class WheelZoom : public EditorFixture {
 protected:
  void wheel(int delta, Qt::KeyboardModifiers modifiers, QPointF at = QPointF(20, 20)) {
    MapView* view = app->mapWindow->mapView;
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
  }
  int scale() { return state().viewScale; }
};

TEST_F(WheelZoom, CtrlWheelStepsThroughTheScalesAndStopsAtTheEnds) {
  const QSize small = app->mapWindow->mapView->size();
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(app->mapWindow->scale2Action->isChecked() ||
              !app->mapWindow->scale2Action->isCheckable());
  // The view grows with the scale, so the same cells stay visible at twice the size.
  EXPECT_EQ(app->mapWindow->mapView->size(), small * 2);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(scale(), 2);
  wheel(120, Qt::ControlModifier);  // 4:1 is the largest
  EXPECT_EQ(scale(), 2);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(scale(), 1);
  // Half notches of a fine wheel add up to one.
  wheel(-60, Qt::ControlModifier);
  // Half a notch alone must not change the scale; the second -60 completes -120.
  EXPECT_EQ(scale(), 1);
  wheel(-60, Qt::ControlModifier);
  EXPECT_EQ(scale(), 0);
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(app->mapWindow->mapView->size(), small);
}

TEST_F(WheelZoom, ThePlainWheelScrollsAndKeepsTheScale) {
  openTilemap(makeFile("big.map", std::vector<std::uint8_t>(2 * 64 * 64)));
  // A map opens at 32 x 30 whatever its file length, so it is enlarged here to give the wheel rows
  // to scroll to.
  app->document->resizeMap(64, 64);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(scale(), 0);
  EXPECT_GT(state().mapScroll.row, 0);
}

TEST_F(WheelZoom, TheCellUnderThePointerStaysUnderIt) {
  MapView* view = app->mapWindow->mapView;
  // A 64 x 64 map scrolls: the cell stays under the still pointer.
  openTilemap(makeFile("big.map", std::vector<std::uint8_t>(2 * 64 * 64)));
  app->document->resizeMap(64, 64);
  app->document->scrollMap({10, 20});
  // View (100, 60) at 1:1 is cell (10 + 12, 20 + 7); at 2:1 that view position shows view cell
  // (6, 3), so the map scrolls to (16, 24); at 4:1 view cell (3, 1) of it: (19, 26).
  wheel(120, Qt::ControlModifier, QPointF(100, 60));
  EXPECT_EQ(state().mapScroll.col, 16);
  EXPECT_EQ(state().mapScroll.row, 24);
  wheel(120, Qt::ControlModifier, QPointF(100, 60));
  EXPECT_EQ(state().mapScroll.col, 19);
  EXPECT_EQ(state().mapScroll.row, 26);
  EXPECT_TRUE(script.pointerMoves.empty());
  // And back: view (40, 24) at 4:1 is cell (19 + 1, 26 + 0), which at 2:1 needs first cell
  // (18, 25).
  wheel(-120, Qt::ControlModifier, QPointF(40, 24));
  EXPECT_EQ(state().mapScroll.col, 18);
  EXPECT_EQ(state().mapScroll.row, 25);

  // A map the view holds whole cannot scroll: the pointer moves with its cell, to the same
  // pixel of the cell. View (84, 85) at 1:1 is cell (10, 10), its pixel (4, 5); at 2:1 that
  // pixel lies at view (168, 170).
  openTilemap(makeFile("small.map", std::vector<std::uint8_t>(1920)));
  app->mapWindow->setViewScale(0);
  script.pointerMoves.clear();
  wheel(120, Qt::ControlModifier, QPointF(84, 85));
  ASSERT_EQ(state().viewScale, 1);
  ASSERT_EQ(script.pointerMoves.size(), 1u);
  EXPECT_EQ(script.pointerMoves[0], view->mapToGlobal(QPoint(168, 170)));
  // The pointer's cell at a scale where it already lies under the pointer: no move. View
  // (0, 0) is cell (0, 0) at every scale.
  wheel(-120, Qt::ControlModifier, QPointF(0, 0));
  EXPECT_EQ(script.pointerMoves.size(), 1u);
}

TEST_F(WheelZoom, TheCompanionsFollowOnlyWhereTheEditorPutThem) {
  MapWindow& f = *app->mapWindow;
  TileViewerWindow& viewer = *app->tileViewer;
  TileEditorWindow& tileEditor = *app->tileEditor;
  const auto besideMain = [&] {
    const QRect main = f.frameGeometry();
    return QPoint(main.x() + main.width() + 1, main.y());
  };
  // Untouched, both follow the main window as it grows: at 2:1 the editor goes below the viewer.
  wheel(120, Qt::ControlModifier);
  ASSERT_EQ(scale(), 1);
  EXPECT_EQ(viewer.frameGeometry().topLeft(), besideMain());
  const QRect v = viewer.frameGeometry();
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(v.x(), v.bottom() + 2));

  // The user moves the viewer: it stays at 4:1, the editor still follows, below the viewer.
  viewer.move(viewer.pos() + QPoint(40, 300));
  const QPoint moved = viewer.frameGeometry().topLeft();
  wheel(120, Qt::ControlModifier);
  ASSERT_EQ(scale(), 2);
  EXPECT_EQ(viewer.frameGeometry().topLeft(), moved);
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(moved.x(), moved.y() + v.height() + 1));

  // The editor moved too: back at 1:1 both stay.
  tileEditor.move(tileEditor.pos() + QPoint(-25, 15));
  const QPoint editorMoved = tileEditor.frameGeometry().topLeft();
  wheel(-240, Qt::ControlModifier);
  ASSERT_EQ(scale(), 0);
  EXPECT_EQ(viewer.frameGeometry().topLeft(), moved);
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), editorMoved);

  // A scale item puts both back; from there they follow the wheel again.
  f.scale1Action->trigger();
  EXPECT_EQ(viewer.frameGeometry().topLeft(), besideMain());
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(viewer.frameGeometry().topLeft(), besideMain());

  // A map larger than the view brings the scroll bars, which widen the main window: a moved
  // viewer stays there too.
  viewer.move(viewer.pos() + QPoint(0, 200));
  const QPoint movedAgain = viewer.frameGeometry().topLeft();
  const QRect before = f.frameGeometry();
  openTilemap(makeFile("big.map", std::vector<std::uint8_t>(2 * 64 * 64)));
  app->document->resizeMap(64, 64);
  ASSERT_GT(f.frameGeometry().width(), before.width());
  EXPECT_EQ(viewer.frameGeometry().topLeft(), movedAgain);
}

}  // namespace
}  // namespace quillet::test
