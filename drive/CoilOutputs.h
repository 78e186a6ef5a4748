// Where the four coil lines come out, as the operator's views name them: the data lines of the
// parallel port (pins 2 to 5), or four lines of a GPIO chip.
#pragma once

#include <array>
#include <string>

namespace ravelin {

struct CoilOutputs {
  bool gpio = false;
  // The GPIO lines as shown, coil line 0 first: their names, or their offsets (UTF-8).
  std::array<std::string, 4> gpioLines;
};

} // namespace ravelin
