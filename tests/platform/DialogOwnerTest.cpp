// The desktop's small dialogs (QtPlatform) open over the window they are asked from, wide enough
// for their whole title, and the dialog of text fields hands back what was typed in each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/DialogOwner.h"
#include "platform/QtPlatform.h"

namespace quillet::test {
namespace {

// Calls `drive` with the modal dialog once it is up, then closes it if `drive` did not.
void whileShown(const std::function<void(QDialog&)>& drive, bool& driven) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, drive, &driven] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || driven) return;
    driven = true;
    drive(*dialog);
    if (dialog->isVisible()) dialog->reject();
    poll->deleteLater();
  });
  poll->start();
}

class DialogOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.setWindowTitle("owner");
    owner.setGeometry(300, 200, 400, 300);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  }
  // The dialog lies over its window: centred on it, give or take the rounding of its frame.
  void expectOverOwner(const QDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), &owner);
    const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << ", " << offset.y();
  }
  void expectTitleFits(const QDialog& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100);
  }

  QMainWindow owner;
  QtPlatform platform;
};

TEST_F(DialogOwner, TextFieldsStartOnTheirTextsAndHandBackWhatWasTyped) {
  bool driven = false;
  whileShown(
      [this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Replace tile in map");
        expectOverOwner(dialog);
        expectTitleFits(dialog);
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        EXPECT_EQ(edits[0]->text(), "25");
        EXPECT_EQ(edits[1]->text(), "5");
        // The first field's text is chosen: typing replaces it.
        QTest::keyClicks(edits[0], "$1F");
        edits[1]->selectAll();
        QTest::keyClicks(edits[1], "7");
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      },
      driven);
  const std::optional<QStringList> typed = platform.askTexts(
      "Replace tile in map", {{"Tile to replace (tile A):", "25"}, {"Tile B:", "5"}});
  EXPECT_TRUE(driven);
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(*typed, QStringList({"$1F", "7"}));

  driven = false;
  whileShown([](QDialog& dialog) { dialog.reject(); }, driven);
  EXPECT_FALSE(platform.askTexts("Replace tile in map", {{"A:", "1"}}).has_value());
  EXPECT_TRUE(driven);
}

TEST_F(DialogOwner, AOneLineQuestionFitsALongTitleAndOpensOverTheMainWindowWhenNoneIsActive) {
  // A caption far wider than its prompt and its field.
  const QString caption = "Load SNES palette (CGRAM words) from which palette entry";
  bool driven = false;
  whileShown(
      [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), caption);
        expectOverOwner(dialog);
        expectTitleFits(dialog);
        dialog.accept();
      },
      driven);
  EXPECT_EQ(platform.askText(caption, "Entry:", "16"), QString("16"));
  EXPECT_TRUE(driven);

  // None of the editor's windows active (a file dropped from another program): the main
  // window it shows.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(dialogOwner(), &other);
  other.hide();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(dialogOwner(), &owner);
}

}  // namespace
}  // namespace quillet::test
