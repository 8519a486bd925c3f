/*
 * Sizes and centres widgets by their outer frame instead of their client area.
 */
#include "help/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillet {

void setOuterSize(QWidget* w, QSize outer) {
  const QSize frame = w->frameGeometry().size() - w->geometry().size();
  w->resize(outer - frame);
}

void placeAtScreenCentre(QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = w->frameGeometry().size();
  // The screen's own origin counts: a window 300 wide on a screen 1000 wide starting at x = 1920
  // goes to 2270.
  w->move(area.x() + (area.width() - outer.width()) / 2,
          area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace quillet
