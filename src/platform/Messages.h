#pragma once
// Every message and question text the editor shows, each once, and the functions that show them
// through the platform seam. A text with a file name takes it in place of %1.
#include <QString>

#include "platform/Platform.h"

namespace quillet {

enum class Message {
  AllocationError,
  AllocationFatal,
  TileMemoryError,
  TilemapOpenFailed,
  TilemapSaveFailed,
  TilemapSaved,  // %1: the path
  TileFileOpenFailed,
  TileFileSaveQuestion,  // %1: the path
  TileFileSaveCaption,
  TileFileSaveFailed,
  TileFileSaved,  // %1: the path
  SaveStateOpenFailed,
  PaletteLoadFailed,
  PaletteLoaded,
  PaletteSaveFailed,
  PaletteSaved,
  ExportFailed,
  ExportNoBank,
  ExportNoTiles,
  UnsavedTileQuestion,  // %1: the path
  UnsavedTileCaption,
  UnsavedTileSaved,       // %1: the path
  UnsavedTileSaveFailed,  // %1: the path
  UnsavedMapQuestion,     // %1: the path
  UnsavedMapCaption,
  UnsavedMapSaved,       // %1: the path
  UnsavedMapSaveFailed,  // %1: the path
};

// The text of `message`, with `path` in place of %1 where it has one.
QString messageText(Message message, const QString& path = {});

// A notice with one OK button.
void showNotice(Platform& platform, Message message, const QString& path = {});
// A question with Yes, No and Cancel under `caption`.
Answer askQuestion(Platform& platform, Message question, Message caption, const QString& path = {});

}  // namespace quillet
