#pragma once
// The five windows of the editor, as the handlers reach each other. Each window registers
// itself here when it is created and unregisters when it is destroyed.

namespace quillet {

class MapWindow;
class TileViewerWindow;
class TileEditorWindow;
class AboutBox;
class HelpWindow;

struct EditorWindows {
  MapWindow* mapWindow = nullptr;
  TileViewerWindow* tileViewer = nullptr;
  TileEditorWindow* tileEditor = nullptr;
  AboutBox* aboutBox = nullptr;
  HelpWindow* helpWindow = nullptr;
};

EditorWindows& windows();

}  // namespace quillet
