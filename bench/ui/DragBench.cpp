// One drag step through the real windows on the headless platform: the mouse-move event, the
// handler's edit, the re-render and the repaint it asks for, painted before the step ends. The
// map place runs at 2:1 on a full 40 x 30 map, the Tile Viewer write-back on a full 64 KiB
// SNES 4-bitplane bank. Qt's own stretched and plain drawImage of the 320 x 240 map picture
// are measured beside them as the baseline. Every window case here and in the other window
// benchmarks counts the CPU time of the whole process, pinned to one processor
// (BenchApplication.cpp): Qt stretches an image on as many threads as it may use, and on a
// loaded machine the wall clock counts the wait for them as work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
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
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "formats/NesNametable.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "support/HeldMouse.h"
#include "support/ScriptedPlatform.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {

using bench::application;

// Counts the paint events a widget receives, to check that each step really painted.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The editor as a user has it in the middle of work: a full SNES 4-bitplane bank in use, a
// 40 x 30 map with palette numbers and flips in every cell, the map window at 2:1.
struct Scene {
  test::ScriptedPlatform script;
  QTemporaryDir dir;
  std::unique_ptr<EditorApp> app;

  Scene() {
    application();
    QDir::setCurrent(dir.path());
    app = std::make_unique<EditorApp>(Settings::forSession(true), script);
    if (!app->start()) std::abort();

    std::mt19937 random(5);
    QFile file(dir.filePath("bank.dat"));
    QByteArray bytes(65536, 0);
    for (char& b : bytes) b = static_cast<char>(random());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    EditorState& s = app->document->state();
    s.banks[0].format = SnesFourBitplane;
    script.chooseFile(file.fileName());
    app->tileFiles->open(0);
    if (!s.bankLoaded(0) || s.banks[0].pixelCount != 65536 / 32 * 64) std::abort();

    TileMap& map = s.mainMap;
    map.cols = 40;
    map.rows = 30;
    for (int i = 0; i < 1200; ++i) {
      map.entries[i] = static_cast<MapEntry>(
          (random() & kTileMask) | ((1 + i % 7) << kPaletteShift) | (((i / 7) % 4) << 14));
    }
    s.mapFileName = dir.filePath("scene.map").toStdString();
    app->mapWindow->setViewScale(1);
    app->mapWindow->renderMap();
    app->mapWindow->repaintAll();
    settle();
  }

  // Delivers the repaint requests now, as the event loop would before the next mouse event.
  static void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
};

Scene& scene() {
  static Scene* s = new Scene();
  return *s;
}

// Moves across the cells of a `cols` x `rows` grid of `cellSize` pixels with the right button
// held, one cell per step, each step painted before the next.
void runDrag(benchmark::State& st, QWidget* target, int cols, int rows, int cellSize) {
  Scene& sc = scene();
  PaintCounter counter;
  target->installEventFilter(&counter);
  sc.script.right = true;
  int i = 0, steps = 0;
  for (auto _ : st) {
    const int c = (i * 7) % cols;
    const int r = (i / cols * 3 + i) % rows;
    ++i;
    test::moveHolding(target, QPoint(c * cellSize + cellSize / 2, r * cellSize + cellSize / 2),
                      sc.script);
    Scene::settle();
    ++steps;
  }
  sc.script.right = false;
  target->removeEventFilter(&counter);
  st.counters["paints/step"] = steps ? double(counter.paints) / steps : 0.0;
}

void BM_DragMapPlace(benchmark::State& st) {
  Scene& sc = scene();
  EditorState& s = sc.app->document->state();
  s.curTile = 0x123;
  s.curAttr = 0x4C00;
  runDrag(st, sc.app->mapWindow->mapView, 40, 30, 16);
}
BENCHMARK(BM_DragMapPlace)->Name("drag/map/place/2x")->MeasureProcessCPUTime();

