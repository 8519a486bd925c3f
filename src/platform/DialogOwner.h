#pragma once
// Where the editor's dialogs open and how wide: over the window they were asked from, with the
// whole title in the window manager's title bar.
class QDialog;
class QWidget;

namespace quillet {

// The window a dialog is asked from: the editor's active window, or its first shown main window
// while none of its windows is active (a file dropped from another program, a start behind
// one). A dialog made with it as its parent opens centred over it.
QWidget* dialogOwner();

// Widens `dialog` so that its title fits its title bar beside the window manager's buttons.
void fitTitle(QDialog& dialog);

}  // namespace quillet
