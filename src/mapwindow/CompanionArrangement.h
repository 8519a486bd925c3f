#pragma once
// The Tile Viewer and the Tile Editor beside the main window: the viewer one pixel to the right
// of the main window's outer rectangle, the editor one pixel below it at 1:1 and one pixel below
// the viewer at 2:1 and 4:1.
//
// An X11 window manager puts its frames around new windows some time after they are shown, in
// any order, and Qt announces a frame by no event of its own (a window moved before its frame
// came keeps its client where it was and gets the frame around it). So for a short while after
// start-up the places are checked again and the companions re-arranged until every frame is known.
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace quillet {

class Platform;
struct EditorState;

class CompanionArrangement : public QObject {
 public:
  // The outer rectangles come from `platform`.
  CompanionArrangement(QWidget& main, const EditorState& state, Platform& platform);

  void setCompanions(QWidget* viewer, QWidget* editor);
  // Moves the companions to their places for the current scale, by the outer rectangles the
  // window system knows now.
  void arrange();
  // The same for what only the editor asks, not the scale items (a zoom by the wheel, the scroll
  // bars, the Tile Viewer's size): a companion that still sits where it was last placed goes to
  // its new place, one the user has moved stays where the user put it. An editor that goes below
  // the viewer goes below it where it is.
  void arrangeUnmoved();
  // Starts the checks after the windows were shown: every kCheckInterval for at most
  // kChecks times, arranging again while frames arrive. They stop once every frame is known and
  // the places hold, and as soon as the user has moved a companion, which then stays put.
  void follow();
  bool following() const { return checks_.isActive(); }

  static constexpr int kCheckInterval = 50;  // milliseconds
  static constexpr int kChecks = 40;

 private:
  // Where a companion was left by the last arrangement.
  struct Placed {
    QRect outer;
    QRect client;
  };
  struct Places {
    QPoint viewer;
    QPoint editor;
  };
  Places placesNow() const;
  bool placesHold() const;
  bool framesKnown() const;
  bool movedSinceArranged() const;
  // Whether the user has moved `w` since it was placed at `placed`.
  bool movedByUser(const QWidget* w, const Placed& placed) const;
  void check();

  QWidget& main_;
  const EditorState& state_;
  Platform& platform_;
  QPointer<QWidget> viewer_;
  QPointer<QWidget> editor_;
  Placed placedViewer_;
  Placed placedEditor_;
  QTimer checks_;
  int checksLeft_ = 0;
};

}  // namespace quillet
