// Scrolling a map larger than the view: the first visible cell (mapScroll), the two scroll bars
// beside the view, the mouse wheel and the status line's first visible cell.
//
// The view keeps its 320 x 240, 640 x 480 or 1280 x 960 pixels at every scale: a scroll bar is
// put outside it (the vertical one right of it, the horizontal one below it) and the window
// grows by the bar while it is shown. A map that fits the view in a direction shows no bar for
// it, so a map of at most 40 x 30 cells has the window of exactly the old size.
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

#include "core/EditorState.h"
#include "core/StatusText.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapScrollBar.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/FitText.h"
#include "platform/StatusField.h"

namespace quillet {
namespace {

int scrollBarExtent(const QWidget& w) {
  return w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
}

}  // namespace

void MapWindow::buildMapArea() {
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("mapArea"));
  mapView = new MapView(this, document_, history_);
  mapView->setParent(area);
  mapColsScrollBar = new MapScrollBar(Qt::Horizontal, area);
  mapColsScrollBar->setObjectName(QStringLiteral("mapColsScrollBar"));
  mapRowsScrollBar = new MapScrollBar(Qt::Vertical, area);
  mapRowsScrollBar->setObjectName(QStringLiteral("mapRowsScrollBar"));
  for (QScrollBar* bar : {mapColsScrollBar, mapRowsScrollBar}) {
    // The keys stay with the window's key handler.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->hide();
  }
  mapColsScrollBar->setPageStep(kMapMaxCols);
  mapRowsScrollBar->setPageStep(kMapMaxRows);
  connect(mapColsScrollBar, &QScrollBar::valueChanged, this, [this](int col) {
    document_.scrollMap(CellPos{col, document_.state().mapScroll.row});
  });
  connect(mapRowsScrollBar, &QScrollBar::valueChanged, this, [this](int row) {
    document_.scrollMap(CellPos{document_.state().mapScroll.col, row});
  });
  setCentralWidget(area);
}

QSize MapWindow::layOutMapArea(int width, int height) {
  mapView->setGeometry(0, 0, width, height);
  mapView->setFixedSize(width, height);
  const int extent = scrollBarExtent(*this);
  const bool across = !mapColsScrollBar->isHidden();
  const bool down = !mapRowsScrollBar->isHidden();
  mapColsScrollBar->setGeometry(0, height, width, extent);
  mapRowsScrollBar->setGeometry(width, 0, extent, height);
  const QSize size(width + (down ? extent : 0), height + (across ? extent : 0));
  centralWidget()->setFixedSize(size);
  return size;
}

void MapWindow::fitMapScroll() {
  const EditorState& s = document_.state();
  shownScroll_ = s.mapScroll;
  const CellPos last = largestFirstVisibleCell(s.mainMap);
  const bool across = last.col > 0;
  const bool down = last.row > 0;
  {
    const QSignalBlocker colsBlocker(mapColsScrollBar);
    const QSignalBlocker rowsBlocker(mapRowsScrollBar);
    mapColsScrollBar->setRange(0, last.col);
    mapColsScrollBar->setValue(s.mapScroll.col);
    mapRowsScrollBar->setRange(0, last.row);
    mapRowsScrollBar->setValue(s.mapScroll.row);
  }
  if (across != !mapColsScrollBar->isHidden() || down != !mapRowsScrollBar->isHidden()) {
    mapColsScrollBar->setVisible(across);
    mapRowsScrollBar->setVisible(down);
    // The window grows or shrinks by the bars; the companions the user has not moved follow its
    // new outer rectangle.
    setClientSize(kMapBufferWidth << s.viewScale,
                  (kMapBufferHeight << s.viewScale) + kStatusHeight);
    followCompanions();
  }
  showFirstVisibleCell();
}

void MapWindow::scrollMapBy(int cols, int rows) {
  const CellPos at = document_.state().mapScroll;
  document_.scrollMap(CellPos{at.col + cols, at.row + rows});
}

void MapWindow::wheelTurned(QPoint angleDelta, bool across) {
  // Some systems turn a Shift+wheel into a horizontal turn themselves.
  const int turn = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
  if (angleDelta.y() == 0 && angleDelta.x() != 0) across = true;
  // One notch (120) scrolls as many cells as the desktop's wheel scrolls lines; finer wheels
  // add up until they make a cell.
  wheelRest_ += turn * QApplication::wheelScrollLines();
  const int cells = wheelRest_ / 120;
  wheelRest_ -= cells * 120;
  if (cells == 0) return;
  if (across) {
    scrollMapBy(-cells, 0);
  } else {
    scrollMapBy(0, -cells);
  }
}

void MapWindow::showFirstVisibleCell() {
  const EditorState& s = document_.state();
  const CellPos last = largestFirstVisibleCell(s.mainMap);
  const bool scrolls = last.col > 0 || last.row > 0;
  if (scrolls == firstCellPanel->isHidden()) firstCellPanel->setVisible(scrolls);
  if (!scrolls) {
    firstCellPanel->clear();
    return;
  }
  firstCellPanel->setText(QStringLiteral("%1,%2").arg(s.mapScroll.col).arg(s.mapScroll.row));
}

void MapWindow::fitStatusFont() {
  constexpr int kSizeField = 170;
  constexpr int kCellField = 50;
  constexpr int kSpacing = 12;
  // The room beside the map size alone: with the first visible cell's field shown too, the
  // widest texts would need a font too small to read, and the line keeps its one font.
  const int pointerRoom = kMapBufferWidth - kSizeField - StatusField::kIndent - kSpacing;
  QFont font = statusLine->font();
  font = fontToFit(font, mapSizePanel->text(), kSizeField - 2 * mapSizePanel->margin() - 4);
  // The widest first visible cell: of a 128-column layout, of a 200-row map.
  font = fontToFit(font, QStringLiteral("88,170"), kCellField - 4);
  font = fontToFit(font, QString::fromLatin1(kWidestCellStatus), pointerRoom);
  for (QWidget* field : {static_cast<QWidget*>(mapSizePanel), static_cast<QWidget*>(firstCellPanel),
                         static_cast<QWidget*>(pointerPanel)}) {
    field->setFont(font);
  }
}

}  // namespace quillet
