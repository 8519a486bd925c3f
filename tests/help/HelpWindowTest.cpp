// Help > Contents: the help window shows "Quillet.rtf" of the working directory, read anew on
// every use; without the file nothing happens.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <cstdlib>

#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/NamedPipe.h"

namespace quillet::test {
namespace {

class HelpWindowTest : public EditorFixture {
 protected:
  void writeHelp(const std::string& rtf) {
    makeFile("Quillet.rtf", std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
  }
  HelpWindow& help() { return *app->helpWindow; }
  QString memoText() { return help().textView->toPlainText(); }
  int helpWindowCount() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<HelpWindow*>(w) != nullptr;
    return n;
  }
};

TEST_F(HelpWindowTest, ShowsTheFileAsItIsNow) {
  EXPECT_FALSE(help().isVisible());  // created at start, hidden until asked for
  writeHelp(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 First {\b version}\par of the help\par})");
  app->help->showHelp();
  ASSERT_TRUE(help().isVisible());
  EXPECT_EQ(memoText(), QStringLiteral("First version\nof the help"));

  // The file changes while the window is open: the next Contents shows the new text in the
  // same window, replacing the old.
  writeHelp(R"({\rtf1 Second caf\'e9\par})");
  app->help->showHelp();
  EXPECT_TRUE(help().isVisible());
  EXPECT_EQ(memoText(), QStringLiteral("Second café"));
  EXPECT_EQ(helpWindowCount(), 1);

  // Closing only hides; Contents brings it back with the file read again.
  help().close();
  EXPECT_FALSE(help().isVisible());
  writeHelp(R"({\rtf1 Third\par})");
  app->help->showHelp();
  EXPECT_TRUE(help().isVisible());
  EXPECT_EQ(memoText(), QStringLiteral("Third"));
  EXPECT_EQ(helpWindowCount(), 1);

  // A minimised help window comes back.
  help().setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(help().isMinimized());
  app->help->showHelp();
  EXPECT_FALSE(help().isMinimized());
  EXPECT_TRUE(help().isVisible());
}

TEST_F(HelpWindowTest, OpensAtTheTopEveryTime) {
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 200; ++i)
    rtf += "line " + std::to_string(i) + " " + std::string(80, 'w') + "\\par ";
  writeHelp(rtf + "}");
  QTextEdit& textView = *help().textView;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    app->help->showHelp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help()));
    QCoreApplication::processEvents();
    EXPECT_GT(textView.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(textView.verticalScrollBar()->value(), 0);
    EXPECT_EQ(textView.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(textView.textCursor().position(), 0);
    // Scrolled down by the user, the next Contents starts at the top again.
    textView.verticalScrollBar()->setValue(textView.verticalScrollBar()->maximum());
    textView.moveCursor(QTextCursor::End);
  }
}

TEST_F(HelpWindowTest, WithoutTheFileNothingHappens) {
  app->help->showHelp();
  EXPECT_FALSE(help().isVisible());
  EXPECT_TRUE(memoText().isEmpty());
  EXPECT_TRUE(script.notices.empty());

  // A folder of that name is no help file either.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Quillet.rtf")));
  app->help->showHelp();
  EXPECT_FALSE(help().isVisible());
  EXPECT_TRUE(script.notices.empty());

  // Nor is a named pipe, and Contents does not wait for someone to write into it.
  ASSERT_TRUE(QDir().rmdir(QStringLiteral("Quillet.rtf")));
  const NamedPipe pipe(
      QDir::current().absoluteFilePath(QStringLiteral("Quillet.rtf")).toStdString());
  app->help->showHelp();
  EXPECT_FALSE(pipe.hadToRelease()) << "Contents waited on the pipe";
  EXPECT_FALSE(help().isVisible());
  EXPECT_TRUE(memoText().isEmpty());
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(HelpWindowTest, TheFileIsLookedForInTheWorkingDirectoryOnly) {
  // A help file elsewhere, as in the folder the editor was started from, does not count.
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
  makeFile("sub/Quillet.rtf", {'{', 'x', '}'});
  app->help->showHelp();
  EXPECT_FALSE(help().isVisible());
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral("sub")));
  app->help->showHelp();
  EXPECT_TRUE(help().isVisible());
  EXPECT_EQ(memoText(), QStringLiteral("x"));
}

