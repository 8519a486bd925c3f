#include "help/HelpWindow.h"

#include <QFont>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "help/RtfDocument.h"
#include "help/ScreenPlacement.h"

namespace quillet {
namespace {
constexpr QSize kOuterSize(386, 440);
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Help..."));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

  textView = new QTextEdit(this);
  textView->setObjectName(QStringLiteral("textView"));
  textView->setReadOnly(true);
  // Paragraphs flow to the window's width, as wide as the user makes it; only what is wider than
  // the window on its own (a long word, a picture) brings the horizontal scroll bar.
  textView->setLineWrapMode(QTextEdit::WidgetWidth);
  textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textView);

  resize(kOuterSize);
}

bool HelpWindow::loadFile(const QString& path) {
  if (!loadRtfFile(path, *textView->document())) return false;
  showFromTop();
  return true;
}

void HelpWindow::showHtml(const QString& html) {
  textView->setHtml(html);
  showFromTop();
}

void HelpWindow::showFromTop() {
  // The text went in at the view's cursor, which ends up past it; the view follows its cursor.
  textView->moveCursor(QTextCursor::Start);
  textView->verticalScrollBar()->setValue(0);
  textView->horizontalScrollBar()->setValue(0);
}

void HelpWindow::bringUp() {
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

void HelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Centred once; after that the window stays where the user put it.
  if (placed_) return;
  placed_ = true;
  setOuterSize(this, kOuterSize);
  placeAtScreenCentre(this);
  // The frame of a real window manager comes later; the outer size is the frame's too.
  holdOuterSizeWhileFramed(this, kOuterSize);
}

}  // namespace quillet
