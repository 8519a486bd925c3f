/*
 * Builds a small form whose spin boxes, hex field and colour swatch all show one 15-bit word. An
 * edit in a spin box or the hex field goes through setWord, which stores the word, refreshes the
 * other controls and then calls the preview. The constructor creates every control before its own
 * first setWord call, since that function uses them all.
 */
#include "platform/ColourDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "formats/PaletteFile.h"
#include "platform/Messages.h"
#include "platform/WindowColour.h"

namespace quillet {

// Bit 15 is dropped from the request, so FFFF opens as 7FFF.
ColourDialog::ColourDialog(const ColourEditRequest& request,
                           std::function<void(std::uint16_t)> preview, QWidget* parent)
    : QDialog(parent), preview_(std::move(preview)), word_(request.word & 0x7FFF) {
  setWindowTitle(messageWith(Message::ColourEntryCaption, {QString::number(request.entry)}));
  auto* layout = new QVBoxLayout(this);
  if (request.copiesBuiltIn) {
    auto* note = new QLabel(messageText(Message::ColourEntryCopiesVga), this);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* form = new QFormLayout;
  const Message labels[3] = {Message::ColourEntryRed, Message::ColourEntryGreen,
                             Message::ColourEntryBlue};
  for (int c = 0; c < 3; ++c) {
    channels_[c] = new QSpinBox(this);
    channels_[c]->setRange(0, 31);
    form->addRow(messageText(labels[c]), channels_[c]);
    connect(channels_[c], &QSpinBox::valueChanged, this, [this, c] {
      std::uint16_t w = 0;
      // Red takes the low five bits, then green, then blue: 31, 0, 1 gives 041F.
      for (int k = 0; k < 3; ++k) w |= static_cast<std::uint16_t>(channels_[k]->value() << (5 * k));
      setWord(w, channels_[c]);
    });
  }
  wordEdit_ = new QLineEdit(this);
  // Four digits must start with 0-7, which caps the word at 7FFF; an emptied field passes but
  // fails toUInt, so the last word stays.
  wordEdit_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-7]?[0-9A-Fa-f]{0,3}")), wordEdit_));
  form->addRow(messageText(Message::ColourEntryWord), wordEdit_);
  connect(wordEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const uint w = text.toUInt(&ok, 16);
    if (ok && w <= 0x7FFF) setWord(static_cast<std::uint16_t>(w), wordEdit_);
  });
  swatch_ = new QLabel(this);
  swatch_->setFixedSize(48, 24);
  swatch_->setAutoFillBackground(true);
  form->addRow(QString(), swatch_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The word equals word_ here, so the controls are filled without a preview call.
  setWord(word_, nullptr);
}

void ColourDialog::setWord(std::uint16_t word, const QObject* from) {
  const bool changed = word != word_;
  word_ = word;
  for (int c = 0; c < 3; ++c) {
    // Rewriting the field being typed in would pad 1F to 001F under the user's cursor.
    if (channels_[c] == from) continue;
    // Unblocked, setValue would re-enter setWord with a word mixed from new and old channels.
    const QSignalBlocker quiet(channels_[c]);
    channels_[c]->setValue((word >> (5 * c)) & 31);
  }
  if (wordEdit_ != from) wordEdit_->setText(QString::asprintf("%04X", word));
  const Color16 c = snesToColor16(word);
  QPalette colours = swatch_->palette();
  colours.setColor(QPalette::Window, windowColour(c));
  swatch_->setPalette(colours);
  if (changed && preview_) preview_(word);
}

}  // namespace quillet
