/*
 * Pins down which texts ParseDialogInteger reads as an int and which it refuses with nullopt: one
 * table covers signs, blanks, overflow and the length limit, and a second test covers characters
 * outside ASCII.
 */
#include "framework/DialogInteger.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace framework {
namespace {

struct Case {
  const char* text;
  std::optional<int> expected; // nullopt: refused
};

// Too large a value is clamped, not refused: 2147483648 gives 2147483647. A signed zero is
// refused, a bare one is not. In the last case 29 zeros and "12" fill the 31 characters read, so
// "345" is lost.
TEST(DialogIntegerTest, ReadsTheWayADialogDoes) {
  const Case cases[] = {
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\t", std::nullopt},
      {"-0", std::nullopt},
      {"+0", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"0", 0},
      {"00", 0},
      {" 0", 0},
      {"0010", 10},
      {"+50", 50},
      {"-50", -50},
      {" 12 ", 12},
      {"\t12\t", 12},
      {"12ab", std::nullopt},
      {"1 2", std::nullopt},
      {"+ 5", std::nullopt},
      {"0x10", std::nullopt},
      {"12\n", std::nullopt}, // only blanks and tabs count as blanks
      {"1e3", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      // Only 31 characters are read: what lies past them is not looked at.
      {"12                             x", 12},
      {"12                            x", std::nullopt},
      {"0000000000000000000000000000012345", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDialogInteger(QString::fromUtf8(c.text)), c.expected);
  }
}

// QChar::isDigit accepts digits of other scripts, so a parser built on it would fail here.
TEST(DialogIntegerTest, RefusesTextOutsideAscii) {
  for (const char* text : {"١٢", "12€", "５５",
                           "\xC2\xA0"
                           "55"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseDialogInteger(QString::fromUtf8(text)), std::nullopt);
  }
}

} // namespace
} // namespace framework
