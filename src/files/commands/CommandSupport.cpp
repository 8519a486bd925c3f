#include "files/commands/CommandSupport.h"

#include "core/EditorState.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TMiniForm.h"
#include "tileviewer/TTileForm.h"

namespace quillet {

QString dialogStartDir() {
  return toDialogPath(editor().startDir);
}

void renderViewerSheet() {
  if (windows().tileForm) windows().tileForm->renderSheet();
}

void paintTileViewer() {
  if (windows().tileForm) windows().tileForm->FormPaint();
}

void paintTileEditor() {
  if (windows().miniForm) windows().miniForm->FormPaint();
}

void showViewerCaption() {
  if (windows().tileForm) windows().tileForm->showBankCaption();
}

}  // namespace quillet
