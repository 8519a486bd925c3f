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

  QTextEdit* memo = nullptr;
};

}  // namespace quillet
