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

}  // namespace quillet
