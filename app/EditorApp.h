#pragma once
// The editor's start-up sequence: the shared bitmap, the application title, the five windows in
// their order (the main window's creation sets up the state) and their arrangement.
#include <memory>

namespace quillet {

class MapWindow;
class TileViewerWindow;
class TileEditorWindow;
class AboutBox;
class HelpWindow;

class EditorApp {
 public:
  EditorApp();
  ~EditorApp();

  // Creates and arranges the windows and shows the three tool windows. False when the state
  // could not be set up: the main window has then closed and nothing is shown.
  bool start();

  std::unique_ptr<MapWindow> mapWindow;
  std::unique_ptr<TileViewerWindow> tileViewer;
  std::unique_ptr<TileEditorWindow> tileEditor;
  std::unique_ptr<AboutBox> aboutBox;
  std::unique_ptr<HelpWindow> helpWindow;
};

}  // namespace quillet
