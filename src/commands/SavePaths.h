#pragma once
// The save dialog as it asks for the path of a tile file and of a tilemap: by "Save &tile data"
// and "&Save tile&map", and by the questions about unsaved files that have no name yet.
namespace quillet {

class FileDialog;
struct EditorState;

void prepareTileFileSave(FileDialog& dialog, const EditorState& state);
void prepareTilemapSave(FileDialog& dialog, const EditorState& state);

}  // namespace quillet
