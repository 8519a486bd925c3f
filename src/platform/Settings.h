#pragma once
// What the editor remembers between sessions, only while Option > "Remember settings between
// sessions" is on (off until the user turns it on): the recent files, the view scale, the grid,
// palette support, the folder each kind of file dialog last used and the format each tile file
// was last shown in. While it is off nothing is read or written: the recent files live for the
// session, the editor starts as without settings and every dialog opens in the working
// directory at start. Turning it on writes the file; turning it off removes it (and the
// editor's folder when that is left empty). A file found at start is read only when it says the
// option is on. Kept with QSettings in an INI file in the per-user configuration folder. A file
// that cannot be read or written never stops the editor: the values then live in memory for the
// session, trouble() says why, and a value out of range is ignored as if it were not there. The
// shading of unused tiles is kept as the grid is.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/Types.h"
#include "formats/MapLayout.h"
#include "formats/RecentFiles.h"
#include "platform/PictureImportChoices.h"

class QSettings;

namespace quillet {

// The folders the file dialogs remember, one per kind of file; Picture for the PNG export and
// import.
enum class DialogFolder { Tilemap, TileFile, PaletteFile, SaveState, Picture };
constexpr int kDialogFolderCount = 5;

// Why the settings are not kept in their file this session.
enum class SettingsTrouble {
  None,
  NoFolder,     // the system names no per-user configuration folder
  NotAFile,     // a folder, a pipe, a device or a dangling link stands at the file's place
  TooLarge,     // larger than any settings file gets
  NotText,      // bytes that QSettings never writes
  Unreadable,   // the file could not be opened for reading
  Unparsable,   // QSettings could not make sense of it
  ReadOnly,     // read, but the user may not write it
  WriteFailed,  // a write during the session failed
};

class Settings {
 public:
  // The per-user file: "Quillet/quillet.ini" in QStandardPaths' generic configuration folder;
  // empty when the system names no such folder.
  static QString userFileName();
  // What the editor starts with: the per-user file, or for --no-settings (or without a
  // configuration folder) settings in memory only.
  static std::unique_ptr<Settings> forSession(bool noSettings);

  // The settings kept in `fileName`, read now. Nothing is read from a file that is no regular
  // file, is larger than any settings file gets, is no UTF-8 text, or that QSettings cannot
  // parse; such a file is also never written. A file without write permission is read but not
  // written. An empty name keeps the settings in memory.
  explicit Settings(const QString& fileName);
  // For --no-settings: starts with nothing remembered, reads nothing and writes nothing.
  static std::unique_ptr<Settings> inMemoryOnly();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // False when the values stay in memory: the option off, --no-settings, a file that could not
  // be read, a read-only one, or after a write failed.
  bool persists() const { return store_ != nullptr; }
  // Why the values stay in memory although a file was asked for; None for --no-settings.
  SettingsTrouble trouble() const { return trouble_; }
  // The file asked for (empty for --no-settings and without a configuration folder).
  const QString& fileName() const { return fileName_; }
  // Called once when a write fails during the session and the values go on in memory only.
  void setWriteFailedHandler(std::function<void()> handler) { writeFailed_ = std::move(handler); }

  // Option > "Remember settings between sessions". Turning it on writes the file with the
  // option and the recent files; turning it off forgets the view, the folders and the formats
  // and removes the file. While it is off nothing is taken or kept but the session's recent
  // files.
  bool remembers() const { return remembers_; }
  void setRemembers(bool on);

