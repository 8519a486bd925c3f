// Help > About...: the modal About box and its OK button.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "help/AboutBox.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"

namespace quillet::test {
namespace {

// Opens the one About box that the application owns, again and again. The box outlives each
// showing, so its widgets and its result can still be examined after it has closed.
class AboutBoxTest : public EditorFixture {
 protected:
  AboutBox& box() { return *app->aboutBox; }

  // Runs showAbout; `whileShown` runs inside the modal loop, then `close` ends it. Fails the
  // test if the box is still open after a while instead of hanging.
  void runAbout(const std::function<void()>& whileShown, const std::function<void()>& close) {
    bool ran = false;
    // Queued before showAbout, which does not return while the box is open; the callback then runs
    // from the box's own event loop. If the box is not visible by then, the checks are skipped and
    // ran stays false, but close is still called.
    QTimer::singleShot(0, [&] {
      ran = box().isVisible();
      if (ran) whileShown();
      close();
    });
    // Rejects the box after 5 seconds if close did not end it, so that showAbout returns. As a
    // local object the timer is gone with this call and cannot close a later showing.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &box(), &QDialog::reject);
    guard.start(5000);
    app->help->showAbout();
    EXPECT_TRUE(ran) << "the About box was not shown";
    EXPECT_FALSE(box().isVisible());
  }
};

TEST_F(AboutBoxTest, LayoutAndTexts) {
  EXPECT_FALSE(box().isVisible());
  runAbout(
      [&] {
        EXPECT_TRUE(box().isModal());
        EXPECT_EQ(box().windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(box().size(), QSize(298, 146));
        EXPECT_EQ(box().minimumSize(), box().maximumSize());  // fixed size
        const Qt::WindowFlags flags = box().windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        const QRect screen = box().screen()->geometry();
        // One pixel of tolerance, because the centre of an even width or height falls between two
        // pixels and is rounded.
        EXPECT_LE(std::abs(box().frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(box().frameGeometry().center().y() - screen.center().y()), 1);
      },
      [&] { box().okButton->click(); });

  EXPECT_EQ(box().panel->geometry(), QRect(8, 8, 281, 105));
  EXPECT_EQ(box().panel->frameShadow(), QFrame::Sunken);
  struct Label {
    QLabel* label;
    QRect rect;
    QString text;
  };
  // The rectangles are relative to the panel: 2 + 277 leaves 2 of its 281 pixels on the right, as
  // on the left. The notice is compared with its own text, so its row checks place, font and fit
  // but not the wording.
  const Label labels[] = {
      {box().productNameLabel, {2, 2, 277, 23}, QStringLiteral("Quillet")},
      {box().versionLabel, {2, 24, 277, 25}, QStringLiteral("Version: 0.95")},
      {box().noticeLabel, {2, 56, 277, 25}, box().noticeLabel->text()},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text.toStdString());
    EXPECT_EQ(l.label->parentWidget(), box().panel);
    EXPECT_EQ(l.label->geometry(), l.rect);
    EXPECT_EQ(l.label->text(), l.text);
    EXPECT_EQ(l.label->alignment(), Qt::AlignCenter);
    EXPECT_EQ(l.label->font().pixelSize(), 13);
    // The text fits its label in the font that is really used.
    EXPECT_LE(QFontMetrics(l.label->font()).horizontalAdvance(l.text), l.rect.width());
  }
  EXPECT_FALSE(box().noticeLabel->text().isEmpty());
  // The three in one family and size as the desktop resolves it, whatever it has installed.
  const QFontInfo product(box().productNameLabel->font());
  for (const QLabel* label : {box().versionLabel, box().noticeLabel}) {
    const QFontInfo info(label->font());
    EXPECT_EQ(info.family(), product.family());
    EXPECT_EQ(info.pixelSize(), product.pixelSize());
  }

  EXPECT_EQ(box().okButton->text(), QStringLiteral("OK"));
  // Centred to within a pixel: 111 to the left and 298 - 111 - 75 = 112 to the right.
  EXPECT_EQ(box().okButton->geometry(), QRect(111, 116, 75, 25));
  // Being the default button is what lets Enter, sent to the box itself in the next test, press
  // OK.
  EXPECT_TRUE(box().okButton->isDefault());
}

TEST_F(AboutBoxTest, OkEnterAndCloseEndTheBox) {
  struct Way {
    const char* name;
    std::function<void(AboutBox&)> close;
    int result;
  };
  const Way ways[] = {
      {"click OK", [](AboutBox& b) { QTest::mouseClick(b.okButton, Qt::LeftButton); },
       QDialog::Accepted},
      {"Enter", [](AboutBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, QDialog::Accepted},
      {"close box", [](AboutBox& b) { b.close(); }, QDialog::Rejected},
  };
  // The same box serves all three ways. The rejected one comes last, after two accepted ones, so a
  // result left over from an earlier showing would fail the check.
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    runAbout([] {}, [&] { w.close(box()); });
    EXPECT_EQ(box().result(), w.result);
  }
}

}  // namespace
}  // namespace quillet::test
