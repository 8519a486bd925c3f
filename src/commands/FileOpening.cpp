#include "commands/FileOpening.h"

#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/NesScreenCommands.h"
#include "commands/PaletteCommands.h"
#include "commands/TileFileCommands.h"
#include "commands/TilemapCommands.h"
#include "document/EditorDocument.h"
#include "formats/FileKind.h"
#include "formats/NesNametable.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

bool isPalette(FileKind kind) {
  return kind == FileKind::PaletteFile || kind == FileKind::SaveState ||
         kind == FileKind::CgramFile || kind == FileKind::PaintPalette ||
         kind == FileKind::NesPalette;
}

// A file of one nametable has no layout to choose, and its tiles are those of the first
// pattern table, as "Open NES nametable..." starts its dialog.
std::optional<NametableChoices> singleNametableChoices(const QString& path) {
  const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
  if (!length || *length > kNametableBytes) return std::nullopt;
  return NametableChoices{1, NametableLayout::SideBySide, PatternTable::Low};
}

}  // namespace

FileOpening::FileOpening(EditorDocument& document, Platform& platform, Settings& settings,
                         TilemapCommands& tilemaps, TileFileCommands& tileFiles,
                         PaletteCommands& palettes, NesScreenCommands& nesScreens,
                         std::function<void()> closeEditor)
    : document_(document),
      platform_(platform),
      settings_(settings),
      tilemaps_(tilemaps),
      tileFiles_(tileFiles),
      palettes_(palettes),
      nesScreens_(nesScreens),
      closeEditor_(std::move(closeEditor)) {}

OpenResult FileOpening::open(FileKind kind, const QString& path, int bank,
                             std::optional<TileFormat> format, SuccessNotice notice, int entry) {
  // A failed allocation has closed the editor; nothing may open into the freed state.
  if (closed_) return OpenResult::OutOfMemory;
  OpenResult r = OpenResult::Failed;
  switch (kind) {
    case FileKind::SaveState:
    case FileKind::PaletteFile:
    case FileKind::CgramFile:
    case FileKind::PaintPalette:
      // A JASC-PAL file shares the extension of the editor's *.pal; its first line tells it.
      r = kind == FileKind::PaletteFile
              ? palettes_.openByName(path, notice, static_cast<std::size_t>(entry))
              : palettes_.open(kind, path, notice, static_cast<std::size_t>(entry));
      break;
    case FileKind::NesPalette:
      r = nesScreens_.loadNesPalette(path);
      break;
    case FileKind::TileFile:
      // The format named, else the one the file was last shown in, else its name's.
      if (!format) format = settings_.tileFormatOf(path);
      if (!format) format = tileFormatOfName(toLocalPath(path));
      r = tileFiles_.open(bank, path, format);
      break;
    case FileKind::Tilemap:
      r = tilemaps_.open(path);
      break;
    case FileKind::Nametable: {
      // As it was opened before, else without a question when it holds one nametable.
      std::optional<NametableChoices> known = settings_.recentNametableOf(path);
      if (!known) known = singleNametableChoices(path);
      r = nesScreens_.openNametable(path, known);
      break;
    }
  }
  if (r == OpenResult::OutOfMemory) {
    closed_ = true;
    closeEditor_();
  }
  return r;
}

std::vector<std::string> FileOpening::openPlan(const OpenPlan& plan,
                                               std::optional<TileFormat> format) {
  bool paletteInUse = false;
  auto spare = plan.spareTileFiles.begin();
  for (const OpenStep& step : plan.steps) {
    const QString path = toDialogPath(step.path);
    const FileKind kind = step.kind == FileKind::PaletteFile ? namedPaletteKindOf(path) : step.kind;
    OpenResult r = open(kind, path, step.bank, format, SuccessNotice::Quiet, step.entry);
    // Only a file that could not be read leaves its bank to a spare.
    while (r == OpenResult::Failed && step.kind == FileKind::TileFile &&
           spare != plan.spareTileFiles.end()) {
      r = open(step.kind, toDialogPath(*spare++), step.bank, format, SuccessNotice::Quiet);
    }
    if (r == OpenResult::OutOfMemory) return {};
    if (r == OpenResult::Opened && isPalette(step.kind) && plan.usesLoadedPalette &&
        !paletteInUse) {
      paletteInUse = true;
      if (document_.state().usingDefaultPalette()) document_.swapPalettes();
    }
  }
  return {spare, plan.spareTileFiles.end()};
}

void FileOpening::openDropped(const std::vector<std::string>& paths, int firstBank) {
  for (const std::string& path : openPlan(planOpening(paths, firstBank))) {
    platform_.notice(QString::fromStdString(leftOutTileFileMessage(path)));
  }
}

void FileOpening::openRecent(const QString& path) {
  const FileKind kind = fileKindOf(toLocalPath(path));
  OpenResult r = OpenResult::Failed;
  if (const std::optional<NametableChoices> choices = settings_.recentNametableOf(path)) {
    r = nesScreens_.openNametable(path, choices);
  } else if (kind == FileKind::CgramFile) {
    // CGRAM words go where the user says, as from the menu.
    r = palettes_.loadCgramAskingEntry(path);
  } else {
    // A *.nam listed without a nametable's choices was last opened as a tile file.
    r = open(kind == FileKind::Nametable ? FileKind::TileFile : kind, path,
             document_.state().curBank);
  }
  if (r == OpenResult::Failed) {
    settings_.removeRecentFile(path);
  }
}

}  // namespace quillet
