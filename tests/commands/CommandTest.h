#pragma once
// A fresh editor driven through its menu commands, with helpers to make files and read state.
#include <QAction>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {

// n bytes counting 0, 1, 2, ... (mod 256) from `start`.
inline std::vector<std::uint8_t> countingBytes(std::size_t n, std::uint8_t start = 0) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(start + i);
  return v;
}

class CommandTest : public EditorFixture {
 protected:
  // The View menu item of a tile format.
  QAction* formatItem(int tag) {
    QAction* items[] = {
        mapWindow().formatActions[NesOneBitplane],    mapWindow().formatActions[NesTwoBitplane],
        mapWindow().formatActions[SnesTwoBitplane],   mapWindow().formatActions[SnesFourBitplane],
        mapWindow().formatActions[SnesEightBitplane], mapWindow().formatActions[SnesMode7]};
    return items[tag];
  }

  const FileDialogSettings& lastDialog() { return script.dialogs.back(); }
  QString startDir() { return QString::fromStdString(state().startDir); }
  QString lastNotice() { return script.notices.empty() ? QString() : script.notices.back(); }

  // The map view as shown on screen.
  QImage mapView() { return mapWindow().mapView->grab().toImage(); }

  // A file in the test folder whose bytes are all `value`.
  QString makeFilled(const std::string& name, std::size_t n, std::uint8_t value) {
    return makeFile(name, std::vector<std::uint8_t>(n, value));
  }
};

}  // namespace quillet::test
