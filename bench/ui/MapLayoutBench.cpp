// Maps read in a layout, through the real windows on the headless platform, each step painted
// before it ends:
//   - a one-cell scroll of a 128 x 128 Mode 7 map (1-byte entries over 256 Mode 7 tiles) at 4:1
//     (Page Down and Page Up in turn);
//   - Option > "Map size and layout..." reading a 16384-cell map in a new shape (128 x 128 and
//     64 x 256 in turn, the dialog answered by the script): the reshape, its undo step, the
//     re-render and the repaint.
// Each is timed by the CPU time of the whole process, as the window benchmarks all are.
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
#include "commands/TilemapCommands.h"
#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapWindow.h"
#include "platform/Settings.h"
#include "support/ScriptedPlatform.h"

namespace quillet {
namespace {

using bench::application;

QString writeRandom(const QTemporaryDir& dir, const char* name, int length, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bytes(length, 0);
  for (char& b : bytes) b = static_cast<char>(random());
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// An editor with 256 Mode 7 tiles in bank 0 and a map file of 16384 random bytes read as a
// 128 x 128 Mode 7 map.
struct LayoutScene {
  test::ScriptedPlatform script;
  QTemporaryDir dir;
  std::unique_ptr<EditorApp> app;

  LayoutScene() {
    application();
    QDir::setCurrent(dir.path());
    app = std::make_unique<EditorApp>(Settings::forSession(true), script);
    if (!app->start()) std::abort();
    EditorState& s = app->document->state();
    s.banks[0].format = SnesMode7;
    script.chooseFile(writeRandom(dir, "mode7.pc7", 256 * 64, 3));
    app->tileFiles->open(0);
    script.chooseFile(writeRandom(dir, "mode7.mp7", 128 * 128, 4));
    app->tilemaps->open();
    if (!s.bankLoaded(0) || s.mapFileName.empty()) std::abort();
    if (!app->tilemaps->applyLayout({128, 128, 1, MapOrder::Rows, 0})) std::abort();
    settle();
  }

  static void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
};

LayoutScene& layoutScene() {
  static LayoutScene* s = new LayoutScene();
  return *s;
}

void BM_ScrollModeSevenMapOneCell(benchmark::State& st) {
  LayoutScene& sc = layoutScene();
  MapWindow& w = *sc.app->mapWindow;
  w.setViewScale(2);
  sc.app->document->scrollMap({40, 40});
  LayoutScene::settle();
  bool down = true;
  int row = sc.app->document->state().mapScroll.row;
  bool scrolled = true;
  for (auto _ : st) {
    QTest::keyClick(&w, down ? Qt::Key_PageDown : Qt::Key_PageUp);
    LayoutScene::settle();
    down = !down;
    scrolled = scrolled && sc.app->document->state().mapScroll.row != row;
    row = sc.app->document->state().mapScroll.row;
  }
  if (!scrolled) st.SkipWithError("a key did not scroll the view");
  w.setViewScale(0);
  LayoutScene::settle();
}
BENCHMARK(BM_ScrollModeSevenMapOneCell)
    ->Name("scroll/map/one-cell/128x128-mode7/4x")
    ->MeasureProcessCPUTime();

void BM_ReshapeFullMap(benchmark::State& st) {
  LayoutScene& sc = layoutScene();
  MapWindow& w = *sc.app->mapWindow;
  const EditorState& s = sc.app->document->state();
  MapLayout wide{64, 256, 1, MapOrder::Rows, 0};
  MapLayout square{128, 128, 1, MapOrder::Rows, 0};
  bool toWide = true;
  for (auto _ : st) {
    sc.script.setMapLayout(toWide ? wide : square);
    w.mapLayoutAction->trigger();
    LayoutScene::settle();
    // Each step must have read the map in the shape it asked for, not left it as it was.
    if (s.mainMap.cols != (toWide ? 64 : 128)) {
      st.SkipWithError("the map was not read in the new shape");
      break;
    }
    toWide = !toWide;
  }
  if (s.mainMap.cols * s.mainMap.rows != 16384 || !sc.script.notices.empty()) {
    st.SkipWithError("the map was not read in the new shape");
  }
  sc.app->document->history().clear();
}
BENCHMARK(BM_ReshapeFullMap)->Name("reshape/map/16384-cells/menu")->MeasureProcessCPUTime();

}  // namespace
}  // namespace quillet

// About 1.9 times what each takes (128 and 134 us at a load of 40 on 15 cores).
QUILLET_ABSOLUTE("scroll/map/one-cell/128x128-mode7/4x/process_time", 0.24e-3);
QUILLET_ABSOLUTE("reshape/map/16384-cells/menu/process_time", 0.25e-3);
