#include "files/commands/CommandSupport.h"

#include "core/EditorState.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {

QString dialogStartDir() {
  return toDialogPath(editor().startDir);
}

void renderViewerSheet() {
  if (windows().tileViewer) windows().tileViewer->renderSheet();
}

void paintTileViewer() {
  if (windows().tileViewer) windows().tileViewer->repaintAll();
}

void paintTileEditor() {
  if (windows().tileEditor) windows().tileEditor->repaintAll();
}

void showViewerCaption() {
  if (windows().tileViewer) windows().tileViewer->showBankCaption();
}

}  // namespace quillet
