/*
 * Reads the text in one pass from left to right, with an index that each stage moves on; if the
 * index stops short of the end, the text is refused.
 */
#include "framework/DialogInteger.h"

#include <cstdint>
#include <limits>

namespace framework {
namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<int> ParseDialogInteger(QStringView text) {
  constexpr qsizetype kReadLimit = 31;
  text = text.left(kReadLimit);

  qsizetype at = 0;
  while (at < text.size() && IsBlank(text[at]))
    ++at;
  const QChar first = at < text.size() ? text[at] : QChar();

  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  // Past the limit the value stays pinned; the digits still have to be read to the end.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMinMagnitude = kMax + 1;
  const std::int64_t limit = negative ? kMinMagnitude : kMax;
  std::int64_t magnitude = 0;
  while (at < text.size() && IsDigit(text[at])) {
    // Pinning at each digit keeps the product far inside 64 bits. For -2147483649 the magnitude
    // goes from 214748364 to 2147483649, is cut to 2147483648, and gives the lowest int.
    magnitude = std::min(limit, magnitude * 10 + (text[at].unicode() - u'0'));
    ++at;
  }
  while (at < text.size() && IsBlank(text[at]))
    ++at;

  if (at != text.size())
    return std::nullopt;
  // With +0 the first character is the sign, so it is refused, while 007 gives 7.
  if (magnitude == 0 && first != u'0')
    return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace framework
