/*
 * Sizes and centres a window by its outer rectangle. The frame's size is the difference between
 * frame and client geometry, so a timer repeats both steps once that difference stops being zero.
 */
#include "help/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace quillet {

void setOuterSize(QWidget* w, QSize outer) {
  // With outer 386x440 and a frame adding 8x30, the client becomes 378x410.
  const QSize frame = w->frameGeometry().size() - w->geometry().size();
  w->resize(outer - frame);
}

void placeAtScreenCentre(QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = w->frameGeometry().size();
  w->move(area.x() + (area.width() - outer.width()) / 2,
          area.y() + (area.height() - outer.height()) / 2);
}

void holdOuterSizeWhileFramed(QWidget* w, QSize outer) {
  // As a child of `w`, the timer dies with it, so the callback cannot outlive the window.
  auto* timer = new QTimer(w);
  timer->setInterval(kFrameCheckInterval);
  QObject::connect(timer, &QTimer::timeout, w,
                   [w, timer, outer, left = kFrameChecks, sized = w->size()]() mutable {
                     const bool framed = w->frameGeometry().size() != w->size();
                     const bool done = framed && w->frameGeometry().size() == outer;
                     // A size the window did not get from here is the user's.
                     if (done || w->size() != sized || --left <= 0) {
                       timer->stop();
                       timer->deleteLater();
                       return;
                     }
                     if (!framed) return;
                     setOuterSize(w, outer);
                     // Without this update the next check would take our own resize for the user's
                     // and stop.
                     sized = w->size();
                     placeAtScreenCentre(w);
                   });
  timer->start();
}

}  // namespace quillet
