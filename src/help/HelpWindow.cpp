#include "help/HelpWindow.h"

#include <QFont>
#include <QPoint>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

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
  textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFlowing(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(textView);

  resize(kOuterSize);
}

bool HelpWindow::loadFile(const QString& path) {
  if (!fillFromFile(path)) return false;
  showFromTop();
  return true;
}

bool HelpWindow::fillFromFile(const QString& path) {
  if (!loadRtfFile(path, *textView->document())) return false;
  shownFile_ = path;
  if (wrapsFileText_) joinLinesOfParagraphs(*textView->document());
  setFlowing(wrapsFileText_);
  return true;
}

void HelpWindow::showHtml(const QString& html) {
  shownFile_.clear();
  textView->setHtml(html);
  setFlowing(true);
  showFromTop();
}

void HelpWindow::setFlowing(bool on) {
  // Flowing, paragraphs take the window's width, as wide as the user makes it; only what is wider
  // than the window on its own (a long word, a picture) brings the horizontal scroll bar.
  // Otherwise the lines are the text's own and both scroll bars are always there.
  textView->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  textView->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}

void HelpWindow::setWrapsFileText(bool on) {
  if (on == wrapsFileText_) return;
  wrapsFileText_ = on;
  if (shownFile_.isEmpty()) return;
  // A line break and the space that replaces it are one character each: the text keeps its
  // positions, and the character at the view's top stays there.
  const int top = textView->cursorForPosition(QPoint(0, 0)).position();
  if (!fillFromFile(shownFile_)) {
    // The file cannot be read again: the text shown stays, joined when the lines are to flow.
    if (on) joinLinesOfParagraphs(*textView->document());
    setFlowing(on);
  }
  QTextCursor at(textView->document());
  at.setPosition(std::min(top, textView->document()->characterCount() - 1));
  textView->setTextCursor(at);
  // Scrolled to the end first, the view brings the cursor in at its top.
  textView->verticalScrollBar()->setValue(textView->verticalScrollBar()->maximum());
  textView->ensureCursorVisible();
  textView->horizontalScrollBar()->setValue(0);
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
