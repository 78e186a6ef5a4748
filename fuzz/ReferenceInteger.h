// The dialog's integer rule read a second way, for the fuzzers to hold the framework's reading
// against: the first 31 characters, blanks and tabs around an optional sign and decimal digits,
// saturated at the 32-bit limits; no digits, or a sign before a value of zero, is refused.
#pragma once

#include <QStringView>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

namespace fuzz {

inline std::optional<int> ReferenceInteger(QStringView text) {
  std::string ascii;
  for (QChar c : text.left(31)) {
    if (c.unicode() > 0x7F)
      return std::nullopt;
    ascii += static_cast<char>(c.unicode());
  }
  static const std::regex shape("[ \t]*([+-]?)([0-9]*)[ \t]*");
  std::smatch m;
  if (!std::regex_match(ascii, m, shape) || m[2].length() == 0)
    return std::nullopt;
  const bool negative = m[1] == "-";
  long long magnitude = 0;
  for (char d : m[2].str())
    magnitude = std::min(magnitude * 10 + (d - '0'), 2147483648LL);
  if (magnitude == 0 && m[1].length() > 0)
    return std::nullopt;
  if (negative)
    return static_cast<int>(-magnitude);
  return static_cast<int>(std::min(magnitude, 2147483647LL));
}

} // namespace fuzz
