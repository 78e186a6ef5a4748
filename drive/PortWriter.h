// Where coil patterns go: one byte at a time to the data lines of the parallel port.
#pragma once

#include <cstdint>
#include <optional>

namespace ravelin {

struct PortError {
  int error = 0; // errno of the write that did not get through
};

class PortWriter {
public:
  virtual ~PortWriter() = default;
  // Writes the byte to the data register in one operation; says why when it did not get there.
  [[nodiscard]] virtual std::optional<PortError> Write(std::uint8_t byte) = 0;
};

// Stands in when the port could not be had: the operator has been told why, so the bytes are
// dropped without a further word.
class DroppingPortWriter final : public PortWriter {
public:
  std::optional<PortError> Write(std::uint8_t) override { return std::nullopt; }
};

} // namespace ravelin
