// The interval rule against a second reading of it written another way: any text, any answer
// that differs is a crash.
#include "framework/DialogInteger.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

std::optional<int> Reference(QStringView text) {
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

void Check(QStringView text) {
  if (framework::ParseDialogInteger(text) != Reference(text))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  Check(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
  // Read as UTF-16 too, to reach every code unit.
  Check(QStringView(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2)));
  return 0;
}
