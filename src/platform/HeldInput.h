#pragma once
// What is held while the mouse moves: Ctrl and the left and right buttons. A handler takes it
// from the mouse event it answers; where a handler reads it at some moment without an event, it
// asks the platform seam.
#include <QMouseEvent>

#include "platform/Platform.h"

namespace quillet {

struct HeldInput {
  bool ctrl = false;
  bool left = false;
  bool right = false;
};

inline HeldInput heldInputOf(const QMouseEvent& event) {
  return {event.modifiers().testFlag(Qt::ControlModifier), event.buttons().testFlag(Qt::LeftButton),
          event.buttons().testFlag(Qt::RightButton)};
}

inline HeldInput heldNow(Platform& platform) {
  return {platform.ctrlHeld(), platform.leftButtonHeld(), platform.rightButtonHeld()};
}

}  // namespace quillet
