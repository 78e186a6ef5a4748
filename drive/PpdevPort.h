// The parallel port, reached through Linux's ppdev driver: by default the one at 0x378, or the
// one the operator chose. One object holds the claimed port for its whole life: it is found,
// locked and claimed on opening, written one byte at a time, and released on destruction. An
// unclaimed port cannot be written because it cannot exist. When the port cannot be had, the
// opener says why as data; putting that into words for the operator is the application's part.
#pragma once

#include "drive/DriveState.h"
#include "drive/PortWriter.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

class PpdevSystem;
PpdevSystem& RealPpdevSystem();

// Every port listed in infoDir. Only the kernel's listing is read: no device is opened.
ParportList ListParports(const std::filesystem::path& infoDir,
                         PpdevSystem& system = RealPpdevSystem());
// The port with that number, or the lowest-numbered one at that base address.
std::optional<Parport> FindParport(const std::vector<Parport>& ports, const PortChoice& choice);
std::filesystem::path ParportDevice(const std::filesystem::path& deviceDir, int number);

// The kernel device that has the port claimed now ("lp", "ppdev1"); none when it is free.
std::optional<std::string> ActiveDevice(const std::filesystem::path& infoDir, int number);

struct PortHolder {
  int pid = 0;
  std::string command;
  bool operator==(const PortHolder&) const = default;
};

// The few system calls the port needs; tests put a fake device behind them.
class PpdevSystem {
public:
  virtual ~PpdevSystem() = default;
  virtual int Open(const char* path, int flags);
  virtual int Lstat(const char* path, struct stat* status);
  virtual int Fstat(int fd, struct stat* status);
  // The file a path leads to (through /proc's links to open files): its type and device alone.
  virtual int Stat(const char* path, struct stat* status);
  virtual int Close(int fd);
  virtual int Flock(int fd, int operation);
  virtual int Ioctl(int fd, unsigned long request, void* argument);
  // The claim's deadline.
  virtual int TimerCreate(clockid_t clock, sigevent* event, timer_t* timer);
};

PpdevSystem& RealPpdevSystem();

// The processes that have the character device `device` (its st_rdev) open, by pid, as far as
// permissions let processDir show: each descriptor's opened file is looked at, not its path.
std::vector<PortHolder> FindHolders(const std::filesystem::path& processDir, dev_t device,
                                    PpdevSystem& system = RealPpdevSystem());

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
  PortChoice wanted;            // the port that was looked for
  std::filesystem::path device; // its device file; empty when the kernel has no such port
  int error = 0;                // errno of the call that failed (Other, ListUnreadable)
  std::vector<Parport> ports;   // every port the kernel has
  std::vector<std::string> skipped; // entries of the kernel's list that were not taken
  std::filesystem::path listDir;    // the kernel's list; ListUnreadable: what could not be read
  FoundNode found;              // NotADevice: what is at the device's path
  std::string activeDevice;     // Busy: the kernel device holding the port, when known
  std::vector<PortHolder> holders; // Busy: the processes with the device open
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
