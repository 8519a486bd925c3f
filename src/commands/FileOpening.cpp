/*
 * Opens files whose kind is already known or told from their path, by handing each to the command
 * object for that kind. Plans and drops pass through open(), which picks the handler from a table,
 * and so do recent files that need no special choices. The result steers what follows: a failure
 * lets a spare tile file take the bank or drops a recent entry, while running out of memory closes
 * the editor and stops all further opening through open().
 */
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

// A file of one nametable has no layout to choose, and its tiles are those of the first
// pattern table, as "Open NES nametable..." starts its dialog.
std::optional<NametableChoices> singleNametableChoices(const QString& path) {
  const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
  // Only a longer file, or one whose length cannot be had, gets no choices; a file shorter than
  // one nametable still gets them.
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
  // The request holds the path by reference and lives only for this call, so a handler must not
  // keep it.
  const OpenResult r = (this->*openerOf(kind))({kind, path, bank, format, notice, entry});
  if (r == OpenResult::OutOfMemory) {
    // Set before the callback, so that an open() reached from within closeEditor_ is already
    // turned away.
    closed_ = true;
    closeEditor_();
  }
  return r;
}

FileOpening::Opener FileOpening::openerOf(FileKind kind) {
  struct Row {
    FileKind kind;
    Opener open;
  };
  // Several kinds share openPalette, which tells them apart by the kind in the request. The table
  // is constexpr so that the check below can read it while compiling.
  static constexpr Row kOpeners[] = {
      {FileKind::SaveState, &FileOpening::openPalette},
      {FileKind::PaletteFile, &FileOpening::openPalette},
      {FileKind::CgramFile, &FileOpening::openPalette},
      {FileKind::PaintPalette, &FileOpening::openPalette},
      {FileKind::NesPalette, &FileOpening::openNesPalette},
      {FileKind::TileFile, &FileOpening::openTileFile},
      {FileKind::Tilemap, &FileOpening::openTilemap},
      {FileKind::Nametable, &FileOpening::openNametable},
  };
  // The check walks the kind values from 0 to NesPalette, so a kind added after NesPalette is
  // covered only once that bound is moved.
  static_assert(
      [] {
        for (int k = 0; k <= static_cast<int>(FileKind::NesPalette); ++k) {
          bool found = false;
          for (const Row& row : kOpeners) found = found || static_cast<int>(row.kind) == k;
          if (!found) return false;
        }
        return true;
      }(),
      "a kind of file without its opening");
  for (const Row& row : kOpeners) {
    if (row.kind == kind) return row.open;
  }
  return &FileOpening::openTileFile;  // not reached: every kind has its row
}

OpenResult FileOpening::openPalette(const OpenRequest& request) {
  const auto entry = static_cast<std::size_t>(request.entry);
  // A JASC-PAL file shares the extension of the editor's *.pal; its first line tells it.
  if (request.kind == FileKind::PaletteFile) {
    return palettes_.openByName(request.path, request.notice, entry);
  }
  return palettes_.open(request.kind, request.path, request.notice, entry);
}

OpenResult FileOpening::openNesPalette(const OpenRequest& request) {
  return nesScreens_.loadNesPalette(request.path);
}

OpenResult FileOpening::openTileFile(const OpenRequest& request) {
  // The format named, else the one the file was last shown in, else its name's.
  std::optional<TileFormat> format = request.format;
  // The remembered format is looked up only when the caller named none; a format given to openPlan
  // therefore applies to all its tile files, spares included.
  if (!format) format = settings_.tileFormatOf(request.path);
  if (!format) format = tileFormatOfName(toLocalPath(request.path));
  return tileFiles_.open(request.bank, request.path, format);
}

OpenResult FileOpening::openTilemap(const OpenRequest& request) {
  return tilemaps_.open(request.path);
}

OpenResult FileOpening::openNametable(const OpenRequest& request) {
  // As it was opened before, else without a question when it holds one nametable.
  std::optional<NametableChoices> known = settings_.recentNametableOf(request.path);
  // For a file longer than one nametable this stays empty, and openNametable receives no choices.
  if (!known) known = singleNametableChoices(request.path);
  return nesScreens_.openNametable(request.path, known);
}

// The steps run in plan order, and one that fails or is stopped does not keep the later ones from
// running. The iterator over the spares is shared by all steps, so no spare is tried twice.
std::vector<std::string> FileOpening::openPlan(const OpenPlan& plan,
                                               std::optional<TileFormat> format) {
  bool paletteInUse = false;
  auto spare = plan.spareTileFiles.begin();
  for (const OpenStep& step : plan.steps) {
    const QString path = toDialogPath(step.path);
    // A general palette file is narrowed to a kind by its path before it is opened; the tests
    // below still use the kind of the step.
    const FileKind kind = step.kind == FileKind::PaletteFile ? namedPaletteKindOf(path) : step.kind;
    OpenResult r = open(kind, path, step.bank, format, SuccessNotice::Quiet, step.entry);
    // Only a file that could not be read leaves its bank to a spare.
    while (r == OpenResult::Failed && step.kind == FileKind::TileFile &&
           spare != plan.spareTileFiles.end()) {
      // The spare is used up even if it fails too. With spares A, B and C, a failed tile file
      // followed by a failing A and an opening B leaves only C to be returned.
      r = open(step.kind, toDialogPath(*spare++), step.bank, format, SuccessNotice::Quiet);
    }
    // The editor has been told to close, so the remaining steps are dropped and no spare is
    // reported as left out.
    if (r == OpenResult::OutOfMemory) return {};
    // The flag lets only the first palette that opens reach the swap, and the swap is made only if
    // the default palette is still in use.
    if (r == OpenResult::Opened && fileKindRow(step.kind).group == OpenGroup::Palette &&
        plan.usesLoadedPalette && !paletteInUse) {
      paletteInUse = true;
      if (document_.state().usingDefaultPalette()) document_.swapPalettes();
    }
  }
  // The strings are copied, so the result does not depend on the plan, which openDropped passes as
  // a temporary.
  return {spare, plan.spareTileFiles.end()};
}

void FileOpening::openDropped(const std::vector<std::string>& paths, int firstBank) {
  for (const std::string& path : openPlan(planOpening(paths, firstBank))) {
    platform_.notice(QString::fromStdString(leftOutTileFileMessage(path)));
  }
}

void FileOpening::openRecent(const QString& path) {
  const FileKindRow& row = fileKindRow(fileKindOf(toLocalPath(path)));
  OpenResult r = OpenResult::Failed;
  // Remembered nametable choices come before the kind told from the path, so such a file is
  // reopened as a nametable whatever its name suggests.
  if (const std::optional<NametableChoices> choices = settings_.recentNametableOf(path)) {
    r = nesScreens_.openNametable(path, choices);
  } else if (row.asksEntry) {
    r = palettes_.loadCgramAskingEntry(path);
  } else {
    // A row may name another kind to use when no nametable choices are remembered; otherwise its
    // own kind is opened.
    r = open(row.recentWithoutChoicesAs.value_or(row.kind), path, document_.state().curBank);
  }
  // A cancelled question gives Stopped, not Failed, so the entry stays in the list.
  if (r == OpenResult::Failed) {
    settings_.removeRecentFile(path);
  }
}

}  // namespace quillet
