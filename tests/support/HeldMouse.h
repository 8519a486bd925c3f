#pragma once
// Mouse moves with what a test holds: the scripted platform's Ctrl and buttons go into the move
// event, as the window system reports a move while they are held. With nothing held the move is
// QTest's own.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "support/ScriptedPlatform.h"

namespace quillet::test {

inline void moveHolding(QWidget* widget, QPoint pos, const ScriptedPlatform& held) {
  Qt::MouseButtons buttons;
  buttons.setFlag(Qt::LeftButton, held.left);
  buttons.setFlag(Qt::RightButton, held.right);
  const Qt::KeyboardModifiers modifiers = held.ctrl ? Qt::ControlModifier : Qt::NoModifier;
  if (buttons == Qt::NoButton && modifiers == Qt::NoModifier) {
    QTest::mouseMove(widget, pos);
    return;
  }
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                   modifiers);
  QApplication::sendEvent(widget, &move);
}

}  // namespace quillet::test
