#pragma once
// The About box: product name, version and notice, with a default OK button.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillet {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  void okClicked();

  QFrame* panel = nullptr;
  QLabel* productNameLabel = nullptr;
  QLabel* versionLabel = nullptr;
  QLabel* noticeLabel = nullptr;
  QPushButton* okButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace quillet
