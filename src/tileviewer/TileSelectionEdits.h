#pragma once
// The Edit menu's commands on the Tile Viewer's selection (the block at the framed cell): copy
// to the system clipboard (a PNG of the tiles' colours and their raw bytes), paste at the framed
// cell, flip, rotate and clear. Each change is one undo step through the document.
#include <QObject>

class QMenu;

namespace quillet {

class EditorDocument;

class TileSelectionEdits : public QObject {
  Q_OBJECT
 public:
  TileSelectionEdits(EditorDocument& document, QObject* parent = nullptr);

  // Adds the items to `edit`; their keys work in every window of the editor.
  void addItemsTo(QMenu* edit);

  void copyTiles();
  void pasteTiles();
  void flipTilesHorizontally();
  void flipTilesVertically();
  void rotateTiles();
  void clearTiles();
  // The current tile (the last picked) and the framed cell's tile change places in the bank in
  // use, and every map cell that uses one of them is changed to the other, its flips, priority
  // and palette kept, so the map keeps its picture. One step.
  void swapTiles();

 private:
  EditorDocument& document_;
};

// The MIME type of the raw tile bytes on the clipboard.
extern const char* const kTileBytesMimeType;

}  // namespace quillet
