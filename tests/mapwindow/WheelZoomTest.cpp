// Ctrl+wheel over the map steps through the scales 1:1, 2:1 and 4:1 as the scale items do; the
// plain wheel still scrolls.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QWheelEvent>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

// Sends synthetic wheel events straight to the map view and reads the resulting scale, view size
// and scroll position from the editor's state. Scales are stored as 0, 1 and 2, for 1:1, 2:1 and
// 4:1.
class WheelZoom : public EditorFixture {
 protected:
  // Only the vertical angle delta is set; 120 is one notch, and a positive value zooms in when
  // Ctrl is held.
  void wheel(int delta, Qt::KeyboardModifiers modifiers) {
    MapView* view = app->mapWindow->mapView;
    const QPointF at(20, 20);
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

}  // namespace
}  // namespace quillet::test
