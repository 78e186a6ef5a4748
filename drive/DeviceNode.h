// What the port openers share about the kernel's files and device nodes: numbers as the kernel
// writes them, and what a path turned out to be.
#pragma once

#include "drive/PpdevPort.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace ravelin {

// A number as the kernel writes one with %d or %lu: decimal digits, no sign, no leading zero.
template <typename Number>
std::optional<Number> KernelNumber(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
    return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  Number number{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return number;
}

FoundNode FoundAt(const struct stat& status);

} // namespace ravelin
