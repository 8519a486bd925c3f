// renderTileMap: the full 40 x 30 map on a SNES 4-bitplane bank with palette numbers and
// flips in every cell (again with its recoloured tiles kept, and without), and the sheet, each
// against a memcpy of the buffer it fills, and the re-render of one edited cell.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "BenchReport.h"
#include "CopyBaseline.h"
#include "core/EditorState.h"
#include "engine/Renderer.h"
#include "engine/TileCodec.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"
#include "support/ReferenceEngine.h"

namespace quillet {
namespace {

struct RenderScene {
  EditorState state;

  RenderScene() {
    std::mt19937 random(99);
    state.activePalette = defaultPalette.data();
    state.banks[0].bytes = 65536;
    TileMap& bank = state.banks[0];
    bank.format = SnesFourBitplane;
    bank.tileData.resize(2 * 65536);
    for (int i = 0; i < 65536; ++i) bank.tileData[i] = static_cast<std::uint8_t>(random());
    state.banks[0].pixels.assign(64 * 65536 / 8, 0);
    decodeBank(state, 0);
    bank.rows = static_cast<std::uint16_t>(65536 / 32 / 16);
    bank.cols = 16;
    bank.entries.resize(65536 / 8 / 16 * 16);
    for (std::size_t i = 0; i < bank.entries.size(); ++i)
      bank.entries[i] = static_cast<MapEntry>(i);

    TileMap& map = state.mainMap;
    map.rows = 30;
    map.cols = 40;
    map.entries.assign(kMapEntryCapacity, 0);
    for (int i = 0; i < 1200; ++i) {
      const int palette = 1 + i % 7;
      const int flips = (i / 7) % 4;
      map.entries[i] = static_cast<MapEntry>((random() & kTileMask) | (palette << kPaletteShift) |
                                             (flips << 14));
    }
    state.mapBuffer.assign(kMapBufferPixels, kMapBackground);
    state.sheetBuffer.assign(kSheetPixels, 0);
  }
};

using MapRenderer = void (*)(Color16*, const TileMap&, std::int32_t, RenderMode, const TileSource&);

// With `cached` false the renders keep no recoloured tiles: the cost of a render after the
// palette changed, when the cache has nothing to give. With `byColour` the source gives no
// colour indices, so each pixel's colour is looked up again as the renderer once did it (the
// reference too, whose search of the palette the fast renderer is measured against).
void runMap(benchmark::State& st, MapRenderer render, bool cached, bool byColour) {
  RenderScene scene;
  EditorState& s = scene.state;
  RecolourCache cache;
  TileSource source = tileSourceOf(s, &cache);
  if (!cached) source.recolourCache = nullptr;
  if (byColour) source.indices = nullptr;
  for (auto _ : st) {
    render(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode, source);
    benchmark::DoNotOptimize(s.mapBuffer.data());
    benchmark::ClobberMemory();
  }
}

// One cell placed and re-rendered, cell after cell over the map, as a drag does.
void runCell(benchmark::State& st) {
  RenderScene scene;
  EditorState& s = scene.state;
  RecolourCache cache;
  const TileSource source = tileSourceOf(s, &cache);
  int i = 0;
  for (auto _ : st) {
    const int c = (i * 7) % 40, r = (i / 40 * 3 + i) % 30;
    ++i;
    s.mainMap.cell(c, r) = static_cast<MapEntry>(0x4C00 | (i & kTileMask));
    renderMapCells(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, source, {c, r, 1, 1});
    benchmark::DoNotOptimize(s.mapBuffer.data());
    benchmark::ClobberMemory();
  }
}

void runSheet(benchmark::State& st) {
  RenderScene scene;
  EditorState& s = scene.state;
  s.sheetScroll = 40;
  const TileSource source = tileSourceOf(s);
  for (auto _ : st) {
    renderTileMap(s.sheetBuffer.data(), s.banks[0], kSheetWidth, SheetMode, source);
    benchmark::DoNotOptimize(s.sheetBuffer.data());
    benchmark::ClobberMemory();
  }
}

bool registerRenderBenchmarks() {
  benchmark::RegisterBenchmark("memcpy/mapBuffer", bench::runMemcpy,
                               std::size_t{kMapBufferPixels} * sizeof(Color16));
  benchmark::RegisterBenchmark("memcpy/sheetBuffer", bench::runMemcpy,
                               std::size_t{kSheetPixels} * sizeof(Color16));
  const MapRenderer fast = renderTileMap;  // the engine's, not the state-taking one
  benchmark::RegisterBenchmark("render/map/snes4/palettes+flips", runMap, fast, true, false);
  benchmark::RegisterBenchmark("render/map/snes4/palettes+flips/uncached", runMap, fast, false,
                               false);
  benchmark::RegisterBenchmark("render/map/snes4/palettes+flips/uncached/by-colour", runMap, fast,
                               false, true);
  benchmark::RegisterBenchmark("render/map/snes4/palettes+flips/reference", runMap,
                               renderTileMapReference, false, true);
  benchmark::RegisterBenchmark("render/cell/snes4/palette+flip", runCell);
  benchmark::RegisterBenchmark("render/sheet/snes4", runSheet);
  // Each about 1.6 times what the path takes, so that one twice as slow fails.
  bench::registerRatioTarget("render/map/snes4/palettes+flips", "memcpy/mapBuffer", 11.0);
  // Beside the test code's straightforward renderer: context, not a target.
  bench::registerContextRow("render/map/snes4/palettes+flips",
                            "render/map/snes4/palettes+flips/reference",
                            "the test code's renderer");
  bench::registerRatioTarget("render/sheet/snes4", "memcpy/sheetBuffer", 6.0);
  // Drawing palette numbers from the pixels' indices costs no more than looking colours up.
  bench::registerRatioTarget("render/map/snes4/palettes+flips/uncached",
                             "render/map/snes4/palettes+flips/uncached/by-colour", 1.1);
  // One edited cell costs a small part of a full render (1/400 of it).
  bench::registerRatioTarget("render/cell/snes4/palette+flip", "render/map/snes4/palettes+flips",
                             0.004);
  return true;
}

[[maybe_unused]] const bool registered = registerRenderBenchmarks();

}  // namespace
}  // namespace quillet
