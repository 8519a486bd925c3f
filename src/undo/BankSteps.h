#pragma once
// "Write Tiles": a Tile Viewer write-back or block paste (a whole right-button drag) on one
// bank, as the changed tiles' decoded pixels and the changed raw bytes before and after. The
// bytes are those of the bank's window at the file offset the step was made at; after the
// window has moved, they are put back at that offset of the held file.
#include <QList>
#include <array>
#include <functional>
#include <vector>

#include "core/Types.h"
#include "document/EditStep.h"
#include "undo/ChunkChanges.h"

namespace quillet {

class EditorDocument;
struct EditorState;

class WriteTilesStep final : public EditStep {
 public:
  // A write-back into bank b that writes some of `tiles`: `write` changes their pixels and
  // bytes. The step notes the bank as it is now; its first redo runs `write` through the
  // document and keeps only what it changed.
  // `text` names the step in the Edit menu.
  WriteTilesStep(EditorDocument& document, int b, std::vector<int> tiles,
                 std::function<void()> write, const QString& text = QStringLiteral("Write Tiles"));
  bool changesSomething() const override {
    return write_ || !pixels_.changesNothing() || !bytes_.changesNothing();
  }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;
  bool canAbsorb(const EditStep& later) const override;

 private:
  // Keeps what the write-back changed and lets go of the rest of the notes.
  void finish(const EditorState& s);
  // The bank as the step found it: an undo writes only into the same buffers.
  bool sameBank(const EditorState& s) const;
  // The pixels still come from the same decode (format and colours) as when the step was made.
  bool sameDecode(const EditorState& s) const;
  // The bytes put in the held file at the step's offset, the window in use taking its bytes
  // from the file again and the bank decoded anew.
  void applyToHeldFile(EditorState& s, bool after) const;

  EditorDocument& document_;
  int bank_;
  QList<int> shownTiles_;
  // The write-back, until the first redo has made it.
  std::function<void()> write_;
  std::int32_t bankBytes_;
  std::size_t bankOffset_;
  std::size_t fileLength_;
  std::size_t dataSize_;
  std::size_t pixelSize_;
  std::uint8_t format_;
  std::array<Color16, 256> palette_{};

  // Only until finish().
  std::vector<int> tiles_;
  std::vector<Color16> tilePixelsBefore_;
  std::vector<std::uint8_t> bytesBefore_;

  ChunkChanges<Color16> pixels_{64};      // one chunk per tile
  ChunkChanges<std::uint8_t> bytes_{64};  // 64-byte runs of tileData
};

}  // namespace quillet
