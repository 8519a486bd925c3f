#pragma once
// Qt keeps settings of its own: the file dialog's history, sidebar and view ("QtProject.conf" in
// the per-user configuration folder), read when a dialog opens and written when it closes. The
// editor keeps no settings file unless the user asks for one, and Qt's are never among them.

namespace quillet {

// Points Qt's per-user settings at a place where no file can exist, so that Qt reads none and
// writes none. Called once before the first dialog; the editor's own settings name their file
// and are not affected.
void keepQtSettingsNowhere();

// Where keepQtSettingsNowhere points them: below /dev/null, which is no folder.
inline constexpr char kQtSettingsNowhere[] = "/dev/null/quillet";

}  // namespace quillet
