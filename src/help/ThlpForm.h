#pragma once
// The help window: a read-only rich-text view of "Quillet.rtf".
#include <QWidget>

class QTextEdit;

namespace quillet {

class ThlpForm : public QWidget {
  Q_OBJECT
 public:
  explicit ThlpForm(QWidget* parent = nullptr);
  ~ThlpForm() override;

  // Replaces the content of `memo` with the rich text of `path`, shown from its top. False, with
  // `memo` unchanged, when the file cannot be read.
  bool loadFile(const QString& path);

  QTextEdit* memo = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
};

}  // namespace quillet
