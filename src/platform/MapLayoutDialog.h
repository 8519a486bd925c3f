#pragma once
// The dialog of "Map size and layout...": columns and rows, the entry size, the order (SNES
// 32 x 32 screens only for the sizes made of such screens) and the tile base, starting at the
// map's layout now.
#include <QDialog>

#include "formats/MapLayout.h"

class QComboBox;
class QSpinBox;

namespace quillet {

class MapLayoutDialog : public QDialog {
 public:
  explicit MapLayoutDialog(const MapLayout& current, QWidget* parent = nullptr);

  // The layout the controls show.
  MapLayout layout() const;

 private:
  bool screensApply() const;
  // The order and the tile base follow the size and the entry size.
  void followSize();

  MapLayout start_;
  // The order last chosen, shown again whenever the size allows it.
  MapOrder wanted_;
  QSpinBox* cols_ = nullptr;
  QSpinBox* rows_ = nullptr;
  QComboBox* entry_ = nullptr;
  QComboBox* order_ = nullptr;
  QSpinBox* base_ = nullptr;
};

}  // namespace quillet
