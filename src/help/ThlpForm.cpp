#include "help/ThlpForm.h"

#include <QFont>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "help/RtfDocument.h"
#include "help/ScreenPlacement.h"
#include "platform/EditorWindows.h"

namespace quillet {
namespace {
constexpr QSize kOuterSize(386, 440);
}  // namespace

ThlpForm::ThlpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("hlpForm"));
  setWindowTitle(QStringLiteral("Help..."));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

  memo = new QTextEdit(this);
  memo->setObjectName(QStringLiteral("memo"));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo);

  resize(kOuterSize);
  windows().hlpForm = this;
}

ThlpForm::~ThlpForm() {
  if (windows().hlpForm == this) windows().hlpForm = nullptr;
}

bool ThlpForm::loadFile(const QString& path) {
  if (!loadRtfFile(path, *memo->document())) return false;
  // The text went in at the view's cursor, which ends up past it; the view follows its cursor.
  memo->moveCursor(QTextCursor::Start);
  memo->verticalScrollBar()->setValue(0);
  memo->horizontalScrollBar()->setValue(0);
  return true;
}

void ThlpForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Centred once; after that the window stays where the user put it.
  if (placed_) return;
  placed_ = true;
  setOuterSize(this, kOuterSize);
  placeAtScreenCentre(this);
}

}  // namespace quillet
