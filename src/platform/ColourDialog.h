#pragma once
// The colour dialog of one palette entry: the three 5-bit SNES channels and the colour word in
// hex, which follow each other; every change is handed to the preview at once.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "platform/Platform.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace quillet {

class ColourDialog : public QDialog {
 public:
  ColourDialog(const ColourEditRequest& request, std::function<void(std::uint16_t)> preview,
               QWidget* parent = nullptr);

  std::uint16_t word() const { return word_; }

 private:
  // The word becomes `word`; the controls other than `from` show it.
  void setWord(std::uint16_t word, const QObject* from);

  std::function<void(std::uint16_t)> preview_;
  std::uint16_t word_;
  QSpinBox* channels_[3] = {};
  QLineEdit* wordEdit_ = nullptr;
  QLabel* swatch_ = nullptr;
};

}  // namespace quillet
