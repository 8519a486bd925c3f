// Opening files by their kind rather than through a dialog: the files of the command line and
// of a drop, in the order of their plan, and File > "Recent files".
#include <QAction>
#include <QMenu>

#include "CommandLine.h"
#include "core/EditorState.h"
#include "files/FileKind.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

bool isPalette(FileKind kind) {
  return kind == FileKind::PaletteFile || kind == FileKind::SaveState;
}

// A menu item's caption shows '&' as it is.
QString menuText(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

OpenResult MapWindow::openPath(FileKind kind, const QString& path, int bank,
                               std::optional<TileFormat> format) {
  switch (kind) {
    case FileKind::SaveState:
      return loadZstPalettePath(path);
    case FileKind::PaletteFile:
      return loadPalFilePath(path);
    case FileKind::TileFile:
      return openTileFilePath(bank, path, format);
    case FileKind::Tilemap:
      break;
  }
  return openTilemapPath(path);
}

void MapWindow::openPlan(const OpenPlan& plan, std::optional<TileFormat> format) {
  bool paletteInUse = false;
  for (const OpenStep& step : plan.steps) {
    // A failed allocation closes the editor; nothing may be opened into the freed state.
    if (shutDown_) return;
    const OpenResult r = openPath(step.kind, toDialogPath(step.path), step.bank, format);
    // Naming a palette asks to see it: the loaded palette comes into use once, before the tile
    // files of the plan are decoded.
    if (r == OpenResult::Opened && isPalette(step.kind) && plan.usesLoadedPalette &&
        !paletteInUse) {
      paletteInUse = true;
      if (editor().usingDefaultPalette()) swapPalettes();
    }
  }
}

void MapWindow::openDroppedFiles(const std::vector<std::string>& paths, int firstBank) {
  const OpenPlan plan = planOpening(paths, firstBank);
  for (const std::string& path : plan.leftOut) {
    platform().notice(QString::fromStdString(leftOutTileFileMessage(path)));
  }
  openPlan(plan);
}

void MapWindow::openRecentFile(const QString& path) {
  const FileKind kind = fileKindOf(toLocalPath(path));
  // A tile file goes into the bank in use, as the Tile Viewer shows it.
  if (openPath(kind, path, editor().curBank) == OpenResult::Failed) {
    settings().removeRecentFile(path);
  }
}

void MapWindow::fillRecentFilesMenu() {
  recentFilesMenu->clear();
  const std::vector<std::string>& paths = settings().recentFiles().paths();
  recentFilesMenu->setEnabled(!paths.empty());
  int number = 1;
  for (const std::string& p : paths) {
    const QString path = toDialogPath(p);
    QAction* item = recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(menuText(path)));
    connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
}

}  // namespace quillet
