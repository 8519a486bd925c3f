// ZSNES 1.43-1.51 states: a 28-byte header, then the emulator's variables at fixed offsets, no
// compression. Registers are kept decoded: map and character addresses as byte addresses, the
// 16 x 16 tile bits as bits 0-3, the sprite tables as byte addresses and sizes in 8-pixel units.
#include <cstring>

#include "formats/savestates/StateBytes.h"
#include "formats/savestates/StateFormats.h"

namespace quillet::statefmt {

namespace {

using statebytes::le;

// The version digits are bytes 23 to 25. The comparison takes 28 bytes, which leaves out the
// string's terminating zero.
constexpr char kHeader[] = "ZSNES Save State File V143\x1A\x8F";
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kOam = 0x218, kCgram = 0x618, kVram = 0x20C13;
constexpr std::size_t kMode = 0x66, kBg3Priority = 0x67, kLargeTiles = 0x68;
constexpr std::size_t kMapPointer = 0x6B, kMapSize = 0x8B, kCharPointer = 0x8F;
constexpr std::size_t kHScroll = 0x97, kVScroll = 0xA1, kScreens = 0xB4;
constexpr std::size_t kSpriteBase = 0x51, kSpriteSecond = 0x55, kSpriteSizes = 0x59;

// The OBSEL size code whose small and large sprites are `small` and `large` 8-pixel units wide.
std::uint8_t spriteSizeCode(int small, int large) {
  static constexpr int kWidths[8][2] = {{1, 2}, {1, 4}, {1, 8}, {2, 4},
                                        {2, 8}, {4, 8}, {2, 4}, {2, 4}};
  // Codes 6 and 7 repeat the widths of code 3 in this table, so the search ends before them.
  // Widths 2 and 8 give code 4.
  for (int code = 0; code < 6; ++code) {
    if (kWidths[code][0] == small && kWidths[code][1] == large)
      return static_cast<std::uint8_t>(code);
  }
  // A pair outside the table falls back to code 0 instead of refusing the state.
  return 0;
}

}  // namespace

SaveStateRead readZsnes(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), kHeader, kHeaderBytes) != 0) {
    std::string version;
    // Collects up to three digits for the message and stops early at the end of a short file or at
    // another character; with none found the message shows "?".
    for (std::size_t i = 23; i < file.size() && i < 26 && file[i] >= '0' && file[i] <= '9'; ++i) {
      version += static_cast<char>(file[i]);
    }
    return refuse("The ZSNES save state is of version " + (version.empty() ? "?" : version) +
                  "; only version 143 (ZSNES 1.43 to 1.51) is read.");
  }
  // Video memory is the furthest thing read, ending at 0x30C13, so this one test covers the fixed
  // offsets below as well.
  if (file.size() < kVram + kSnesVramBytes) {
    return refuse(truncatedAt("ZSNES", "video memory", file.size()));
  }
  SaveState st;
  st.format = SaveStateFormat::Zsnes;
  st.version = 143;
  SnesScreenState& s = st.snes;
  SnesStatePlaces& p = st.snesPlaces;
  std::memcpy(s.vram.data(), file.data() + kVram, kSnesVramBytes);
  std::memcpy(s.cgram.data(), file.data() + kCgram, kSnesCgramBytes);
  std::memcpy(s.oam.data(), file.data() + kOam, kSnesOamBytes);
  p.vram = {kVram, kSnesVramBytes};
  p.cgram = {kCgram, kSnesCgramBytes};
  p.oam = {kOam, kSnesOamBytes};
  s.mode = file[kMode] & 7;
  p.mode = {kMode, 1};
  s.bg3Priority = file[kBg3Priority] != 0;
  p.bg3Priority = {kBg3Priority, 1};
  for (int n = 0; n < 4; ++n) {
    SnesBackground& bg = s.bg[n];
    // Halving turns the stored byte address into a word address: $C000 becomes $6000. Character
    // addresses are treated the same way.
    bg.mapWord = le(file, kMapPointer + 2 * n, 2) / 2;
    bg.mapSize = file[kMapSize + n] & 3;
    bg.charWord = le(file, kCharPointer + 2 * n, 2) / 2;
    // The four backgrounds share one byte with a bit each, which is why their largeTiles places
    // are all the same.
    bg.largeTiles = (file[kLargeTiles] >> n) & 1;
    bg.hscroll = le(file, kHScroll + 2 * n, 2) & 0x3FF;
    bg.vscroll = le(file, kVScroll + 2 * n, 2) & 0x3FF;
    p.mapAddress[n] = {kMapPointer + 2 * n, 2};
    p.mapSize[n] = {kMapSize + n, 1};
    p.charAddress[n] = {kCharPointer + 2 * n, 2};
    p.largeTiles[n] = {kLargeTiles, 1};
    p.hscroll[n] = {kHScroll + 2 * n, 2};
    p.vscroll[n] = {kVScroll + 2 * n, 2};
  }
  s.mainScreen = file[kScreens] & 0x1F;
  p.mainScreen = {kScreens, 1};
  const std::uint32_t base = le(file, kSpriteBase, 4);
  const std::uint32_t second = le(file, kSpriteSecond, 4);
  // With base $C000 and second $10000 the gap is 2, so the name select is 1, the base bits are 3
  // and, for size code 0, OBSEL is $0B. The subtraction is unsigned, so a second table that
  // wrapped to $0000 gives the same two bits once masked.
  const std::uint32_t gap = ((second - base) / 2) >> 12;  // (name select + 1), in 4 K words
  s.obsel =
      static_cast<std::uint8_t>(((base >> 14) & 7) | (((gap - 1) & 3) << 3) |
                                (spriteSizeCode(file[kSpriteSizes], file[kSpriteSizes + 1]) << 5));
  // Spans both 4-byte table addresses and the two size bytes, since OBSEL is not stored as one
  // value.
  p.obsel = {kSpriteBase, 10};
  // The body is the file unchanged, so the offsets above are file offsets too.
  st.body.assign(file.begin(), file.end());
  st.storedBody = {0, file.size()};
  if (std::string e = layerAddressRefusal(s); !e.empty()) return refuse(e);
  return {std::move(st), {}};
}

}  // namespace quillet::statefmt
