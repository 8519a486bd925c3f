#pragma once
// The editor's start-up sequence: the shared bitmap, the application title, the five windows in
// their order (the main window's creation sets up the state) and their arrangement.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"

namespace quillet {

class MapWindow;
class TileViewerWindow;
class TileEditorWindow;
class AboutBox;
class HelpWindow;
class Settings;
struct OpenPlan;

class EditorApp {
 public:
  // The editor keeps `settings` for the session: the view scale, the grid and palette support
  // it remembers are applied at start, and every window reaches them (SessionSettings.h).
  explicit EditorApp(std::unique_ptr<Settings> settings);
  ~EditorApp();

  // Creates and arranges the windows and shows the three tool windows. False when the state
  // could not be set up: the main window has then closed and nothing is shown.
  bool start();
  // The files of the command line, in the order of their plan; tile files in `format` when one
  // is named.
  void openFiles(const OpenPlan& plan, std::optional<TileFormat> format);

  std::unique_ptr<Settings> settings;

  std::unique_ptr<MapWindow> mapWindow;
  std::unique_ptr<TileViewerWindow> tileViewer;
  std::unique_ptr<TileEditorWindow> tileEditor;
  std::unique_ptr<AboutBox> aboutBox;
  std::unique_ptr<HelpWindow> helpWindow;
};

}  // namespace quillet
