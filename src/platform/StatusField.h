#pragma once
// A status line field whose text follows the mouse pointer. Setting a new text repaints the field
// alone: a QLabel would ask the whole status line to lay out again on every change, which costs
// more than the rest of a drag step.
#include <QString>
#include <QWidget>

namespace quillet {

class StatusField : public QWidget {
 public:
  explicit StatusField(QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // Room for one line of the font; the width comes from the status line's layout.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kIndent = 2;  // pixels before the text

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace quillet
