/*
 * Builds the whole dialog in the constructor: 64 checkable buttons in an exclusive group, each
 * with its colour number as its id. A click passes that id to mark, which stores it and rewrites
 * the line below the grid. Cancel does not put the first number back, so number() counts as a
 * choice only after the dialog was accepted.
 */
#include "platform/NesColourDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/WindowColour.h"

namespace quillet {
// The mask keeps the number within the 64 swatches: 0x4D becomes 0x0D.
NesColourDialog::NesColourDialog(const NesColourRequest& request, QWidget* parent)
    : QDialog(parent), number_(request.number & 0x3F) {
  setWindowTitle(messageWith(Message::NesColourCaption, {QString::number(request.entry)}));
  auto* layout = new QVBoxLayout(this);
  // True for entries 0, 4, 8 and so on, the first of each group of four.
  if ((request.entry & 3) == 0) {
    auto* note = new QLabel(messageText(Message::NesColourShared), this);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  swatches_ = new QButtonGroup(this);
  swatches_->setExclusive(true);
  for (int n = 0; n < 64; ++n) {
    auto* swatch = new QToolButton(this);
    swatch->setCheckable(true);
    swatch->setFixedSize(34, 24);
    swatch->setText(QStringLiteral("$%1").arg(n, 2, 16, QLatin1Char('0')).toUpper());
    const QColor colour = windowColour(request.colours[static_cast<std::size_t>(n)]);
    // The number in black on light colours, in white on dark ones; the marked one framed.
    const QColor text = colour.lightness() > 110 ? Qt::black : Qt::white;
    swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px "
                                         "solid %1; } QToolButton:checked { border: 3px solid "
                                         "%2; font-weight: bold; }")
                              .arg(colour.name(), text.name()));
    swatches_->addButton(swatch, n);
    // Number 0x2A (42) lands in row 2, column 10, matching its two hex digits.
    grid->addWidget(swatch, n / 16, n % 16);
  }
  layout->addLayout(grid);
  chosen_ = new QLabel(this);
  layout->addWidget(chosen_);
  connect(swatches_, &QButtonGroup::idClicked, this, [this](int n) { mark(n); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // This comes last because mark uses both the swatches and the label.
  mark(number_);
}

void NesColourDialog::mark(int number) {
  number_ = number;
  // Checking a button from code does not emit idClicked, so mark is not called again.
  if (QAbstractButton* swatch = swatches_->button(number)) swatch->setChecked(true);
  chosen_->setText(
      messageWith(Message::NesColourChosen,
                  {QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0')).toUpper()}));
}

}  // namespace quillet
