#pragma once
// The editor's start-up sequence: the application title, the document (which owns the state and
// its history), the five windows in their order (the main window's creation sets up the state), the
// menu's commands and the windows' arrangement. The application owns all of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "platform/FileDialog.h"

namespace quillet {

class AboutBox;
class EditorDocument;
class ExportCommands;
class FileOpening;
class HelpCommands;
class HelpWindow;
class ImportCommands;
class MapWindow;
class PaletteCommands;
class TileEditorWindow;
class TileFileCommands;
class TilemapCommands;
class NesScreenCommands;
class Mode7Commands;
class TileViewerWindow;
class Platform;
class Settings;
struct OpenPlan;

class EditorApp {
 public:
  // The editor keeps `settings` for the session: the view scale, the grid and palette support
  // it remembers are applied at start, what the user changes of them is kept, and every
  // window and command that uses them is handed them. Dialogs, notices, questions and held
  // keys go through `platform` (not owned; it outlives the editor).
  EditorApp(std::unique_ptr<Settings> settings, Platform& platform);
  ~EditorApp();

  // Creates and arranges the windows and shows the three tool windows. False when the state
  // could not be set up: the main window has then closed and nothing is shown.
  bool start();
  // The files of the command line, in the order of their plan; tile files in `format` when one
  // is named. The tile files not opened, since two had opened, are returned.
  std::vector<std::string> openFiles(const OpenPlan& plan, std::optional<TileFormat> format);

  // Destroyed in the reverse order: the commands, then the windows, then the document.
  std::unique_ptr<Settings> settings;
  Platform& platform;
  std::unique_ptr<EditorDocument> document;
  SharedDialogs dialogs;
  std::unique_ptr<MapWindow> mapWindow;
  std::unique_ptr<TileViewerWindow> tileViewer;
  std::unique_ptr<TileEditorWindow> tileEditor;
  std::unique_ptr<AboutBox> aboutBox;
  std::unique_ptr<HelpWindow> helpWindow;
  std::unique_ptr<TilemapCommands> tilemaps;
  std::unique_ptr<NesScreenCommands> nesScreens;
  std::unique_ptr<Mode7Commands> mode7;
  std::unique_ptr<TileFileCommands> tileFiles;
  std::unique_ptr<PaletteCommands> palettes;
  std::unique_ptr<ExportCommands> exports;
  std::unique_ptr<ImportCommands> imports;
  std::unique_ptr<HelpCommands> help;
  std::unique_ptr<FileOpening> opening;
};

}  // namespace quillet