  // Nothing when the value was never kept or the option is off (the editor's start value
  // stands). The setters keep nothing while the option is off.
  // The view scale as the editor's state holds it: 0 for 1:1, 1 for 2:1, 2 for 4:1.
  std::optional<int> viewScale() const { return remembers_ ? viewScale_ : std::nullopt; }
  void setViewScale(int scale);  // ignored out of 0 to 2
  std::optional<bool> showGrid() const { return remembers_ ? showGrid_ : std::nullopt; }
  void setShowGrid(bool on);
  std::optional<bool> paletteSupport() const { return remembers_ ? paletteSupport_ : std::nullopt; }
  void setPaletteSupport(bool on);
  std::optional<bool> standardKeys() const { return remembers_ ? standardKeys_ : std::nullopt; }
  void setStandardKeys(bool on);
  std::optional<bool> showUnusedTiles() const {
    return remembers_ ? showUnusedTiles_ : std::nullopt;
  }
  void setShowUnusedTiles(bool on);
  std::optional<bool> pointerReadout() const { return remembers_ ? pointerReadout_ : std::nullopt; }
  void setPointerReadout(bool on);
  // View > "Tile Viewer in the current palette".
  std::optional<bool> viewerInCurrentPalette() const {
    return remembers_ ? viewerInCurrentPalette_ : std::nullopt;
  }
  void setViewerInCurrentPalette(bool on);
  // Option > "Drawing tool as the pointer".
  std::optional<bool> toolPointer() const { return remembers_ ? toolPointer_ : std::nullopt; }
  void setToolPointer(bool on);
  // Help > "Wrap help text to the window".
  std::optional<bool> wrapHelpText() const { return remembers_ ? wrapHelpText_ : std::nullopt; }
  void setWrapHelpText(bool on);

  // The options last set in the picture import's dialog.
  std::optional<PictureImportChoices> pictureImport() const {
    return remembers_ ? pictureImport_ : std::nullopt;
  }
  void setPictureImport(const PictureImportChoices& choices);

  // Where a file dialog of `kind` starts: with the option on, the folder last used for it while
  // that still is a folder; otherwise `fallback` (the working directory at start).
  QString dialogFolder(DialogFolder kind, const QString& fallback) const;
  // A file was chosen (opened or saved) in a dialog of `kind`: its folder is remembered.
  void rememberFolderOf(DialogFolder kind, const QString& chosenFile);

  // The format `tileFile` was last shown in; tile files are told apart by their absolute
  // canonical path, so that two names of one file share it. The most recent kRememberedFormats
  // files are kept. Nothing while the option is off.
  static constexpr std::size_t kRememberedFormats = 64;
  std::optional<TileFormat> tileFormatOf(const QString& tileFile) const;
  void rememberTileFormat(const QString& tileFile, TileFormat format);
  // The layout ("Map size and layout...") `mapFile` was last read in, kept as the formats are.
  std::optional<MapLayout> mapLayoutOf(const QString& mapFile) const;
  void rememberMapLayout(const QString& mapFile, const MapLayout& layout);

  // File > "Recent files": opened (or saved under a new name) goes to the top, a failed open
  // of a listed file takes it off.
  const RecentFiles& recentFiles() const { return recent_; }
  void addRecentFile(const QString& path);
  void removeRecentFile(const QString& path);
  // A nametable file opened or saved: it reopens from the list as a nametable with `choices`.
  void addRecentNametable(const QString& path, const NametableChoices& choices);
  std::optional<NametableChoices> recentNametableOf(const QString& path) const;

 private:
  Settings() = default;
  void readAll();
  // Writes the changed key(s) through `write` and syncs; a failure ends writing for the session.
  template <typename Write>
  void store(Write write);
  void storeRecentFiles();
  void writeRecentFiles(QSettings& s) const;

  QString fileName_;
  // The file, open only while the option is on and the file may be written.
  std::unique_ptr<QSettings> store_;
  bool mayWrite_ = false;  // the file may be written this session (when the option is on)
  SettingsTrouble trouble_ = SettingsTrouble::None;
  std::function<void()> writeFailed_;
  bool remembers_ = false;
  std::optional<int> viewScale_;
  std::optional<bool> showGrid_;
  std::optional<bool> paletteSupport_;
  std::optional<bool> standardKeys_;
  std::optional<bool> showUnusedTiles_;
  std::optional<bool> pointerReadout_;
  std::optional<bool> viewerInCurrentPalette_;
  std::optional<bool> toolPointer_;
  std::optional<bool> wrapHelpText_;
  std::optional<PictureImportChoices> pictureImport_;
  QString folders_[kDialogFolderCount];
  std::vector<std::pair<QString, TileFormat>> formats_;  // most recent first
  std::vector<std::pair<QString, MapLayout>> layouts_;   // most recent first
  RecentFiles recent_;
};

}  // namespace quillet
