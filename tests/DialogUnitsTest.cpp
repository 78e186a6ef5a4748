// Dialog units: the base units of a font from what is measured of it, and rectangles in units
// turned into pixels, each against numbers worked out by hand.
#include "framework/DialogUnits.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(DialogUnitsTest, TheBaseUnitsAreTheAverageLetterWidthAndTheHeight) {
  struct Case {
    const char* name;
    int alphabetAdvancePx;
    int heightPx;
    double x;
    int y;
  } cases[] = {
      {"8 pt at 96 dpi, 6 px a letter", 312, 13, 6.0, 13},
      {"a wider face", 364, 16, 7.0, 16},
      {"a fraction is kept, not rounded down", 338, 15, 6.5, 15},
      {"a large font", 1040, 40, 20.0, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseUnits units = BaseUnitsFrom(c.alphabetAdvancePx, c.heightPx);
    EXPECT_DOUBLE_EQ(units.x, c.x);
    EXPECT_EQ(units.y, c.y);
  }
}

TEST(DialogUnitsTest, ThePanelsRectangleFromMeasuredLetters) {
  // 320 by 103 units: 312 px of letters give 6 px a letter, 480 px across; 13 px high, 167 down.
  EXPECT_EQ(DluToPixels({0, 0, 320, 103}, BaseUnitsFrom(312, 13)), QRect(0, 0, 480, 167));
  // 364 px of letters: 7 px a letter, 560 px across.
  EXPECT_EQ(DluToPixels({260, 7, 50, 14}, BaseUnitsFrom(364, 16)), QRect(455, 14, 88, 28));
}

TEST(DialogUnitsTest, ScaleByAQuarterOfTheWidthAndAnEighthOfTheHeight) {
  struct Case {
    DluRect dlu;
    BaseUnits units;
    QRect pixels;
  } cases[] = {
      {{0, 0, 320, 103}, {6.4, 16}, {0, 0, 512, 206}},
      {{260, 7, 50, 14}, {6.4, 16}, {416, 14, 80, 28}},
      {{84, 32, 14, 14}, {6.0, 13}, {126, 52, 21, 23}}, // 22.75 rounds to 23
      {{1, 1, 1, 1}, {6.0, 13}, {2, 2, 2, 2}},          // 1.5 and 1.625 round up
      {{3, 3, 5, 5}, {5.1, 12}, {4, 5, 6, 8}},          // 3.825, 4.5, 6.375, 7.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dlu.x);
    EXPECT_EQ(DluToPixels(c.dlu, c.units), c.pixels);
  }
}

} // namespace
} // namespace framework
