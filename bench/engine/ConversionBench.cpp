// Screens converted into tiles, map and palette for SNES 4-bitplane, with their tile counts: a
// 256 x 240 screen drawn with all eight subpalettes (tiles repeated, flipped and blank), larger
// ones, and screens as games draw them. Also the slowest refusal known: a whole map of cells
// whose colours overlap at random.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "BenchReport.h"
#include "engine/ConversionScenes.h"
#include "engine/PictureConversion.h"

namespace quillet {
namespace {

// The largest map a layout holds: 128 x 128 cells.
constexpr MapLimits kLimits{128, 512, 16384};

// Converts `scene` once per iteration with `strategies`, its tile and subpalette counts beside
// the time.
void runConvertScene(benchmark::State& st, const scenes::Scene& scene, TileFormat format,
                     unsigned strategies = kAllStrategies) {
  ConversionOptions options;
  options.strategies = strategies;
  PictureConversion c;
  for (auto _ : st) {
    c = convertPicture(scene.width, scene.height, scene.pixels, format, kLimits, options);
    if (!c.ok()) {
      st.SkipWithError("the scene was refused");
      break;
    }
    benchmark::DoNotOptimize(c.picture.tiles.data());
    benchmark::ClobberMemory();
  }
  st.counters["tiles"] = c.picture.tileCount();
  st.counters["subpalettes"] = c.picture.subpaletteCount;
}

void runConvert(benchmark::State& st) {
  static const scenes::Scene scene = scenes::gameScreen();
  runConvertScene(st, scene, SnesFourBitplane);
  if (st.counters["subpalettes"] != 8) st.SkipWithError("the screen did not take 8 subpalettes");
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
    PictureConversion c = convertPicture(width, height, pixels, SnesFourBitplane, kLimits);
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
  // Screens as games draw them: their tile counts are the figure that matters.
  static const scenes::Scene larger[] = {scenes::gameScreen(512, 480, 4),
                                         scenes::gameScreen(640, 640, 6),
                                         scenes::gameScreen(1024, 1024, 8)};
  static const scenes::Scene level = scenes::levelScreen(), title = scenes::titleScreen(),
                             largeLevel = scenes::levelScreen(512, 480, 5),
                             menu = scenes::menuScreen();
  const struct {
    const char* name;
    const scenes::Scene* scene;
  } rows[] = {
      {"convert/snes4/512x480/8pal", &larger[0]},   {"convert/snes4/640x640/8pal", &larger[1]},
      {"convert/snes4/1024x1024/8pal", &larger[2]}, {"convert/snes4/256x240/level", &level},
      {"convert/snes4/512x480/level", &largeLevel}, {"convert/snes4/256x224/title", &title},
      {"convert/snes4/256x224/menu", &menu}};
  for (const auto& row : rows) {
    benchmark::RegisterBenchmark(row.name, runConvertScene, *row.scene, SnesFourBitplane,
                                 kAllStrategies)
        ->Unit(benchmark::kMillisecond);
  }
  // What each colour order alone costs and gives on the benchmark scene.
  static const scenes::Scene game = scenes::gameScreen();
  const struct {
    const char* name;
    unsigned strategy;
  } alone[] = {{"convert/snes4/256x240/8pal/shapes-alone", kShapeSharing},
               {"convert/snes4/256x240/8pal/hue-alone", kHueOrder},
               {"convert/snes4/256x240/8pal/first-use-alone", kFirstUseOrder}};
  for (const auto& row : alone) {
    benchmark::RegisterBenchmark(row.name, runConvertScene, game, SnesFourBitplane, row.strategy)
        ->Unit(benchmark::kMillisecond);
  }
  // A whole Mode 7 plane: 128 x 128 one-byte cells of 250 patterns in 200 colours.
  static const scenes::Scene mode7 = scenes::mode7Plane();
  benchmark::RegisterBenchmark("convert/mode7/1024x1024", runConvertScene, mode7, SnesMode7,
                               kAllStrategies)
      ->Unit(benchmark::kMillisecond);
  return true;
}

[[maybe_unused]] const bool registered = registerConversionBenchmarks();
// In 64 KiB SNES 4-bitplane encodes (about 50 us on the machine of the README's table): 2 ms at
// 256 x 240 with every colour order tried, 40 ms at 1024 x 1024.
QUILLET_TARGET("convert/snes4/256x240/8pal", "encode/snes4/64K", 40.0);
QUILLET_TARGET("convert/snes4/1024x1024/8pal", "encode/snes4/64K", 800.0);
QUILLET_TARGET("convert/mode7/1024x1024", "encode/snes4/64K", 800.0);
// The subpalette search is bounded: the refusal comes in well under what a user waits for.
QUILLET_ABSOLUTE("convert/snes4/640x640/refused-overlaps", 0.050);

}  // namespace
}  // namespace quillet
