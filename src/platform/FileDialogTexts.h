#pragma once
// The catalogue's texts of the commands' file dialogs: each dialog's title, filter, the filter line
// it starts on, default extension and the kind of folder it opens in. Filters are
// "description|patterns|..." pairs (platform/FilterString.h turns them into Qt's).
#include "platform/Settings.h"

namespace quillet {

enum class FileDialogText {
  OpenTilemap,
  SaveTilemap,
  SaveTilemapAs,
  OpenTileFile,
  SaveTileFile,
  OpenSaveState,
  OpenPalFile,
  SavePalFile,
  OpenCgram,
  SaveCgram,
  OpenPaintPalette,  // the filter comes from the paint palettes' rows (formats/PaintPalettes.h)
  SavePaintPalette,  // the same
  OpenNametable,
  SaveNametableAs,
  OpenNesPalette,
  OpenNesMasterPalette,
  SaveNesPalette,
  OpenMode7Image,
  ImportTileSheet,
  ImportPicture,
  ImportPriorityPicture,
  ImportNextPicture,
  SaveFurtherMap,  // %1: the name of the picture whose map it saves
  LoadPngPalette,
  ExportMap,
  ExportTileSheet,
};

struct FileDialogTexts {
  const char* title;
  const char* filter;  // nullptr where the caller builds it
  int filterIndex;
  const char* defaultExt;  // nullptr: the dialog keeps the one it was last given
  DialogFolder folder;
};

const FileDialogTexts& fileDialogTexts(FileDialogText dialog);

}  // namespace quillet
