/*
 * Runs the editor's modal dialogs through Qt and answers its questions about held keys, mouse
 * buttons, window frames and the pointer. Each dialog opens over the window that dialogOwner()
 * gives, and the call blocks until the user is done. Methods that return an optional give nullopt
 * when the dialog was not accepted, so callers can tell a cancel from an empty answer. Nothing is
 * kept here between calls: the values come in as arguments and go back as results.
 */
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/ColourDialog.h"
#include "platform/DialogOwner.h"
#include "platform/FilterString.h"
#include "platform/MapLayoutDialog.h"
#include "platform/NesColourDialog.h"
#include "platform/PictureImportDialog.h"

namespace quillet {

// Three outcomes: nullopt when cancelled, an empty string when accepted without a selected file,
// else the chosen path.
std::optional<QString> QtPlatform::runFileDialog(const FileDialogSettings& s) {
  QFileDialog dialog(dialogOwner(), s.title, s.initialDir);
  dialog.setAcceptMode(s.kind == DialogKind::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
  // A save must accept a name that does not exist yet, hence AnyFile; opening insists on an
  // existing file.
  dialog.setFileMode(s.kind == DialogKind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = toQtNameFilters(s.filter);
  dialog.setNameFilters(filters);
  // The filter index counts from 1, and 0 or less means the first filter: 3 selects filters[2]. An
  // index past the list leaves the dialog's own selection.
  const int index = s.filterIndex <= 0 ? 0 : s.filterIndex - 1;
  if (index < filters.size()) dialog.selectNameFilter(filters[index]);
  // Leading dots go, so ".bin" and "bin" both give the suffix "bin".
  QString ext = s.defaultExt;
  while (ext.startsWith('.')) ext.remove(0, 1);
  // A wildcard extension such as "zs*" cannot be appended to a typed name.
  if (!ext.contains('*')) dialog.setDefaultSuffix(ext);
  if (!s.fileName.isEmpty()) dialog.selectFile(s.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return QString();
  return chosen.first();
}

void QtPlatform::notice(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, dialogOwner());
  box.exec();
}

Answer QtPlatform::question(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::NoIcon, caption, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogOwner());
  // Escape or closing the box counts as its Cancel button, so default covers that as well as a
  // click on Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

// A one-field askTexts(). A field left blank comes back as an empty string, while nullopt means
// cancelled.
std::optional<QString> QtPlatform::askText(const QString& caption, const QString& prompt,
                                           const QString& initial) {
  const std::optional<QStringList> texts = askTexts(caption, {{prompt, initial}});
  if (!texts || texts->isEmpty()) return std::nullopt;
  return texts->front();
}

// On Ok the texts come back in the order of `fields`, one for each field.
std::optional<QStringList> QtPlatform::askTexts(const QString& caption,
                                                const std::vector<TextField>& fields) {
  QDialog dialog(dialogOwner());
  dialog.setWindowTitle(caption);
  auto* layout = new QFormLayout(&dialog);
  // A long prompt goes above its field.
  layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
  // The dialog owns the line edits as its children; these pointers are valid only while `dialog`
  // lives, so the texts are read before returning.
  std::vector<QLineEdit*> edits;
  for (const TextField& field : fields) {
    auto* edit = new QLineEdit(field.initial, &dialog);
    layout->addRow(field.label, edit);
    edits.push_back(edit);
  }
  // The first field's text chosen, so that typing replaces it.
  if (!edits.empty()) edits.front()->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  fitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList texts;
  for (const QLineEdit* edit : edits) texts.push_back(edit->text());
  return texts;
}

// Returns the chosen position in each list, in the order of `lists`, not the item texts.
std::optional<std::vector<int>> QtPlatform::askChoices(const QString& caption,
                                                       const std::vector<ChoiceList>& lists) {
  QDialog dialog(dialogOwner());
  dialog.setWindowTitle(caption);
  auto* layout = new QFormLayout(&dialog);
  std::vector<QComboBox*> boxes;
  for (const ChoiceList& list : lists) {
    auto* box = new QComboBox(&dialog);
    box->addItems(list.items);
    // Filling an empty box makes item 0 current, so the initial choice is set after the items. An
    // index outside the list leaves no item current, and currentIndex() then gives -1.
    box->setCurrentIndex(list.initial);
    layout->addRow(list.label, box);
    boxes.push_back(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  fitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<int> chosen;
  for (const QComboBox* box : boxes) chosen.push_back(box->currentIndex());
  return chosen;
}

std::optional<MapLayout> QtPlatform::askMapLayout(const MapLayout& current) {
  MapLayoutDialog dialog(current, dialogOwner());
  fitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.layout();
}

// The dialog that receives `preview` lives only as long as this call; the colour word is returned
// only when it was accepted.
std::optional<std::uint16_t> QtPlatform::editColour(
    const ColourEditRequest& request, const std::function<void(std::uint16_t)>& preview) {
  ColourDialog dialog(request, preview, dialogOwner());
  fitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.word();
}

std::optional<PictureImportChoices> QtPlatform::askPictureImport(
    const PictureImportChoices& initial) {
  return runPictureImportDialog(initial, dialogOwner());
}

std::optional<int> QtPlatform::pickNesColour(const NesColourRequest& request) {
  NesColourDialog dialog(request, dialogOwner());
  fitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.number();
}

// Asks the window system for the keys as they are now, even if Qt has not yet handled the key
// event.
bool QtPlatform::ctrlHeld() {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

// Unlike ctrlHeld(), this is the state after the last mouse event Qt handled, so it can lag behind
// while events are waiting.
bool QtPlatform::leftButtonHeld() {
  return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

bool QtPlatform::rightButtonHeld() {
  return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
}

// The frame counts the title bar and borders, which geometry() leaves out.
QRect QtPlatform::outerRect(const QWidget& window) {
  return window.frameGeometry();
}

}  // namespace quillet

namespace quillet {

// Takes screen coordinates; a position inside a widget has to be mapped to global first.
void QtPlatform::movePointer(QPoint global) {
  QCursor::setPos(global);
}

}  // namespace quillet
