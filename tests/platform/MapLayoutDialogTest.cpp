// The dialog of "Map size and layout..." as the desktop shows it (QtPlatform): it starts at the
// map's layout, offers the screen order only for sizes made of 32 x 32 screens, and hands back
// what was set, or nothing on Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "formats/MapLayout.h"
#include "platform/QtPlatform.h"

namespace quillet::test {
namespace {

struct Controls {
  QDialog* dialog;
  QSpinBox* cols;
  QSpinBox* rows;
  QComboBox* entry;
  QComboBox* order;
  QSpinBox* base;
  QDialogButtonBox* buttons;
};

// Runs the real dialog from `current`, letting `drive` work its controls once it is up.
std::optional<MapLayout> runDialog(const MapLayout& current,
                                   const std::function<void(const Controls&)>& drive) {
  bool driven = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || driven) return;
    driven = true;
    const Controls c{dialog,
                     dialog->findChild<QSpinBox*>("columns"),
                     dialog->findChild<QSpinBox*>("rows"),
                     dialog->findChild<QComboBox*>("entrySize"),
                     dialog->findChild<QComboBox*>("order"),
                     dialog->findChild<QSpinBox*>("tileBase"),
                     dialog->findChild<QDialogButtonBox*>()};
    if (c.cols && c.rows && c.entry && c.order && c.base && c.buttons) {
      drive(c);
    } else {
      ADD_FAILURE() << "a control of the dialog is missing";
    }
    // A drive that left it open (or failed half way) must not leave the test waiting.
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start();
  QtPlatform platform;
  const std::optional<MapLayout> chosen = platform.askMapLayout(current);
  EXPECT_TRUE(driven);
  return chosen;
}

// Types `value` over the spin box's text, as a user does.
void typeInto(QSpinBox* box, int value) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::number(value));
}

TEST(MapLayoutDialog, StartsAtTheCurrentLayoutAndHandsBackWhatWasSet) {
  const std::optional<MapLayout> chosen =
      runDialog({64, 32, 2, MapOrder::Screens, 5}, [](const Controls& c) {
        EXPECT_EQ(c.dialog->windowTitle(), "Map size and layout...");
        EXPECT_EQ(c.cols->value(), 64);
        EXPECT_EQ(c.rows->value(), 32);
        EXPECT_EQ(c.entry->currentText(), "2 bytes");
        EXPECT_TRUE(c.order->isEnabled());
        EXPECT_EQ(c.order->currentText(), "SNES 32 x 32 screens");
        EXPECT_EQ(c.base->value(), 5);
        EXPECT_EQ(c.cols->minimum(), 1);
        EXPECT_EQ(c.cols->maximum(), 128);
        EXPECT_EQ(c.rows->maximum(), 128);
        EXPECT_EQ(c.base->maximum(), 1023);

        // A Mode 7 map: 128 x 128 in rows only, 1-byte entries, tile numbers up to 255.
        typeInto(c.cols, 128);
        typeInto(c.rows, 128);
        EXPECT_FALSE(c.order->isEnabled());
        EXPECT_EQ(c.order->currentText(), "Row-major");
        c.entry->setCurrentIndex(1);
        EXPECT_EQ(c.entry->currentText(), "1 byte (Mode 7)");
        EXPECT_EQ(c.base->maximum(), 255);
        typeInto(c.base, 4);
        QTest::mouseClick(c.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      });
  EXPECT_EQ(chosen, (MapLayout{128, 128, 1, MapOrder::Rows, 4}));
}

TEST(MapLayoutDialog, OffersScreensOnlyForSizesMadeOfScreensAndKeepsTheChoiceAcrossOthers) {
  const std::optional<MapLayout> chosen =
      runDialog({32, 30, 2, MapOrder::Rows, 0}, [](const Controls& c) {
        EXPECT_FALSE(c.order->isEnabled());
        const struct {
          int cols, rows;
          bool offered;
        } sizes[] = {{64, 32, true},  {32, 64, true},   {64, 64, true}, {32, 32, false},
                     {96, 32, false}, {128, 64, false}, {64, 30, false}};
        for (const auto& s : sizes) {
          c.cols->setValue(s.cols);
          c.rows->setValue(s.rows);
          EXPECT_EQ(c.order->isEnabled(), s.offered) << s.cols << " x " << s.rows;
        }
        // Screens chosen at 64 x 64 come back after a size that has none.
        c.rows->setValue(64);
        c.order->setCurrentIndex(1);
        typeInto(c.rows, 40);
        EXPECT_EQ(c.order->currentText(), "Row-major");
        typeInto(c.rows, 64);
        EXPECT_EQ(c.order->currentText(), "SNES 32 x 32 screens");
        QTest::keyClick(c.dialog, Qt::Key_Return);
      });
  EXPECT_EQ(chosen, (MapLayout{64, 64, 2, MapOrder::Screens, 0}));
}

TEST(MapLayoutDialog, CancelHandsBackNothing) {
  const std::optional<MapLayout> chosen =
      runDialog({32, 30, 2, MapOrder::Rows, 0}, [](const Controls& c) {
        typeInto(c.cols, 100);
        QTest::mouseClick(c.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      });
  EXPECT_FALSE(chosen.has_value());
}

}  // namespace
}  // namespace quillet::test
