#pragma once
// The help window: a read-only rich-text view of "Quillet.rtf".
#include <QWidget>

class QTextEdit;

namespace quillet {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Replaces the content of `textView` with the rich text of `path`, shown from its top. False,
  // with `textView` unchanged, when the file cannot be read.
  bool loadFile(const QString& path);

  QTextEdit* textView = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
};

}  // namespace quillet
