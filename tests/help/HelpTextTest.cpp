// The help text shipped at the repository root documents the editor as it is built: every menu
// command with its shortcut, and only sample files that exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>

#include "help/HelpWindow.h"
#include "help/RtfDocument.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"

namespace quillet::test {
namespace {

QString repositoryRoot() {
  QDir dir = QFileInfo(QStringLiteral(__FILE__)).dir();  // tests/help
  dir.cdUp();
  dir.cdUp();
  return dir.absolutePath();
}

class HelpTextTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    ASSERT_TRUE(loadRtfFile(repositoryRoot() + QStringLiteral("/Quillet.rtf"), help));
    text = help.toPlainText();
  }

  // Every command of the menu and its submenus.
  static void collect(const QList<QAction*>& actions, QList<QAction*>& out) {
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      if (a->menu()) {
        collect(a->menu()->actions(), out);
      } else {
        out.append(a);
      }
    }
  }

  QTextDocument help;
  QString text;
};

TEST_F(HelpTextTest, DocumentsEveryMenuCommandWithItsShortcut) {
  QList<QAction*> commands;
  collect(app->mapWindow->menuBar()->actions(), commands);
  ASSERT_GE(commands.size(), 20);
  for (QAction* a : commands) {
    const QString caption = QString(a->text()).remove(QLatin1Char('&'));
    SCOPED_TRACE(caption.toStdString());
    EXPECT_TRUE(text.contains(caption));
    const QString keys = a->shortcut().toString(QKeySequence::PortableText);
    if (!keys.isEmpty()) {
      EXPECT_TRUE(text.contains(caption + QStringLiteral(" (") + keys)) << keys.toStdString();
    }
  }
}

TEST_F(HelpTextTest, SampleFilesItNamesExist) {
  const QRegularExpression sample(QStringLiteral("samples/([A-Za-z0-9_.-]+[A-Za-z0-9])"));
  int named = 0;
  for (auto it = sample.globalMatch(text); it.hasNext();) {
    const QString name = it.next().captured(1);
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(QFileInfo::exists(repositoryRoot() + QStringLiteral("/samples/") + name));
    ++named;
  }
  EXPECT_GE(named, 5);
  // Where an installed editor has them (tests/app/CheckInstall.cmake checks that they are).
  EXPECT_TRUE(text.contains(QStringLiteral("share/quillet/samples")));
}

TEST_F(HelpTextTest, TellsWhatTheEditorKeepsBetweenSessions) {
  EXPECT_FALSE(text.contains(QStringLiteral("keeps no settings")));
  EXPECT_TRUE(text.simplified().contains(
      QStringLiteral("Quillet reads and writes no settings file, unless you check Option > "
                     "Remember settings between sessions")));
}

TEST_F(HelpTextTest, HeadingsStandOut) {
  // The first block is the title; section headings are bold and larger than the body text.
  const QTextBlock title = help.firstBlock();
  EXPECT_EQ(title.text(), QStringLiteral("Quillet Help"));
  qreal bodySize = 0;
  int headings = 0;
  for (QTextBlock b = help.begin(); b != help.end(); b = b.next()) {
    const QTextCharFormat f = b.begin().fragment().charFormat();
    if (b.text() == QStringLiteral("Tile formats") || b.text() == QStringLiteral("The menu")) {
      EXPECT_EQ(f.fontWeight(), QFont::Bold);
      ++headings;
    }
    if (b.text().startsWith(QStringLiteral("Quillet edits"))) bodySize = f.fontPointSize();
  }
  EXPECT_EQ(headings, 2);
  ASSERT_GT(bodySize, 0);
  const QTextCharFormat titleFormat = title.begin().fragment().charFormat();
  EXPECT_GT(titleFormat.fontPointSize(), bodySize);
}

TEST_F(HelpTextTest, LinesBreakBetweenWordsAndJoinIntoOneLinePerParagraph) {
  // Shown in its own lines, or each paragraph joined into one that flows to the window's
  // width: every break stands for the space between two words.
  const QChar lineBreak(QChar::LineSeparator);
  int breaks = 0;
  for (QTextBlock b = help.firstBlock(); b.isValid(); b = b.next()) {
    const QStringList lines = b.text().split(lineBreak);
    breaks += static_cast<int>(lines.size()) - 1;
    for (const QString& line : lines) {
      EXPECT_FALSE(line.isEmpty()) << b.text().toStdString();
      EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')))
          << line.toStdString();
    }
  }
  EXPECT_GT(breaks, 0);
  QTextDocument joined;
  ASSERT_TRUE(loadRtfFile(repositoryRoot() + QStringLiteral("/Quillet.rtf"), joined));
  joinLinesOfParagraphs(joined);
  ASSERT_EQ(joined.blockCount(), help.blockCount());
  for (QTextBlock j = joined.firstBlock(), b = help.firstBlock(); j.isValid();
       j = j.next(), b = b.next()) {
    EXPECT_EQ(j.text(), QString(b.text()).replace(lineBreak, QLatin1Char(' ')));
  }
}

TEST_F(HelpTextTest, TheHelpFitsItsWindowInItsOwnLinesOrFlowingAndTheKeyboardWindowFlows) {
  ASSERT_TRUE(QFile::copy(repositoryRoot() + QStringLiteral("/Quillet.rtf"),
                          QStringLiteral("Quillet.rtf")));
  app->help->showHelp();
  app->mapWindow->keyGuideAction->trigger();
  HelpWindow* keyGuide = app->mapWindow->keyGuide;
  ASSERT_NE(keyGuide, nullptr);
  for (HelpWindow* window : {app->helpWindow.get(), keyGuide}) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  QCoreApplication::processEvents();
  // The file's own lines fit the window at its start size: the horizontal scroll bar is there,
  // with nothing to scroll.
  const QTextEdit& helpView = *app->helpWindow->textView;
  EXPECT_EQ(helpView.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_TRUE(helpView.horizontalScrollBar()->isVisible());
  EXPECT_EQ(helpView.horizontalScrollBar()->maximum(), 0);
  const QTextDocument& shown = *helpView.document();
  const qreal room = helpView.viewport()->width() - 2 * shown.documentMargin();
  for (QTextBlock b = shown.firstBlock(); b.isValid(); b = b.next()) {
    const qreal indent = b.blockFormat().leftMargin() + b.blockFormat().rightMargin();
    for (int i = 0; i < b.layout()->lineCount(); ++i) {
      const QTextLine line = b.layout()->lineAt(i);
      EXPECT_LE(line.x() + line.naturalTextWidth(), room - indent + b.blockFormat().leftMargin())
          << b.text().mid(line.textStart(), line.textLength()).toStdString();
    }
  }

  // Flowing, the paragraphs fill the window's width and no horizontal scroll bar shows.
  app->mapWindow->wrapHelpTextAction->trigger();
  QCoreApplication::processEvents();
  int longest = 0;
  for (QTextBlock b = helpView.document()->firstBlock(); b.isValid(); b = b.next()) {
    EXPECT_FALSE(b.text().contains(QChar(QChar::LineSeparator))) << b.text().toStdString();
    longest = std::max(longest, b.layout()->lineCount());
  }
  EXPECT_GT(longest, 5);
  for (HelpWindow* window : {app->helpWindow.get(), keyGuide}) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_EQ(window->textView->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(window->textView->horizontalScrollBar()->isVisible());
  }
}

}  // namespace
}  // namespace quillet::test
