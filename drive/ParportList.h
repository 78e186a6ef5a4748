// The kernel's list of parallel ports (/proc/sys/dev/parport) and the choice of one of them.
#pragma once

#include "drive/DriveState.h"
#include "drive/PpdevSystem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ravelin {

struct BaseAddress {
  unsigned long value = LPT_DATA_PORT;
  bool operator==(const BaseAddress&) const = default;
};
struct ParportNumber {
  int value = 0; // N of parportN
  bool operator==(const ParportNumber&) const = default;
};
// Which port to drive: the one at a base address (0x378 unless chosen otherwise), or parportN.
using PortChoice = std::variant<BaseAddress, ParportNumber>;

// A port the kernel knows.
struct Parport {
  int number = 0;
  unsigned long baseAddress = 0;
  bool operator==(const Parport&) const = default;
};

// "parportN", as the kernel names the port; and N back from such a name, taken only as the kernel
// writes it (decimal digits, no sign, no leading zero, within int).
std::string ParportName(int number);
std::optional<int> ParportNumberOf(std::string_view name);

// The kernel's list of ports: what could be read of it, and why not all of it.
struct ParportList {
  std::vector<Parport> ports; // by number
  // errno when the list, or a port's entry in it, could not be read; ENOENT (no driver) is not
  // one. errorAt: what could not be read, the list's folder or an entry's file.
  int error = 0;
  std::filesystem::path errorAt;
  // Entries the kernel would not have written (parport01, a base-addr of "0x378"): not ports.
  std::vector<std::string> skipped;
};

// Every port listed in infoDir. Only the kernel's listing is read: no device is opened.
ParportList ListParports(const std::filesystem::path& infoDir,
                         PpdevSystem& system = RealPpdevSystem());
// The port with that number, or the lowest-numbered one at that base address.
std::optional<Parport> FindParport(const std::vector<Parport>& ports, const PortChoice& choice);
std::filesystem::path ParportDevice(const std::filesystem::path& deviceDir, int number);

// The kernel device that has the port claimed now ("lp", "ppdev1"); none when it is free.
std::optional<std::string> ActiveDevice(const std::filesystem::path& infoDir, int number);

} // namespace ravelin
