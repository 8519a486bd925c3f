/*
 * Computes where two companion windows belong around the main window, moves them there, and
 * records the outer and client rectangles each one then reports. Those records are the baseline
 * for later telling a drag by the user from a frame that arrived late. After follow(), a timer
 * runs check(), which compares the current places with the wanted ones and arranges again until
 * they settle or the count runs out. A companion that is null is skipped throughout.
 */
#include "mapwindow/CompanionArrangement.h"

#include "core/EditorState.h"
#include "platform/Platform.h"

namespace quillet {
namespace {

// Equal rectangles mean no frame is known yet; a window that never gets one keeps framesKnown()
// false, so only the countdown in check() ends the checks.
bool hasFrame(Platform& platform, const QWidget& w) {
  return platform.outerRect(w) != w.geometry();
}

}  // namespace

CompanionArrangement::CompanionArrangement(QWidget& main, const EditorState& state,
                                           Platform& platform)
    : main_(main), state_(state), platform_(platform) {
  checks_.setInterval(kCheckInterval);
  connect(&checks_, &QTimer::timeout, this, &CompanionArrangement::check);
}

void CompanionArrangement::setCompanions(QWidget* viewer, QWidget* editor) {
  viewer_ = viewer;
  editor_ = editor;
}

CompanionArrangement::Places CompanionArrangement::placesNow() const {
  const QRect main = platform_.outerRect(main_);
  Places p;
  // With the main window at x 0 and 800 wide, its last column is 799, so the viewer starts at 801
  // and column 800 stays free.
  p.viewer = QPoint(main.x() + main.width() + 1, main.y());
  if (state_.viewScale >= 1 && viewer_) {
    // At 2:1 and 4:1 the editor goes below the viewer.
    const QRect v = platform_.outerRect(*viewer_);
    p.editor = QPoint(p.viewer.x(), p.viewer.y() + v.height() + 1);
  } else {
    p.editor = QPoint(main.x(), main.y() + main.height() + 1);
  }
  return p;
}

void CompanionArrangement::arrange() {
  const Places p = placesNow();
  if (viewer_) {
    viewer_->move(p.viewer);
    placedViewer_ = {platform_.outerRect(*viewer_), viewer_->geometry()};
  }
  if (editor_) {
    editor_->move(p.editor);
    placedEditor_ = {platform_.outerRect(*editor_), editor_->geometry()};
  }
}

bool CompanionArrangement::placesHold() const {
  const Places p = placesNow();
  return (!viewer_ || platform_.outerRect(*viewer_).topLeft() == p.viewer) &&
         (!editor_ || platform_.outerRect(*editor_).topLeft() == p.editor);
}

bool CompanionArrangement::framesKnown() const {
  return hasFrame(platform_, main_) && (!viewer_ || hasFrame(platform_, *viewer_)) &&
         (!editor_ || hasFrame(platform_, *editor_));
}

// A frame that has just come changes the offset of the client within the outer rectangle; a
// move by the user keeps it.
bool CompanionArrangement::movedByUser(const QWidget* w, const Placed& placed) const {
  // For example, placed with outer (100,100) and client (104,124), the offset is (4,24). A drag to
  // outer (300,100) and client (304,124) keeps it and counts as a move; a frame growing around a
  // still client changes it and does not.
  if (!w) return false;
  const QRect outer = platform_.outerRect(*w);
  const QRect client = w->geometry();
  const QPoint offset = client.topLeft() - outer.topLeft();
  const QPoint placedOffset = placed.client.topLeft() - placed.outer.topLeft();
  return offset == placedOffset && outer.topLeft() != placed.outer.topLeft();
}

bool CompanionArrangement::movedSinceArranged() const {
  return movedByUser(viewer_, placedViewer_) || movedByUser(editor_, placedEditor_);
}

void CompanionArrangement::arrangeUnmoved() {
  const bool keepViewer = movedByUser(viewer_, placedViewer_);
  const bool keepEditor = movedByUser(editor_, placedEditor_);
  // A kept companion's record is not renewed, so it still counts as moved on later calls, until
  // arrange() places it again.
  if (viewer_ && !keepViewer) {
    viewer_->move(placesNow().viewer);
    placedViewer_ = {platform_.outerRect(*viewer_), viewer_->geometry()};
  }
  if (editor_ && !keepEditor) {
    // Below the viewer where the scale puts it there: where the viewer is, moved or not.
    QPoint place = placesNow().editor;
    if (state_.viewScale >= 1 && viewer_) {
      const QRect v = platform_.outerRect(*viewer_);
      place = QPoint(v.x(), v.y() + v.height() + 1);
    }
    editor_->move(place);
    placedEditor_ = {platform_.outerRect(*editor_), editor_->geometry()};
  }
}

void CompanionArrangement::follow() {
  checksLeft_ = kChecks;
  checks_.start();
}

void CompanionArrangement::check() {
  // This test must come before arrange(), which would pull the dragged window back and overwrite
  // the record that shows the move.
  if (movedSinceArranged()) {
    checks_.stop();
    return;
  }
  if (!placesHold()) {
    arrange();
  } else if (framesKnown()) {
    // A check with nothing to do: the frames have come and the arrangement by them stands.
    checks_.stop();
    return;
  }
  if (--checksLeft_ <= 0) checks_.stop();
}

}  // namespace quillet