TEST_F(HelpWindowTest, AHugeDocumentShowsItsBeginningAndSaysTheRestWasLeftOut) {
  // 11,000 paragraphs at 500 pt: a small file whose full layout would be far taller than Qt's
  // text layout can handle.
  std::string rtf = "{\\rtf1\\fs1000 ";
  for (int i = 0; i < 11'000; ++i) rtf += "x\\par ";
  writeHelp(rtf + "}");
  app->help->showHelp();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help()));
  const QTextDocument& doc = *help().textView->document();
  EXPECT_EQ(doc.firstBlock().text(), QStringLiteral("x"));
  EXPECT_EQ(doc.lastBlock().text(),
            QStringLiteral("[The rest of the help text was left out: it is too long to show.]"));
  EXPECT_LT(help().textView->verticalScrollBar()->maximum(), 8'000'000);
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(HelpWindowTest, WindowAndViewSettings) {
  std::string words;
  for (int i = 0; i < 120; ++i)
    words += "word" + std::to_string(i) + (i % 8 == 7 && i < 119 ? "\\line " : " ");
  writeHelp("{\\rtf1 " + words + "\\par " + std::string(300, 'w') + "\\par}");
  app->help->showHelp();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help()));
  EXPECT_EQ(help().windowTitle(), QStringLiteral("Help..."));
  EXPECT_EQ(help().frameGeometry().size(), QSize(386, 440));
  const QRect screen = help().screen()->geometry();
  EXPECT_LE(std::abs(help().frameGeometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(help().frameGeometry().center().y() - screen.center().y()), 1);
  EXPECT_FALSE(help().isModal());

  QTextEdit& textView = *help().textView;
  EXPECT_EQ(textView.geometry(), help().rect());  // fills the client
  EXPECT_TRUE(textView.isReadOnly());
  EXPECT_EQ(textView.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The file's lines as the file has them, however wide the window: the long line stays one
  // and scrolls sideways.
  EXPECT_FALSE(app->mapWindow->wrapHelpTextAction->isChecked());
  EXPECT_EQ(textView.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(textView.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(textView.document()->firstBlock().layout()->lineCount(), 15);
  EXPECT_EQ(textView.document()->lastBlock().layout()->lineCount(), 1);
  EXPECT_GT(textView.horizontalScrollBar()->maximum(), 0);
  const QString inLines = textView.document()->firstBlock().text();

  // Help > "Wrap help text to the window": the paragraph, joined, flows to the window's width
  // in many lines, each inside the view.
  app->mapWindow->wrapHelpTextAction->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(textView.document()->firstBlock().text(),
            QString(inLines).replace(QChar(QChar::LineSeparator), QLatin1Char(' ')));
  EXPECT_EQ(textView.lineWrapMode(), QTextEdit::WidgetWidth);
  const QTextLayout& flowed = *textView.document()->firstBlock().layout();
  EXPECT_GT(flowed.lineCount(), 15);
  for (int i = 0; i < flowed.lineCount(); ++i) {
    EXPECT_LE(flowed.lineAt(i).naturalTextWidth(), textView.viewport()->width()) << i;
  }
  // Even a word wider than the window breaks: nothing scrolls sideways.
  EXPECT_EQ(textView.horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(textView.horizontalScrollBar()->isVisible());
  // Wider, the same paragraph takes fewer lines.
  const int lines = textView.document()->firstBlock().layout()->lineCount();
  help().resize(help().width() + 300, help().height());
  QCoreApplication::processEvents();
  EXPECT_LT(textView.document()->firstBlock().layout()->lineCount(), lines);
  // The next Contents reads the file the same way; unchecked, its lines are back.
  app->help->showHelp();
  EXPECT_EQ(textView.lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_FALSE(textView.document()->firstBlock().text().contains(QChar(QChar::LineSeparator)));
  app->mapWindow->wrapHelpTextAction->trigger();
  EXPECT_EQ(textView.document()->firstBlock().text(), inLines);
  EXPECT_EQ(textView.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(textView.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  help().resize(help().width() - 300, help().height());

  // Typing changes nothing.
  const QString before = textView.toPlainText();
  textView.setFocus();
  QTest::keyClicks(textView.viewport(), "typed");
  QTest::keyClick(textView.viewport(), Qt::Key_Backspace);
  EXPECT_EQ(textView.toPlainText(), before);

  // Once the user has moved it, reopening leaves it where it is.
  help().move(help().pos() + QPoint(17, 9));
  const QPoint moved = help().pos();
  help().close();
  app->help->showHelp();
  EXPECT_EQ(help().pos(), moved);
}

TEST_F(HelpWindowTest, TurningTheWrapOverKeepsThePlaceInTheText) {
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 80; ++i) {
    rtf += "Paragraph " + std::to_string(i) + " has a first line\\line and a second line\\par ";
  }
  writeHelp(rtf + "}");
  app->help->showHelp();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help()));
  QTextEdit& textView = *help().textView;
  const auto blockAtTop = [&] { return textView.cursorForPosition(QPoint(0, 0)).blockNumber(); };
  const QTextBlock middle = textView.document()->findBlockByNumber(40);
  textView.verticalScrollBar()->setValue(
      static_cast<int>(textView.document()->documentLayout()->blockBoundingRect(middle).top()));
  const int top = blockAtTop();
  ASSERT_GE(top, 39);
  ASSERT_LE(top, 40);
  for (int turn = 0; turn < 2; ++turn) {
    app->mapWindow->wrapHelpTextAction->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(blockAtTop(), top) << turn;
  }
  // The keyboard and mouse window flows whatever the setting.
  help().close();
  app->mapWindow->keyGuideAction->trigger();
  ASSERT_NE(app->mapWindow->keyGuide, nullptr);
  const QString guide = app->mapWindow->keyGuide->textView->toPlainText();
  app->mapWindow->wrapHelpTextAction->trigger();
  EXPECT_EQ(app->mapWindow->keyGuide->textView->toPlainText(), guide);
  EXPECT_EQ(app->mapWindow->keyGuide->textView->lineWrapMode(), QTextEdit::WidgetWidth);
}

}  // namespace
}  // namespace quillet::test