// At 4:1 the drag stays in the 24 x 18 cells that the headless screen (800 x 600) shows.
void BM_DragMapPlaceFour(benchmark::State& st) {
  Scene& sc = scene();
  EditorState& s = sc.app->document->state();
  s.curTile = 0x0AB;
  s.curAttr = 0x8800;
  sc.app->mapWindow->setViewScale(2);
  Scene::settle();
  runDrag(st, sc.app->mapWindow->mapView, 24, 18, 32);
  sc.app->mapWindow->setViewScale(1);
  Scene::settle();
}
BENCHMARK(BM_DragMapPlaceFour)->Name("drag/map/place/4x")->MeasureProcessCPUTime();

// The drag place on an NES nametable at 2:1: 32 x 30 cells, each step setting the palette of the
// 2 x 2-cell area it lands in (re-rendering those four cells) and painting them. The scene's
// map is held aside meanwhile and comes back after.
void BM_DragNametableAreaPlace(benchmark::State& st) {
  Scene& sc = scene();
  EditorDocument& document = *sc.app->document;
  std::vector<std::uint8_t> bytes(kNametableBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const NametableOpen opened = openNametable(bytes, NametableLayout::SideBySide, PatternTable::Low);
  MapContents held;
  held.map = document.state().mainMap;
  std::copy(opened.cells.begin(), opened.cells.end(), held.map.entries.begin());
  held.map.cols = kNametableCols;
  held.map.rows = kNametableRows;
  held.fileName = document.state().mapFileName;
  held.kind = MapKind::NesNametable;
  held.nametable = opened.record;
  document.exchangeMap(held);
  EditorState& s = document.state();
  if (!s.nametableMap()) std::abort();
  s.curTile = 0x47;
  s.curAttr = 2 << kPaletteShift;
  Scene::settle();
  runDrag(st, sc.app->mapWindow->mapView, kNametableCols, kNametableRows, 16);
  document.exchangeMap(held);
  document.history().clear();
  Scene::settle();
}
BENCHMARK(BM_DragNametableAreaPlace)->Name("drag/map/place/nametable/2x")->MeasureProcessCPUTime();

// The same place with View > "Show unused tiles" on: each step also counts the map's tiles
// again and repaints the Tile Viewer cells whose shading changed.
void BM_DragMapPlaceUnusedShown(benchmark::State& st) {
  Scene& sc = scene();
  EditorState& s = sc.app->document->state();
  s.curTile = 0x3F0;
  s.curAttr = 0x4C00;
  sc.app->mapWindow->showUnusedTilesAction->setChecked(true);
  Scene::settle();
  runDrag(st, sc.app->mapWindow->mapView, 40, 30, 16);
  sc.app->mapWindow->showUnusedTilesAction->setChecked(false);
  Scene::settle();
}
BENCHMARK(BM_DragMapPlaceUnusedShown)
    ->Name("drag/map/place/2x/unused-shown")
    ->MeasureProcessCPUTime();

// A repaint of the whole 2:1 view, as the commands that change much of the map ask for.
void BM_MapFullRepaint(benchmark::State& st) {
  Scene& sc = scene();
  for (auto _ : st) {
    sc.app->mapWindow->repaintAll();
    Scene::settle();
  }
}
BENCHMARK(BM_MapFullRepaint)->Name("view/map/repaint/2x")->MeasureProcessCPUTime();

void BM_DragViewerWriteBack(benchmark::State& st) {
  Scene& sc = scene();
  runDrag(st, sc.app->tileViewer.get(), 16, 16, 16);
}

// Edit > "Replace tile in map..." through the menu item with both numbers typed, over the full
// 40 x 30 map; the undo that puts the map back between steps is not counted.
void BM_ReplaceTileInMap(benchmark::State& st) {
  Scene& sc = scene();
  EditHistory& history = sc.app->document->history();
  // The steps of earlier cases may have filled the history to its limit, where a new step leaves
  // the index as it was; from empty, each step moves it and its undo moves it back.
  history.clear();
  const MapEntry from = sc.app->document->state().mainMap.entries[0] & kTileMask;
  for (auto _ : st) {
    sc.script.typeText(QString::number(from));
    sc.script.typeText(QStringLiteral("1"));
    const int steps = history.stack().index();
    sc.app->mapWindow->replaceTileAction->trigger();
    Scene::settle();
    st.PauseTiming();
    if (history.stack().index() == steps) std::abort();  // the step must have changed something
    history.undo();
    Scene::settle();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_ReplaceTileInMap)->Name("edit/map/replace-tile/2x")->MeasureProcessCPUTime();
// The same with View > "Show unused tiles" on.
void BM_ReplaceTileInMapUnusedShown(benchmark::State& st) {
  scene().app->mapWindow->showUnusedTilesAction->setChecked(true);
  BM_ReplaceTileInMap(st);
  scene().app->mapWindow->showUnusedTilesAction->setChecked(false);
}
BENCHMARK(BM_ReplaceTileInMapUnusedShown)
    ->Name("edit/map/replace-tile/2x/unused-shown")
    ->MeasureProcessCPUTime();

// Edit > "Remove duplicate tiles" over the full 64 KiB SNES 4-bitplane bank (2048 tiles, each
// looked up under its four mirrors) with the 40 x 30 map; any fold is undone uncounted.
void BM_RemoveDuplicateTiles(benchmark::State& st) {
  Scene& sc = scene();
  EditHistory& history = sc.app->document->history();
  history.clear();  // as in BM_ReplaceTileInMap
  for (auto _ : st) {
    const int steps = history.stack().index();
    sc.app->mapWindow->removeDuplicatesAction->trigger();
    Scene::settle();
    if (history.stack().index() != steps) {
      st.PauseTiming();
      history.undo();
      Scene::settle();
      st.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RemoveDuplicateTiles)
    ->Name("edit/bank/remove-duplicates/snes4/64K")
    ->MeasureProcessCPUTime();
void BM_RemoveDuplicateTilesUnusedShown(benchmark::State& st) {
  scene().app->mapWindow->showUnusedTilesAction->setChecked(true);
  BM_RemoveDuplicateTiles(st);
  scene().app->mapWindow->showUnusedTilesAction->setChecked(false);
}
BENCHMARK(BM_RemoveDuplicateTilesUnusedShown)
    ->Name("edit/bank/remove-duplicates/snes4/64K/unused-shown")
    ->MeasureProcessCPUTime();
// An Edit menu item on the Tile Viewer's selection, a 4 x 4 block framed at sheet cell (2, 3)
// of the 64 KiB bank, with the undo between steps not counted. Shading of unused tiles on, as
// the slower of the two.
void runSelectionEdit(benchmark::State& st, const char* item) {
  Scene& sc = scene();
  EditorState& s = sc.app->document->state();
  EditHistory& history = sc.app->document->history();
  history.clear();  // as in BM_ReplaceTileInMap
  QAction* action = sc.app->mapWindow->findChild<QAction*>(QString::fromLatin1(item));
  if (!action) std::abort();
  sc.app->mapWindow->showUnusedTilesAction->setChecked(true);
  s.viewerCursor = CellPos{2, 3};
  s.viewerBlock = BlockSize{4, 4};
  s.curTile = 0x0051;  // the current tile the swap takes
  Scene::settle();
  for (auto _ : st) {
    const int steps = history.stack().index();
    action->trigger();
    Scene::settle();
    st.PauseTiming();
    if (history.stack().index() == steps) std::abort();  // the step must have changed something
    history.undo();
    Scene::settle();
    st.ResumeTiming();
  }
  s.viewerBlock = BlockSize{1, 1};
  sc.app->mapWindow->showUnusedTilesAction->setChecked(false);
  Scene::settle();
}
void BM_PasteTiles(benchmark::State& st) {
  Scene& sc = scene();
  // Pasted one cell along from where it was copied, so the tiles change.
  EditorState& s = sc.app->document->state();
  s.viewerCursor = CellPos{2, 3};
  s.viewerBlock = BlockSize{4, 4};
  sc.app->mapWindow->findChild<QAction*>(QStringLiteral("copyTilesAction"))->trigger();
  EditHistory& history = sc.app->document->history();
  history.clear();  // as in BM_ReplaceTileInMap
  QAction* paste = sc.app->mapWindow->findChild<QAction*>(QStringLiteral("pasteTilesAction"));
  sc.app->mapWindow->showUnusedTilesAction->setChecked(true);
  s.viewerCursor = CellPos{3, 3};
  Scene::settle();
  for (auto _ : st) {
    const int steps = history.stack().index();
    paste->trigger();
    Scene::settle();
    st.PauseTiming();
    if (history.stack().index() == steps) std::abort();
    history.undo();
    Scene::settle();
    st.ResumeTiming();
  }
  s.viewerBlock = BlockSize{1, 1};
  sc.app->mapWindow->showUnusedTilesAction->setChecked(false);
  Scene::settle();
}
void BM_FlipTiles(benchmark::State& st) {
  runSelectionEdit(st, "flipTilesHorizontallyAction");
}
void BM_FlipTilesVertically(benchmark::State& st) {
  runSelectionEdit(st, "flipTilesVerticallyAction");
}
void BM_SwapTiles(benchmark::State& st) {
  runSelectionEdit(st, "swapTilesAction");
}
BENCHMARK(BM_PasteTiles)->Name("edit/viewer/paste-tiles/4x4")->MeasureProcessCPUTime();
BENCHMARK(BM_FlipTiles)->Name("edit/viewer/flip-tiles-h/4x4")->MeasureProcessCPUTime();
BENCHMARK(BM_FlipTilesVertically)->Name("edit/viewer/flip-tiles-v/4x4")->MeasureProcessCPUTime();
BENCHMARK(BM_SwapTiles)->Name("edit/viewer/swap-tiles/2x")->MeasureProcessCPUTime();
// Runs after the selection edits, which need distinct tiles: its drag stamps the Tile Editor's one
// tile over every cell of the sheet.
BENCHMARK(BM_DragViewerWriteBack)->Name("drag/viewer/writeback/snes4/64K")->MeasureProcessCPUTime();

// A stroke of each Tile Editor drawing tool: a press, then one move a step across the 8 x 8
// cells with the right button held, the shape drawn and the grid painted.
void runToolDrag(benchmark::State& st, DrawingTool tool) {
  Scene& sc = scene();
  TileEditorWindow& mini = *sc.app->tileEditor;
  mini.setDrawingTool(tool);
  EditorState& s = sc.app->document->state();
  for (int i = 0; i < 64; ++i) s.editPixels[i] = static_cast<Color16>(i % 3);
  s.rightColour = 0x1234;
  QTest::mousePress(mini.pixelGrid, Qt::RightButton, {}, QPoint(6, 6));
  runDrag(st, mini.pixelGrid, 8, 8, 12);
  QTest::mouseRelease(mini.pixelGrid, Qt::RightButton, {}, QPoint(6, 6));
  mini.setDrawingTool(DrawingTool::Pencil);
}
void BM_ToolPencil(benchmark::State& st) {
  runToolDrag(st, DrawingTool::Pencil);
}
void BM_ToolFill(benchmark::State& st) {
  runToolDrag(st, DrawingTool::Fill);
}
void BM_ToolLine(benchmark::State& st) {
  runToolDrag(st, DrawingTool::Line);
}
void BM_ToolRectangle(benchmark::State& st) {
  runToolDrag(st, DrawingTool::Rectangle);
}
BENCHMARK(BM_ToolPencil)->Name("drag/tileeditor/pencil")->MeasureProcessCPUTime();
BENCHMARK(BM_ToolFill)->Name("drag/tileeditor/fill")->MeasureProcessCPUTime();
BENCHMARK(BM_ToolLine)->Name("drag/tileeditor/line")->MeasureProcessCPUTime();
BENCHMARK(BM_ToolRectangle)->Name("drag/tileeditor/rectangle")->MeasureProcessCPUTime();

// Qt's own drawImage of the 320 x 240 RGB16 map picture onto a 640 x 480 widget, scaled and
// plain, each painted synchronously.
class ImageWidget : public QWidget {
 public:
  QImage image{320, 240, QImage::Format_RGB16};
  bool scaled = true;
  ImageWidget() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(640, 480);
    image.fill(Qt::darkCyan);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (scaled) {
      p.drawImage(QRect(0, 0, 640, 480), image);
    } else {
      p.drawImage(QPoint(0, 0), image);
    }
  }
};

void runDrawImage(benchmark::State& st, bool scaled) {
  application();
  ImageWidget w;
  w.scaled = scaled;
  w.show();
  Scene::settle();
  for (auto _ : st) w.repaint();
  // The window pixels written, 32 bits each.
  const QSize written = scaled ? w.size() : w.image.size();
  bench::setBytesPerIteration(st, static_cast<std::size_t>(written.width()) * written.height() * 4);
}
void BM_DrawImageScaled(benchmark::State& st) {
  runDrawImage(st, true);
}
void BM_DrawImagePlain(benchmark::State& st) {
  runDrawImage(st, false);
}
BENCHMARK(BM_DrawImageScaled)->Name("qt/drawImage/rgb16/320x240->640x480")->MeasureProcessCPUTime();
BENCHMARK(BM_DrawImagePlain)->Name("qt/drawImage/rgb16/320x240")->MeasureProcessCPUTime();

// Each about 1.6 times what the step takes in Qt's stretched drawImage, so that a step twice as
// slow fails; all on the CPU time of the whole process, pinned to one processor. And every drag
// step under 40 us.
constexpr const char* kDrawImage = "qt/drawImage/rgb16/320x240->640x480/process_time";
QUILLET_TARGET("drag/map/place/2x/process_time", kDrawImage, 0.062);
QUILLET_TARGET("drag/map/place/4x/process_time", kDrawImage, 0.066);
QUILLET_TARGET("drag/map/place/nametable/2x/process_time", kDrawImage, 0.074);
QUILLET_TARGET("drag/viewer/writeback/snes4/64K/process_time", kDrawImage, 0.106);
QUILLET_TARGET("drag/map/place/2x/unused-shown/process_time", kDrawImage, 0.072);
QUILLET_ABSOLUTE("drag/map/place/2x/process_time", 40e-6);
QUILLET_ABSOLUTE("drag/map/place/4x/process_time", 40e-6);
QUILLET_ABSOLUTE("drag/map/place/nametable/2x/process_time", 40e-6);
QUILLET_ABSOLUTE("drag/viewer/writeback/snes4/64K/process_time", 40e-6);
QUILLET_ABSOLUTE("drag/map/place/2x/unused-shown/process_time", 40e-6);
// The shading's own share: a place with it on costs little more than one without.
QUILLET_TARGET("drag/map/place/2x/unused-shown/process_time", "drag/map/place/2x/process_time",
               1.25);
// The tile usage commands and the Tile Viewer's selection edits: each about 1.8 times what it
// takes (at a load of 40 on 15 cores).
QUILLET_ABSOLUTE("edit/map/replace-tile/2x/unused-shown/process_time", 0.22e-3);
QUILLET_ABSOLUTE("edit/bank/remove-duplicates/snes4/64K/unused-shown/process_time", 0.4e-3);
QUILLET_ABSOLUTE("edit/viewer/paste-tiles/4x4/process_time", 85e-6);
QUILLET_ABSOLUTE("edit/viewer/flip-tiles-h/4x4/process_time", 80e-6);
QUILLET_ABSOLUTE("edit/viewer/flip-tiles-v/4x4/process_time", 80e-6);
QUILLET_ABSOLUTE("edit/viewer/swap-tiles/2x/process_time", 52e-6);
QUILLET_ABSOLUTE("edit/map/replace-tile/2x/process_time", 0.3e-3);
QUILLET_ABSOLUTE("edit/bank/remove-duplicates/snes4/64K/process_time", 0.4e-3);
QUILLET_TARGET("view/map/repaint/2x/process_time", kDrawImage, 0.15);

// Each drawing tool's step: about 1.8 times the 14 us it takes.
QUILLET_ABSOLUTE("drag/tileeditor/pencil/process_time", 26e-6);
QUILLET_ABSOLUTE("drag/tileeditor/fill/process_time", 26e-6);
QUILLET_ABSOLUTE("drag/tileeditor/line/process_time", 26e-6);
QUILLET_ABSOLUTE("drag/tileeditor/rectangle/process_time", 26e-6);

}  // namespace
}  // namespace quillet
