#pragma once
// The one seam between the editor and the desktop: file dialogs, notices, questions, text input,
// the held state of Ctrl and the mouse buttons, and the outer rectangles of windows. The real
// implementation talks to Qt (platform/QtPlatform.h); tests hand the editor a scripted one that
// answers from a script and records every call. Whoever starts the editor makes one and hands it
// to the windows and commands.
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "formats/MapLayout.h"
#include "platform/PictureImportChoices.h"

class QWidget;

namespace quillet {

enum class DialogKind { Open, Save };

// Everything a command sets on the shared open or save dialog before running it.
// `filter` is in the "description|pattern|description|pattern" form the commands use;
// `filterIndex` is the filter selected, counted from 1 (0 also selects the first).
struct FileDialogSettings {
  DialogKind kind = DialogKind::Open;
  QString title;
  QString filter;
  int filterIndex = 1;
  QString initialDir;
  QString defaultExt;
  QString fileName;
};

enum class Answer { Yes, No, Cancel };

// One list of a dialog of choices: its label, its items and the item it starts on.
struct ChoiceList {
  QString label;
  QStringList items;
  int initial = 0;
};

// One line of a dialog of text fields: its label and the text it starts with.
struct TextField {
  QString label;
  QString initial;
};

// The colour dialog of one palette entry, in SNES colour words (red 0-4, green 5-9, blue 10-14).
struct ColourEditRequest {
  int entry = 0;
  std::uint16_t word = 0;
  // The entry is of the built-in VGA palette: OK copies that palette into the loaded one first.
  bool copiesBuiltIn = false;
};

// The dialog of an entry of an NES palette: the 64 colours of the master palette, each with its
// number $00-$3F, the entry's own number marked.
struct NesColourRequest {
  int entry = 0;   // 0-15 of the palette in use
  int number = 0;  // its colour number now, 0x00-0x3F
  std::array<Color16, 64> colours{};
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Runs a file dialog; the chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> runFileDialog(const FileDialogSettings& settings) = 0;
  // A plain message box with one OK button.
  virtual void notice(const QString& text) = 0;
  // A question box with a caption and Yes, No and Cancel.
  virtual Answer question(const QString& text, const QString& caption) = 0;
  // A one-line text input with a caption, a prompt and the text it starts with; the text
  // entered, or nothing when the user cancelled.
  virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;
  // A small dialog of one-line text fields with OK and Cancel under `caption`; the texts entered,
  // in the fields' order, or nothing when the user cancelled.
  virtual std::optional<QStringList> askTexts(const QString& caption,
                                              const std::vector<TextField>& fields) = 0;
  // A small dialog of lists with OK and Cancel under `caption`; the item chosen in each list, in
  // their order, or nothing when the user cancelled.
  virtual std::optional<std::vector<int>> askChoices(const QString& caption,
                                                     const std::vector<ChoiceList>& lists) = 0;
  // The dialog of "Map size and layout...", starting at `current`; the layout set by OK, or
  // nothing when the user cancelled.
  virtual std::optional<MapLayout> askMapLayout(const MapLayout& current) = 0;
  // Runs the colour dialog of a palette entry, handing `preview` every word the user sets; the
  // word chosen by OK, or nothing when the user cancelled.
  virtual std::optional<std::uint16_t> editColour(
      const ColourEditRequest& request, const std::function<void(std::uint16_t)>& preview) = 0;
  // The options dialog of the picture import, starting on `initial`; the options set, or nothing
  // when the user cancelled.
  virtual std::optional<PictureImportChoices> askPictureImport(
      const PictureImportChoices& initial) = 0;
  // Runs the dialog of an NES palette entry; the colour number chosen by OK, or nothing when
  // the user cancelled.
  virtual std::optional<int> pickNesColour(const NesColourRequest& request) = 0;
  // Held state at the time of the call, for handlers that read it without a mouse event (a
  // move's held buttons and Ctrl come from its event: platform/HeldInput.h).
  virtual bool ctrlHeld() = 0;
  virtual bool leftButtonHeld() = 0;
  virtual bool rightButtonHeld() = 0;
  // A top-level window's rectangle with its frame, as the window system knows it now: the
  // frame may come some time after the window is shown.
  virtual QRect outerRect(const QWidget& window) = 0;
  // Puts the mouse pointer at screen position `global`.
  virtual void movePointer(QPoint global) = 0;
};

}  // namespace quillet
