// Four lines of a GPIO chip, reached through the kernel's GPIO character device (v2 uAPI of
// <linux/gpio.h>), as the port the drive writes to: coil line k is the k-th line chosen, and one
// pattern is one GPIO_V2_LINE_SET_VALUES_IOCTL, so the four lines change in one call as the
// port's data lines do. The chip is found by its device or its label, the lines by offset or
// name; nothing is guessed. When the lines cannot be had, the opener says why as data.
#pragma once

#include "drive/MotorModel.h"
#include "drive/PortWriter.h"
#include "drive/PpdevPort.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ravelin {

// The consumer label the lines carry while Ravelin holds them.
inline constexpr char kGpioConsumer[] = "ravelin";

// --port gpio:CHIP:L0,L1,L2,L3 as typed, before any chip is looked at.
struct GpioChoice {
  std::string chip;               // a device (/dev/gpiochip2, gpiochip2) or a label
  std::vector<std::string> lines; // offsets ("17") or names ("GPIO17"), coil line 0 first
  bool operator==(const GpioChoice&) const = default;
};

enum class GpioArgProblem {
  NoChip,       // nothing before the second colon
  NoLines,      // no colon after the chip
  EmptyLine,    // "17,,22,27"
  NotFourLines, // fewer or more than four
  SameLine,     // one line given twice
};

// The prefix that makes a --port value a GPIO one.
inline constexpr std::string_view kGpioPrefix = "gpio:";
bool IsGpioArgument(std::string_view value);
// value without the prefix. The chip runs up to the last colon, as labels may hold one
// ("INTC1055:00"); line names rarely do.
std::variant<GpioChoice, GpioArgProblem> ParseGpioArgument(std::string_view value);

// "gpiochipN" and N back from such a name, as the kernel writes it.
std::optional<int> GpiochipNumberOf(std::string_view name);

struct GpioLine {
  unsigned offset = 0;
  std::string name;     // empty when the line has none
  std::string consumer; // who holds it, when used
  bool used = false;
  bool operator==(const GpioLine&) const = default;
};

struct GpioChip {
  std::filesystem::path device;
  std::string name;  // the kernel's name, "gpiochip2"
  std::string label; // the driver's, "pinctrl-bcm2711"
  unsigned lines = 0;
  bool operator==(const GpioChip&) const = default;
};

// A device file that looks like a chip but could not be asked what it is.
struct UnreadChip {
  std::filesystem::path device;
  int error = 0;   // errno of the open or of the chip-info ioctl; 0: not a chip
  FoundNode found; // what is at the path when it is no character device
  bool operator==(const UnreadChip&) const = default;
};

// Nothing at the path answered as a chip (as against one that could not be opened or read).
bool IsNotAChip(const UnreadChip& unread);

struct GpioChipList {
  std::vector<GpioChip> chips; // by number
  std::vector<UnreadChip> unread;
};

struct GpioLocation {
  GpioChoice choice;
  std::filesystem::path deviceDir = "/dev";
  // The kernel's list of character device majors: a GPIO chip's is dynamic, and is known there
  // as "gpiochip".
  std::filesystem::path procDevices = "/proc/devices";
  std::uint8_t initialPattern = 0; // the lines start with it
};

// The few system calls the lines need; tests put fake chips behind them.
class GpioSystem {
public:
  virtual ~GpioSystem() = default;
  virtual int Open(const char* path, int flags);
  virtual int Lstat(const char* path, struct stat* status);
  virtual int Fstat(int fd, struct stat* status);
  virtual int Close(int fd);
  virtual int Ioctl(int fd, unsigned long request, void* argument);
};

GpioSystem& RealGpioSystem();

// Every gpiochipN in deviceDir that passes the node checks, asked for its chip info. Opening a
// chip's device changes no line.
GpioChipList ListGpioChips(const std::filesystem::path& deviceDir,
                           const std::filesystem::path& procDevices, GpioSystem& system);

enum class GpioRefusalKind {
  BadArgument,      // argProblem says what
  NoChip,           // no chip has that device or label
  SameLabel,        // more than one chip has that label: chips
  NoLine,           // the chip has no line of that offset or name: wanted.lines[problemLine]
  SameName,         // more than one line of the chip has that name
  SameLine,         // two of the four are one line (an offset and its name)
  NotAChip,         // found: what is there; error 0, or the chip-info ioctl's (ENOTTY)
  PermissionDenied, // the device, or one that might be the chip by label, cannot be opened
  Busy,             // a line is held: holders
  Other,            // error
};

struct GpioRefusal {
  GpioRefusalKind kind = GpioRefusalKind::Other;
  GpioChoice wanted;
  GpioArgProblem argProblem = GpioArgProblem::NotFourLines;
  std::filesystem::path device;   // the chip's device, when one was found
  GpioChip chip;                  // NoLine, SameLine, Busy: the chip
  std::vector<GpioLine> lines;    // NoLine, SameLine, Busy: every line of the chip
  int problemLine = -1;           // NoLine, SameLine: which of the four (coil line)
  std::vector<GpioChip> chips;    // NoChip: every chip there is
  std::vector<UnreadChip> unread; // NoChip, PermissionDenied: chips that could not be asked
  FoundNode found;                // NotAChip
  std::vector<GpioLine> holders;  // Busy: the chosen lines that are held, with their consumers
  int error = 0;
};

// The chosen chip and its four lines by offset, or why not: looked up without requesting a
// line. The command line refuses with it, and the opener starts with it.
struct GpioResolved {
  GpioChip chip;
  std::array<unsigned, kCoilLines> offsets{};
  std::vector<GpioLine> lines; // every line of the chip
};
std::variant<GpioResolved, GpioRefusal> ResolveGpio(const GpioLocation& location,
                                                    GpioSystem& system = RealGpioSystem());

class GpioPort final : public PortWriter {
public:
  using OpenResult = std::variant<std::unique_ptr<GpioPort>, GpioRefusal>;
  static OpenResult Open(const GpioLocation& location, GpioSystem& system = RealGpioSystem());

  GpioPort(const GpioPort&) = delete;
  GpioPort& operator=(const GpioPort&) = delete;
  ~GpioPort() override;

  // One ioctl, no allocation: callable from any thread.
  std::optional<PortError> Write(std::uint8_t byte) override;
  const GpioChip& Chip() const { return chip_; }
  const std::array<unsigned, kCoilLines>& Offsets() const { return offsets_; }

private:
  GpioPort(GpioSystem& system, int lineFd, GpioChip chip, std::array<unsigned, kCoilLines> offsets)
      : system_(system), lineFd_(lineFd), chip_(std::move(chip)), offsets_(offsets) {}

  GpioSystem& system_;
  int lineFd_;
  GpioChip chip_;
  std::array<unsigned, kCoilLines> offsets_;
};

} // namespace ravelin
