#pragma once
// Window placement shared by the help window and the About box.
#include <QSize>

class QWidget;

namespace quillet {

// Resizes the client of `w` so that its outer size, frame included, becomes `outer`. The frame
// is known once the window is shown; before that the client takes the whole size.
void setOuterSize(QWidget* w, QSize outer);

// Moves `w` so that its outer rectangle sits in the middle of its screen.
void placeAtScreenCentre(QWidget* w);

// An X11 window manager puts its frame around a window some time after it is shown, and Qt
// announces it by no event. So after `w` is shown its outer size is checked every
// kFrameCheckInterval for kFrameChecks times at most: once the frame is known the client is
// sized so that the outer size becomes `outer`, and the window is centred again. The checks end
// when the size holds with the frame known, or as soon as the user has resized the window.
void holdOuterSizeWhileFramed(QWidget* w, QSize outer);
inline constexpr int kFrameCheckInterval = 50;  // milliseconds
inline constexpr int kFrameChecks = 100;

}  // namespace quillet
