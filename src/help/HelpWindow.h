#pragma once
// The help window: a read-only rich-text view of "Quillet.rtf", or of a text the editor makes.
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
  // Replaces the content with `html`, shown from its top (Help > "Keyboard and mouse").
  void showHtml(const QString& html);
  // Shows the window (restored when minimised) in front, active.
  void bringUp();

  QTextEdit* textView = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showFromTop();

  bool placed_ = false;
};

}  // namespace quillet
