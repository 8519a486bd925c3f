// The copy of what the screen shows follows a scroll of the window: after shift(), exactly the
// pixels that the moved picture no longer matches are reported as changes.
#include <gtest/gtest.h>

#include <QRegion>
#include <vector>

#include "platform/PaintedPixels.h"

namespace quillet {
namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;

// A picture in which every pixel differs from every other.
std::vector<Color16> picture(int dx = 0, int dy = 0) {
  std::vector<Color16> p(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      p[y * kWidth + x] = static_cast<Color16>(((y - dy + 100) * 64 + (x - dx + 100)) | 0x8000);
    }
  }
  return p;
}

struct ShiftCase {
  int dx, dy;
};

class PaintedPixelsShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(PaintedPixelsShift, LeavesOnlyTheUncoveredPixelsAsChanges) {
  const auto [dx, dy] = GetParam();
  PaintedPixels painted(kWidth, kHeight);
  const std::vector<Color16> before = picture();
  painted.beginPaint(0, true);
  painted.notePainted(before.data(), QRect(0, 0, kWidth, kHeight));

  painted.shift(dx, dy);
  // The same picture moved by (dx, dy): only the band the move uncovered can differ.
  const std::vector<Color16> after = picture(dx, dy);
  QRegion changed;
  painted.forEachChange(after.data(), 1, [&](const QRect& r) { changed += r; });
  const QRegion kept = QRegion(QRect(0, 0, kWidth, kHeight)) & QRect(dx, dy, kWidth, kHeight);
  EXPECT_TRUE((changed & kept).isEmpty()) << "a moved pixel is reported as changed";
  EXPECT_EQ(changed, QRegion(QRect(0, 0, kWidth, kHeight)) - kept) << "the uncovered band";
}

INSTANTIATE_TEST_SUITE_P(Moves, PaintedPixelsShift,
                         ::testing::Values(ShiftCase{0, 8}, ShiftCase{0, -8}, ShiftCase{8, 0},
                                           ShiftCase{-8, 0}, ShiftCase{0, -1}, ShiftCase{-16, 0}));

}  // namespace
}  // namespace quillet
