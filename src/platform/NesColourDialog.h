#pragma once
// The dialog of an NES palette entry: the 64 colours of the master palette as a grid of swatches
// (16 to a row, as the console numbers them), each with its number; the entry's number starts
// marked and a click marks another.
#include <QDialog>

#include "platform/Platform.h"

class QButtonGroup;
class QLabel;

namespace quillet {

class NesColourDialog : public QDialog {
 public:
  explicit NesColourDialog(const NesColourRequest& request, QWidget* parent = nullptr);

  // The number marked now, 0x00-0x3F.
  int number() const { return number_; }

 private:
  void mark(int number);

  int number_;
  QButtonGroup* swatches_ = nullptr;
  QLabel* chosen_ = nullptr;
};

}  // namespace quillet
