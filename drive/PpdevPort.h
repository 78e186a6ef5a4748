// The parallel port, reached through Linux's ppdev driver: by default the one at 0x378, or the
// one the operator chose. One object holds the claimed port for its whole life: it is found,
// locked and claimed on opening, written one byte at a time, and released on destruction. An
// unclaimed port cannot be written because it cannot exist. When the port cannot be had, the
// opener says why as data; putting that into words for the operator is the application's part.
#pragma once

#include "drive/ParportList.h"
#include "drive/PortHolders.h"
#include "drive/PortWriter.h"
#include "drive/PpdevSystem.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ravelin {

struct PortLocation {
  PortChoice port;
  std::filesystem::path parportInfoDir = "/proc/sys/dev/parport";
  std::filesystem::path deviceDir = "/dev";
  // Where the processes holding a busy port are looked for.
  std::filesystem::path processDir = "/proc";
  // The last resort when the port is taken between the look at who holds it and the claim. It
  // cannot be switched off: anything below a millisecond is taken as one.
  std::chrono::milliseconds claimTimeout{2000};
};

enum class PortRefusalKind {
  NoPort,
  ListUnreadable,
  NoDevice,
  NotADevice,
  PermissionDenied,
  Busy,
  Other
};

// What was found at a device path that is not a ppdev device.
struct FoundNode {
  enum Kind { Symlink, RegularFile, Directory, Fifo, Socket, BlockDevice, CharDevice, Unknown };
  Kind kind = Unknown;
  unsigned major = 0, minor = 0; // of a device
  bool operator==(const FoundNode&) const = default;
};

// Why the port could not be had, with what it takes to put it right.
struct PortRefusal {
  PortRefusalKind kind = PortRefusalKind::Other;
  PortChoice wanted;                // the port that was looked for
  std::filesystem::path device;     // its device file; empty when the kernel has no such port
  int error = 0;                    // errno of the call that failed (Other, ListUnreadable)
  std::vector<Parport> ports;       // every port the kernel has
  std::vector<std::string> skipped; // entries of the kernel's list that were not taken
  std::filesystem::path listDir;    // the kernel's list; ListUnreadable: what could not be read
  FoundNode found;                  // NotADevice: what is at the device's path
  std::string activeDevice;         // Busy: the kernel device holding the port, when known
  std::vector<PortHolder> holders;  // Busy: the processes with the device open
};

class PpdevPort final : public PortWriter {
public:
  using OpenResult = std::variant<std::unique_ptr<PpdevPort>, PortRefusal>;
  static OpenResult Open(const PortLocation& location = {},
                         PpdevSystem& system = RealPpdevSystem());

  PpdevPort(const PpdevPort&) = delete;
  PpdevPort& operator=(const PpdevPort&) = delete;
  ~PpdevPort() override;

  std::optional<PortError> Write(std::uint8_t byte) override;
  const std::filesystem::path& Device() const { return device_; }

private:
  PpdevPort(PpdevSystem& system, int fd, std::filesystem::path device)
      : system_(system), fd_(fd), device_(std::move(device)) {}

  PpdevSystem& system_;
  int fd_;
  std::filesystem::path device_;
};

} // namespace ravelin
