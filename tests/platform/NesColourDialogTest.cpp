// The dialog of an NES palette entry as the desktop shows it: 64 numbered swatches in the master
// palette's colours, the entry's number marked at start and a click marking another.
#include "platform/NesColourDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTest>

namespace quillet::test {
namespace {

TEST(NesColourDialog, ShowsTheNumberedSwatchesAndMarksTheOneClicked) {
  NesColourRequest request{5, 0x27, {}};
  for (int n = 0; n < 64; ++n) request.colours[n] = static_cast<Color16>(n * 1000);
  NesColourDialog dialog(request);
  EXPECT_EQ(dialog.windowTitle(), "NES Palette Entry 5");
  EXPECT_EQ(dialog.number(), 0x27);
  const QList<QButtonGroup*> groups = dialog.findChildren<QButtonGroup*>();
  ASSERT_EQ(groups.size(), 1);
  QButtonGroup& swatches = *groups[0];
  ASSERT_EQ(swatches.buttons().size(), 64);
  EXPECT_EQ(swatches.button(0x3F)->text(), "$3F");
  EXPECT_EQ(swatches.checkedId(), 0x27);
  QTest::mouseClick(swatches.button(0x0C), Qt::LeftButton);
  EXPECT_EQ(dialog.number(), 0x0C);
  EXPECT_EQ(swatches.checkedId(), 0x0C);
}

}  // namespace
}  // namespace quillet::test
