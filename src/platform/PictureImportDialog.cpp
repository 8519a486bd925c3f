/*
 * Builds a modal options dialog afresh for each call, fills its controls from the given choices
 * and, after OK, reads them back into a new struct. Nothing is kept between calls, so remembering
 * the last choices is up to the caller.
 */
#include "platform/PictureImportDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "platform/DialogOwner.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

QSpinBox* spinBox(QWidget* parent, int low, int high, int value) {
  auto* box = new QSpinBox(parent);
  // The range must come before the value: a new spin box stops at 99, so a tile base of 512 set
  // first would be cut to 99.
  box->setRange(low, high);
  box->setValue(value);
  return box;
}

}  // namespace

std::optional<PictureImportChoices> runPictureImportDialog(const PictureImportChoices& initial,
                                                           QWidget* parent) {
  // The dialog lives on the stack and owns its controls, so their values have to be read before
  // this function returns.
  QDialog dialog(parent);
  dialog.setWindowTitle(messageText(Message::ImportOptionsCaption));
  auto* form = new QFormLayout(&dialog);
  // The widest ranges any format takes: the import refuses what the format in use cannot hold.
  QSpinBox* tileBase = spinBox(&dialog, 0, 1023, initial.tileBase);
  QSpinBox* paletteBase = spinBox(&dialog, 0, 7, initial.paletteBase);
  QSpinBox* subpalettes = spinBox(&dialog, 1, 8, initial.subpalettes);
  auto* flips = new QCheckBox(messageText(Message::ImportOptionsFlips), &dialog);
  flips->setChecked(initial.flips);
  auto* reuse = new QCheckBox(messageText(Message::ImportOptionsReuse), &dialog);
  reuse->setChecked(initial.reuseTiles);
  auto* priority = new QCheckBox(messageText(Message::ImportOptionsPriority), &dialog);
  priority->setChecked(initial.priorityPicture);
  auto* more = new QCheckBox(messageText(Message::ImportOptionsMorePictures), &dialog);
  more->setChecked(initial.morePictures);
  form->addRow(messageText(Message::ImportOptionsTileBase), tileBase);
  form->addRow(messageText(Message::ImportOptionsPaletteBase), paletteBase);
  form->addRow(messageText(Message::ImportOptionsSubpalettes), subpalettes);
  form->addRow(flips);
  form->addRow(reuse);
  form->addRow(priority);
  form->addRow(more);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  fitTitle(dialog);
  // Closing the window or pressing Escape rejects the dialog too, and gives nothing just as Cancel
  // does.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A new option needs a line here as well as a control; without it the struct's default comes
  // back, whatever the user set.
  PictureImportChoices chosen;
  chosen.tileBase = tileBase->value();
  chosen.paletteBase = paletteBase->value();
  chosen.subpalettes = subpalettes->value();
  chosen.flips = flips->isChecked();
  chosen.reuseTiles = reuse->isChecked();
  chosen.priorityPicture = priority->isChecked();
  chosen.morePictures = more->isChecked();
  return chosen;
}

}  // namespace quillet
