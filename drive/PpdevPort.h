// The parallel port at 0x378, reached through Linux's ppdev driver. One object holds the claimed
// port for its whole life: it is found, locked and claimed on opening, written one byte at a time,
// and released on destruction. An unclaimed port cannot be written because it cannot exist.
#pragma once

#include "drive/PortWriter.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace ravelin {

struct PortLocation {
  std::filesystem::path parportInfoDir = "/proc/sys/dev/parport";
  std::filesystem::path deviceDir = "/dev";
  // A port held by another program is given up on after this long rather than waited for.
  std::chrono::milliseconds claimTimeout{2000};
};

// The few system calls the port needs; tests put a fake device behind them.
class PpdevSystem {
public:
  virtual ~PpdevSystem() = default;
  virtual int Open(const char* path, int flags);
  virtual int Close(int fd);
  virtual int Flock(int fd, int operation);
  virtual int Ioctl(int fd, unsigned long request, void* argument);
};

PpdevSystem& RealPpdevSystem();

enum class PortRefusalKind { NoPort, NoDevice, PermissionDenied, Busy, Other };

struct PortRefusal {
  PortRefusalKind kind;
  std::string message; // the reason and what to do, for the operator
};

// The device file of the parport whose base address is 0x378, if the kernel knows one.
std::optional<std::filesystem::path> FindParportDevice(const PortLocation& location);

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
