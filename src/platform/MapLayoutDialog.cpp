#include "platform/MapLayoutDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Messages.h"

namespace quillet {
namespace {

// The controls are named for the tests that drive the dialog.
QSpinBox* spinBox(QWidget* parent, const char* name, int bottom, int top, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(bottom, top);
  box->setValue(value);
  return box;
}

}  // namespace

MapLayoutDialog::MapLayoutDialog(const MapLayout& current, QWidget* parent)
    : QDialog(parent), start_(current), wanted_(current.order) {
  setWindowTitle(messageText(Message::MapLayoutCaption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  cols_ = spinBox(this, "columns", 1, kLayoutMaxCols, current.cols);
  // As many rows as columns (128 x 128 fills a layout's cells), or the map's own when it has
  // more (a size given on the command line).
  rows_ = spinBox(this, "rows", 1, std::clamp(current.rows, kLayoutMaxCols, kLayoutMaxRows),
                  current.rows);
  entry_ = new QComboBox(this);
  entry_->setObjectName(QStringLiteral("entrySize"));
  entry_->addItems(
      {messageText(Message::MapLayoutTwoBytes), messageText(Message::MapLayoutOneByte)});
  entry_->setCurrentIndex(current.entryBytes == 1 ? 1 : 0);
  order_ = new QComboBox(this);
  order_->setObjectName(QStringLiteral("order"));
  order_->addItems(
      {messageText(Message::MapLayoutRowMajor), messageText(Message::MapLayoutScreens)});
  base_ = spinBox(this, "tileBase", 0, largestTileNumber(current), current.tileBase);
  form->addRow(messageText(Message::MapLayoutColumns), cols_);
  form->addRow(messageText(Message::MapLayoutRows), rows_);
  form->addRow(messageText(Message::MapLayoutEntrySize), entry_);
  form->addRow(messageText(Message::MapLayoutOrder), order_);
  form->addRow(messageText(Message::MapLayoutTileBase), base_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(cols_, &QSpinBox::valueChanged, this, [this] { followSize(); });
  connect(rows_, &QSpinBox::valueChanged, this, [this] { followSize(); });
  connect(entry_, &QComboBox::currentIndexChanged, this, [this] { followSize(); });
  // The order's own changes: followSize sets it with its signals blocked.
  connect(order_, &QComboBox::currentIndexChanged, this,
          [this](int index) { wanted_ = index == 1 ? MapOrder::Screens : MapOrder::Rows; });
  followSize();
}

bool MapLayoutDialog::screensApply() const {
  const int c = cols_->value(), r = rows_->value();
  // The map's own size in screens also stays offered, whatever its size.
  if (start_.order == MapOrder::Screens && c == start_.cols && r == start_.rows) return true;
  return (c == 64 && r == 32) || (c == 32 && r == 64) || (c == 64 && r == 64);
}

void MapLayoutDialog::followSize() {
  const bool screens = screensApply();
  const QSignalBlocker quiet(order_);
  order_->setEnabled(screens);
  order_->setCurrentIndex(screens && wanted_ == MapOrder::Screens ? 1 : 0);
  // A 1-byte entry holds tile numbers up to 255 only.
  MapLayout entry;
  entry.entryBytes = entry_->currentIndex() == 1 ? 1 : 2;
  base_->setMaximum(largestTileNumber(entry));
}

MapLayout MapLayoutDialog::layout() const {
  MapLayout chosen;
  chosen.cols = cols_->value();
  chosen.rows = rows_->value();
  chosen.entryBytes = entry_->currentIndex() == 1 ? 1 : 2;
  chosen.order = screensApply() && order_->currentIndex() == 1 ? MapOrder::Screens : MapOrder::Rows;
  chosen.tileBase = base_->value();
  return chosen;
}

}  // namespace quillet
