// Maps larger than the view and tile files larger than a bank, through the real windows on the
// headless platform: each step is the event, the document's change, the re-render and the
// repaint it asks for, painted before the step ends.
//   - a one-cell scroll of an 80 x 80 map at 4:1 (Page Down and Page Up in turn);
//   - a place at the bottom-right view cell of a scrolled 80 x 80 map at 2:1;
//   - the bank window moved one tile forward (Right in the Tile Viewer) over a 4 MiB file as
//     SNES 4-bitplane: the move, the decode of the new window, the sheet and the map;
//   - the open of a 4 MiB tile file once the dialog has answered.
// Each is timed by the CPU time of the whole process, pinned to one processor, as the window
// benchmarks all are.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <random>

#include "BenchApplication.h"
#include "BenchReport.h"
#include "EditorApp.h"
#include "commands/TileFileCommands.h"
#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "support/ScriptedPlatform.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {

using bench::application;

constexpr int kGameBytes = 4 << 20;

// An editor with a 4 MiB file of random bytes in bank 0 as SNES 4-bitplane and an 80 x 80 map
// of varied entries.
struct LargeScene {
  test::ScriptedPlatform script;
  QTemporaryDir dir;
  std::unique_ptr<EditorApp> app;
  QString gamePath;

  LargeScene() {
    application();
    QDir::setCurrent(dir.path());
    app = std::make_unique<EditorApp>(Settings::forSession(true), script);
    if (!app->start()) std::abort();

    std::mt19937 random(9);
    gamePath = dir.filePath("game.sfc");
    QFile file(gamePath);
    QByteArray bytes(kGameBytes, 0);
    for (char& b : bytes) b = static_cast<char>(random());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    EditorState& s = app->document->state();
    s.banks[0].format = SnesFourBitplane;
    openGame();
    if (!s.bankLoaded(0) || s.banks[0].file.size() != static_cast<std::size_t>(kGameBytes)) {
      std::abort();
    }

    s.mapFileName = dir.filePath("scene.map").toStdString();
    app->document->resizeMap(80, 80);
    for (int i = 0; i < kMapEntryCapacity; ++i) {
      s.mainMap.entries[i] = static_cast<MapEntry>(
          (random() & kTileMask) | ((1 + i % 7) << kPaletteShift) | (((i / 7) % 4) << 14));
    }
    app->mapWindow->renderMap();
    app->mapWindow->repaintAll();
    settle();
  }

  void openGame() {
    script.chooseFile(gamePath);
    app->tileFiles->open(0);
  }

  // Delivers the repaint requests now, as the event loop would before the next event.
  static void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
};

LargeScene& largeScene() {
  static LargeScene* s = new LargeScene();
  return *s;
}

void BM_ScrollMapOneCell(benchmark::State& st) {
  LargeScene& sc = largeScene();
  MapWindow& w = *sc.app->mapWindow;
  w.setViewScale(2);
  sc.app->document->scrollMap({20, 20});
  LargeScene::settle();
  bool down = true;
  int row = sc.app->document->state().mapScroll.row;
  bool scrolled = true;
  for (auto _ : st) {
    QTest::keyClick(&w, down ? Qt::Key_PageDown : Qt::Key_PageUp);
    LargeScene::settle();
    down = !down;
    scrolled = scrolled && sc.app->document->state().mapScroll.row != row;
    row = sc.app->document->state().mapScroll.row;
  }
  if (!scrolled) st.SkipWithError("a key did not scroll the view");
  w.setViewScale(1);
  LargeScene::settle();
}
BENCHMARK(BM_ScrollMapOneCell)->Name("scroll/map/one-cell/80x80/4x")->MeasureProcessCPUTime();

void BM_PlaceScrolledBottomRight(benchmark::State& st) {
  LargeScene& sc = largeScene();
  MapWindow& w = *sc.app->mapWindow;
  w.setViewScale(1);
  sc.app->document->scrollMap({40, 50});
  LargeScene::settle();
  EditorState& s = sc.app->document->state();
  const QPoint cell(39 * 16 + 8, 29 * 16 + 8);
  int i = 0;
  for (auto _ : st) {
    s.curTile = static_cast<std::uint16_t>(i++ & kTileMask);
    QTest::mouseClick(w.mapView, Qt::RightButton, Qt::NoModifier, cell);
    LargeScene::settle();
  }
  if (s.mainMap.entries[79 * 80 + 79] != s.mapValue()) st.SkipWithError("no place at (79, 79)");
}
BENCHMARK(BM_PlaceScrolledBottomRight)
    ->Name("place/map/bottom-right/scrolled-80x80/2x")
    ->MeasureProcessCPUTime();

void BM_MoveBankWindowOneTile(benchmark::State& st) {
  LargeScene& sc = largeScene();
  sc.app->document->moveBankWindow(0, 0);
  LargeScene::settle();
  TileViewerWindow& viewer = *sc.app->tileViewer;
  for (auto _ : st) {
    QTest::keyClick(&viewer, Qt::Key_Right);
    LargeScene::settle();
  }
  if (sc.app->document->state().banks[0].offset == 0) st.SkipWithError("the window did not move");
}
BENCHMARK(BM_MoveBankWindowOneTile)->Name("move/bank/one-tile/4MiB/snes4")->MeasureProcessCPUTime();

void BM_OpenLargeTileFile(benchmark::State& st) {
  LargeScene& sc = largeScene();
  for (auto _ : st) {
    sc.openGame();
    LargeScene::settle();
  }
  if (sc.app->document->state().banks[0].file.size() != static_cast<std::size_t>(kGameBytes)) {
    st.SkipWithError("the file did not open");
  }
}
BENCHMARK(BM_OpenLargeTileFile)
    ->Name("open/tiles/4MiB")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillet

// Each about 1.6 times what the step takes in Qt's stretched drawImage (DragBench.cpp), so that
// a step twice as slow fails, on the CPU time of the process pinned to one processor; and a
// scroll in under 0.24 ms. The open is the read of the 4 MiB file (with its stamp's hash), the
// decode of the first window and the repaint of the three windows.
QUILLET_TARGET("scroll/map/one-cell/80x80/4x/process_time",
               "qt/drawImage/rgb16/320x240->640x480/process_time", 0.37);
QUILLET_ABSOLUTE("scroll/map/one-cell/80x80/4x/process_time", 0.24e-3);
QUILLET_TARGET("place/map/bottom-right/scrolled-80x80/2x/process_time",
               "qt/drawImage/rgb16/320x240->640x480/process_time", 0.025);
QUILLET_TARGET("move/bank/one-tile/4MiB/snes4/process_time",
               "qt/drawImage/rgb16/320x240->640x480/process_time", 0.41);
QUILLET_TARGET("open/tiles/4MiB/process_time", "qt/drawImage/rgb16/320x240->640x480/process_time",
               1.6);
