// A 256 x 240 screen converted into tiles, map and palette for SNES 4-bitplane, drawn with all
// eight subpalettes: tiles repeated, flipped and blank as on a game screen. Also the slowest
// refusal known: a whole map of cells whose colours overlap at random.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "BenchReport.h"
#include "engine/PictureConversion.h"

namespace quillet {
namespace {

constexpr int kWidth = 256, kHeight = 240;

// 300 patterns of 16 indices, each cell one of them in one of 8 subpalettes of 15 colours
// besides the shared colour 0, flipped at random; one cell in eight blank.
std::vector<Color16> gameScreen() {
  std::mt19937 random(99);
  std::array<std::array<Color16, 16>, 8> subpalettes;
  for (int p = 0; p < 8; ++p) {
    subpalettes[p][0] = 0;
    for (int i = 1; i < 16; ++i) subpalettes[p][i] = static_cast<Color16>(0x0800 + p * 64 + i);
  }
  std::vector<std::array<std::uint8_t, 64>> patterns(300);
  for (auto& pattern : patterns) {
    for (int i = 0; i < 64; ++i) pattern[i] = static_cast<std::uint8_t>(i < 16 ? i : random() % 16);
  }
  std::vector<Color16> pixels(kWidth * kHeight, 0);
  for (int cy = 0; cy < kHeight / 8; ++cy) {
    for (int cx = 0; cx < kWidth / 8; ++cx) {
      if ((cx == 0 && cy == 0) || random() % 8 == 0) continue;
      const auto& pattern = patterns[random() % patterns.size()];
      const auto& colours = subpalettes[random() % 8];
      const bool fx = random() % 2, fy = random() % 2;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          pixels[(cy * 8 + y) * kWidth + cx * 8 + x] =
              colours[pattern[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)]];
        }
      }
    }
  }
  return pixels;
}

void runConvert(benchmark::State& st) {
  const std::vector<Color16> pixels = gameScreen();
  const MapLimits limits{80, 200, 6400};
  for (auto _ : st) {
    PictureConversion c = convertPicture(kWidth, kHeight, pixels, SnesFourBitplane, limits);
    if (!c.ok() || c.picture.subpaletteCount != 8) {
      st.SkipWithError("the screen did not convert into 8 subpalettes");
      break;
    }
    benchmark::DoNotOptimize(c.picture.tiles.data());
    benchmark::ClobberMemory();
  }
}

// The whole map, each cell 15 colours drawn at random out of 120: no 8 subpalettes hold them,
// and the packing search runs to its limit before the refusal.
void runRefusedOverlaps(benchmark::State& st) {
  std::mt19937 random(5);
  const int width = 640, height = 640;
  std::vector<Color16> pixels(width * height, 0);
  for (int cy = 0; cy < height / 8; ++cy) {
    for (int cx = 0; cx < width / 8; ++cx) {
      std::array<Color16, 15> colours;
      for (Color16& c : colours) c = static_cast<Color16>(0x0800 + random() % 120);
      for (int i = 0; i < 64; ++i) {
        pixels[(cy * 8 + i / 8) * width + cx * 8 + i % 8] = (cx | cy) == 0 ? 0 : colours[i % 15];
      }
    }
  }
  for (auto _ : st) {
    PictureConversion c = convertPicture(width, height, pixels, SnesFourBitplane, {80, 200, 6400});
    if (c.error.kind != ConversionRefusal::TooManySubpalettes) {
      st.SkipWithError("the overlapping cells were not refused for their subpalettes");
      break;
    }
    benchmark::DoNotOptimize(c.error.count);
  }
}

bool registerConversionBenchmarks() {
  benchmark::RegisterBenchmark("convert/snes4/256x240/8pal", runConvert)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("convert/snes4/640x640/refused-overlaps", runRefusedOverlaps)
      ->Unit(benchmark::kMillisecond);
  return true;
}

[[maybe_unused]] const bool registered = registerConversionBenchmarks();
// About 1.6 times what it takes, in 64 KiB SNES 4-bitplane encodes: its own last step.
QUILLET_TARGET("convert/snes4/256x240/8pal", "encode/snes4/64K", 11.0);

}  // namespace
}  // namespace quillet
