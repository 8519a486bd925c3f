#include "undo/BankSteps.h"

#include <algorithm>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "state/BankCoding.h"
#include "state/TileWindow.h"

namespace quillet {
namespace {

constexpr int kTilePixels = 64;

StepTarget bankTarget(int b) {
  return b == 0 ? StepTarget::Bank0 : StepTarget::Bank1;
}

bool holdsTile(const std::vector<Color16>& pixels, int tile) {
  return tile >= 0 && static_cast<std::size_t>(tile + 1) * kTilePixels <= pixels.size();
}

}  // namespace

WriteTilesStep::WriteTilesStep(EditorDocument& document, int b, std::vector<int> tiles,
                               std::function<void()> write, const QString& text)
    : EditStep(text, bankTarget(b), WriteTilesId),
      document_(document),
      bank_(b),
      shownTiles_(tiles.begin(), tiles.end()),
      write_(std::move(write)),
      bankBytes_(document.state().banks[b].bytes),
      bankOffset_(document.state().banks[b].offset),
      fileLength_(document.state().banks[b].file.size()),
      dataSize_(document.state().banks[b].tileData.size()),
      pixelSize_(document.state().banks[b].pixels.size()),
      format_(document.state().banks[b].format),
      tiles_(std::move(tiles)),
      bytesBefore_(document.state().banks[b].tileData) {
  const EditorState& s = document.state();
  if (s.activePalette) std::copy(s.activePalette, s.activePalette + 256, palette_.begin());
  const std::vector<Color16>& pixels = s.banks[b].pixels;
  tiles_.erase(
      std::remove_if(tiles_.begin(), tiles_.end(), [&](int t) { return !holdsTile(pixels, t); }),
      tiles_.end());
  tilePixelsBefore_.reserve(tiles_.size() * kTilePixels);
  for (int t : tiles_) {
    const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(t) * kTilePixels;
    tilePixelsBefore_.insert(tilePixelsBefore_.end(), first, first + kTilePixels);
  }
}

void WriteTilesStep::finish(const EditorState& s) {
  const std::vector<Color16>& pixels = s.banks[bank_].pixels;
  const std::vector<std::uint8_t>& data = s.banks[bank_].tileData;
  if (sameBank(s)) {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      const Color16* before = tilePixelsBefore_.data() + i * kTilePixels;
      const Color16* after = pixels.data() + static_cast<std::size_t>(tiles_[i]) * kTilePixels;
      if (!std::equal(before, before + kTilePixels, after)) {
        pixels_.note(tiles_[i], before, after, kTilePixels);
      }
    }
    bytes_ = ChunkChanges<std::uint8_t>::diff(bytesBefore_.data(), data.data(), data.size(), 64);
  }
  tiles_.clear();
  tiles_.shrink_to_fit();
  tilePixelsBefore_ = {};
  bytesBefore_ = {};
}

bool WriteTilesStep::sameBank(const EditorState& s) const {
  // The same file: a window moved since still shows a part of it. Not told by the file's name,
  // which a save under another name changes: a load empties the history and an import is a
  // step of its own, so the bank under an older step is always the one it was made on.
  return s.banks[bank_].file.size() == fileLength_ && s.banks[bank_].tileData.size() == dataSize_ &&
         s.banks[bank_].pixels.size() == pixelSize_;
}

bool WriteTilesStep::sameDecode(const EditorState& s) const {
  return s.banks[bank_].format == format_ && s.activePalette &&
         std::equal(palette_.begin(), palette_.end(), s.activePalette);
}

void WriteTilesStep::apply(bool after) {
  EditorState& s = document_.state();
  if (write_) {
    document_.changeBankTiles(bank_, shownTiles_, write_);
    write_ = nullptr;
    finish(s);
    return;
  }
  // A bank that was replaced since is never written by an old step.
  if (!sameBank(s)) return;
  document_.changeBankTiles(bank_, shownTiles_, [&] {
    std::vector<std::uint8_t>& data = s.banks[bank_].tileData;
    std::vector<Color16>& pixels = s.banks[bank_].pixels;
    if (s.banks[bank_].offset != bankOffset_ || s.banks[bank_].bytes != bankBytes_) {
      applyToHeldFile(s, after);
      return;
    }
    bytes_.apply(data.data(), data.size(), after);
    if (sameDecode(s)) {
      pixels_.apply(pixels.data(), pixels.size(), after);
    } else {
      // Decoded since in another format or through other colours: the pixels follow the bytes.
      fill16(pixels.data(), 0, static_cast<std::int32_t>(pixels.size()));
      decodeBank(s, bank_);
    }
  });
}

void WriteTilesStep::applyToHeldFile(EditorState& s, bool after) const {
  // The held file first takes the edits of the window in use, so that nothing of them is lost.
  flushBankWindow(s, bank_);
  std::vector<std::uint8_t>& file = s.banks[bank_].file;
  if (bankOffset_ > file.size()) return;
  // The step's window as it lay in tileData (zeros past its bytes), so that every chunk lands
  // where it was taken; then its bytes back into the file.
  const std::size_t windowBytes =
      std::min(file.size() - bankOffset_, static_cast<std::size_t>(std::max(bankBytes_, 0)));
  std::vector<std::uint8_t> window(std::max(dataSize_, windowBytes), 0);
  const auto from = file.begin() + static_cast<std::ptrdiff_t>(bankOffset_);
  std::copy_n(from, windowBytes, window.begin());
  bytes_.apply(window.data(), window.size(), after);
  std::copy_n(window.begin(), windowBytes, from);

  // The window in use shows what now lies under it.
  std::vector<std::uint8_t>& data = s.banks[bank_].tileData;
  const std::size_t shown = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(s.banks[bank_].bytes, 0)), data.size(),
       file.size() - std::min(file.size(), s.banks[bank_].offset)});
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(s.banks[bank_].offset), shown,
              data.begin());
  std::vector<Color16>& pixels = s.banks[bank_].pixels;
  fill16(pixels.data(), 0, static_cast<std::int32_t>(pixels.size()));
  decodeBank(s, bank_);
}

bool WriteTilesStep::canAbsorb(const EditStep& later) const {
  const auto& step = static_cast<const WriteTilesStep&>(later);
  return step.bankBytes_ == bankBytes_ && step.bankOffset_ == bankOffset_ &&
         step.fileLength_ == fileLength_ && step.dataSize_ == dataSize_ &&
         step.pixelSize_ == pixelSize_ && step.format_ == format_ && step.palette_ == palette_;
}

void WriteTilesStep::absorb(const EditStep& later) {
  const auto& step = static_cast<const WriteTilesStep&>(later);
  pixels_.absorb(step.pixels_);
  bytes_.absorb(step.bytes_);
}

}  // namespace quillet
