#pragma once
// The About box: product name, version and notice, with a default OK button.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillet {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  void OKButtonClick();

  QFrame* Panel1 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Notice = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace quillet
