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
  // with `textView` unchanged, when the file cannot be read. The file's lines are shown as it
  // has them, scrolled both ways; with wrapsFileText() each paragraph flows to the view's width.
  bool loadFile(const QString& path);
  // Replaces the content with `html`, shown from its top and flowing to the view's width (Help >
  // "Keyboard and mouse").
  void showHtml(const QString& html);
  // Help > "Wrap help text to the window". A file shown now is shown again the new way, at the
  // same place of its text.
  bool wrapsFileText() const { return wrapsFileText_; }
  void setWrapsFileText(bool on);
  // Shows the window (restored when minimised) in front, active.
  void bringUp();

  QTextEdit* textView = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showFromTop();
  // Rebuilds `textView` from `path` for the way the file's text is shown now.
  bool fillFromFile(const QString& path);
  void setFlowing(bool on);

  bool placed_ = false;
  bool wrapsFileText_ = false;
  QString shownFile_;  // the file shown, empty for a generated page
};

}  // namespace quillet
