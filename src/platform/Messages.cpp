#include "platform/Messages.h"

namespace quillet {
namespace {

const char* textOf(Message message) {
  switch (message) {
    case Message::AllocationError:
      return "Error: Could not allocate needed memory.";
    case Message::AllocationFatal:
      return "Fatal Error: Could not allocate needed memory!";
    case Message::TileMemoryError:
      return "Error: Out of memory for Tiles.";
    case Message::TilemapOpenFailed:
      return "Could not Open Tilemap File.";
    case Message::TilemapSaveFailed:
      return "Could not Save Tilemap File.";
    case Message::TilemapSaved:
      return "Tilemap File Saved to '%1'";
    case Message::TileFileOpenFailed:
      return "Could not Open Tile File.";
    case Message::TileFileSaveQuestion:
      return "Save the tiles to '%1'?";
    case Message::TileFileSaveCaption:
      return "Save Tile File...";
    case Message::TileFileSaveFailed:
      return "Could not Save Tile File.";
    case Message::TileFileSaved:
      return "Success: Tile File Saved to '%1'";
    case Message::SaveStateOpenFailed:
      return "Fatal Error: Unable to open *.ZST file.";
    case Message::PaletteLoadFailed:
      return "Could not Load SNES palette file.";
    case Message::PaletteLoaded:
      return "Palette File Loaded";
    case Message::PaletteSaveFailed:
      return "Could not Save SNES palette file.";
    case Message::PaletteSaved:
      return "Palette File Saved";
    case Message::ExportFailed:
      return "Could not export the PNG file.";
    case Message::ExportNoBank:
      return "No tile file is loaded in the bank in use.";
    case Message::ExportNoTiles:
      return "The tile file in use holds no tiles.";
    case Message::UnsavedTileQuestion:
      return "TILE file '%1' not saved.\nSave this file?";
    case Message::UnsavedTileCaption:
      return "Save TILE File...";
    case Message::UnsavedTileSaved:
      return "Success: TILE data successfully saved to '%1'.";
    case Message::UnsavedTileSaveFailed:
      return "Error: Could not save TILE data to '%1'.";
    case Message::UnsavedMapQuestion:
      return "MAP file '%1' not saved.\nSave this file?";
    case Message::UnsavedMapCaption:
      return "Save MAP File...";
    case Message::UnsavedMapSaved:
      return "Success: MAP data successfully saved to '%1'.";
    case Message::UnsavedMapSaveFailed:
      return "Error: Could not save MAP data to '%1'.";
  }
  return "";
}

}  // namespace

QString messageText(Message message, const QString& path) {
  QString text = QString::fromUtf8(textOf(message));
  // A text without %1 is shown as it is.
  const qsizetype at = text.indexOf(QStringLiteral("%1"));
  if (at >= 0) text.replace(at, 2, path);
  return text;
}

void showNotice(Platform& platform, Message message, const QString& path) {
  platform.notice(messageText(message, path));
}

Answer askQuestion(Platform& platform, Message question, Message caption, const QString& path) {
  return platform.question(messageText(question, path), messageText(caption));
}

}  // namespace quillet
