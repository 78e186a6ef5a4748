// Where a dialog opens: centred on the work area, or over its owner and kept inside the work area.
#include "framework/Centring.h"

#include <gtest/gtest.h>

#include <optional>

namespace framework {
namespace {

// The halves are cut separately: a frame 201 wide on 1024 opens at 512 - 100 = 412, where halving
// the difference, 823, would give 411.
TEST(CentringTest, CentresOnTheWorkAreaOrOverTheOwnerInsideIt) {
  const QRect work(0, 0, 1024, 768);
  // clang-format off
  struct Case {
    const char* name;
    QRect work;
    QSize frame;
    // Without an owner the result is not clamped, so an oversized frame may start at -50. With one
    // it is: 900 + 100 - 100 = 900 is pulled back to 1024 - 200 = 824. If the frame cannot fit,
    // the left and top edges win, turning 25 - 100 = -75 into 0.
    std::optional<QRect> owner;
    // The frame's top left corner, in the same coordinates as the work area.
    QPoint at;
  } cases[] = {
      {"on the work area", work, {200, 100}, std::nullopt, {412, 334}},
      {"odd sizes round toward zero", work, {201, 101}, std::nullopt, {412, 334}},
      {"a work area off the origin", {100, 50, 800, 600}, {200, 100}, std::nullopt, {400, 300}},
      {"left of the origin, rounding toward zero", {-101, 0, 100, 100}, {0, 0}, std::nullopt,
       {-51, 50}},
      {"larger than the work area, unclamped", {0, 0, 100, 100}, {201, 101}, std::nullopt,
       {-50, 0}},
      {"over its owner", work, {200, 100}, QRect(300, 200, 400, 300), {400, 300}},
      {"clamped at the left and top", work, {200, 100}, QRect(-50, -40, 100, 100), {0, 0}},
      {"clamped at the right and bottom", work, {200, 100}, QRect(900, 700, 200, 100), {824, 668}},
      {"clamped into a work area off the origin", {0, 30, 1024, 738}, {200, 100},
       QRect(0, 0, 100, 60), {0, 30}},
      {"larger than the work area: its top left", {0, 0, 100, 100}, {201, 101},
       QRect(0, 0, 50, 50), {0, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CentredPosition(c.work, c.frame, c.owner), c.at);
  }
}

} // namespace
} // namespace framework
