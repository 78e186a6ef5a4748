/*
 * Drives four output lines of a Linux GPIO chip as one port, and turns a typed chip-and-lines
 * choice into a chip device and four line offsets. Resolve does the lookup for both ResolveGpio,
 * which then closes the chip, and GpioPort::Open, which requests the lines through the descriptor
 * Resolve left open. Chips are opened in OpenChip, after the node is checked against the major
 * number from the kernel's device list. Failures come back as GpioRefusal values, filled in as the
 * lookup proceeds.
 */
#include "drive/GpioPort.h"

#include "drive/DeviceNode.h"

#include <linux/gpio.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ravelin {

namespace fs = std::filesystem;

// These defaults forward to the kernel and leave errno as it was set. Callers read errno right
// after a failure, so an override that reports failure has to set it too.
int GpioSystem::Open(const char* path, int flags) { return ::open(path, flags); }
int GpioSystem::Lstat(const char* path, struct stat* status) { return ::lstat(path, status); }
int GpioSystem::Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int GpioSystem::Close(int fd) { return ::close(fd); }
int GpioSystem::Ioctl(int fd, unsigned long request, void* argument) {
  return ::ioctl(fd, request, argument);
}

GpioSystem& RealGpioSystem() {
  static GpioSystem system;
  return system;
}

namespace {

// A fixed-size name field of the uAPI, which the kernel fills with a terminated string.
std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// The major number the kernel gave GPIO chips, from its list of character devices.
std::optional<unsigned> GpioMajor(const fs::path& procDevices) {
  std::ifstream in(procDevices);
  std::string line;
  // Block devices have majors of their own, so a number counts only between the two headings.
  bool character = false;
  while (std::getline(in, line)) {
    if (line == "Character devices:") {
      character = true;
      continue;
    }
    if (line == "Block devices:")
      break;
    std::istringstream fields(line);
    unsigned number = 0;
    std::string name;
    if (character && fields >> number >> name && name == "gpiochip")
      return number;
  }
  return std::nullopt;
}

struct OpenedChip {
  int fd = -1;
  GpioChip chip;
};

// Nothing but a GPIO chip is opened: opening some devices acts on them, and a link could lead
// anywhere. The look before the open spares the opening; the look after it and the chip's own
// answer are the proof.
std::variant<OpenedChip, UnreadChip> OpenChip(const fs::path& device, std::optional<unsigned> major,
                                              GpioSystem& system) {
  UnreadChip unread{device, 0, {}};
  // Also records what was seen in unread.found, so a refusal describes the latest look, whether
  // that was at the path or at the open descriptor.
  auto isChipNode = [&](const struct stat& status) {
    unread.found = FoundAt(status);
    return unread.found.kind == FoundNode::CharDevice && major && unread.found.major == *major;
  };
  struct stat status {};
  if (system.Lstat(device.c_str(), &status) != 0) {
    unread.error = errno;
    return unread;
  }
  if (!isChipNode(status))
    return unread;
  // O_NOFOLLOW makes the open fail with ELOOP if the last path component has become a link.
  // O_CLOEXEC keeps the descriptor from programs started later.
  const int fd = system.Open(device.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    unread.error = errno;
    if (unread.error == ELOOP) { // swapped for a link since the look
      unread.error = 0;
      unread.found = {FoundNode::Symlink};
    }
    return unread;
  }
  gpiochip_info info{};
  // This asks about the object actually opened, since the path may have been replaced after the
  // Lstat. If it is no longer a chip node, error stays 0 and control falls through to the Close
  // below.
  if (system.Fstat(fd, &status) != 0) {
    unread.error = errno;
  } else if (!isChipNode(status)) {
  } else if (system.Ioctl(fd, GPIO_GET_CHIPINFO_IOCTL, &info) != 0) {
    // ENOTTY and EINVAL: a device that is no chip; both are kept for the operator.
    unread.error = errno;
  } else {
    // From here the caller owns fd and must close it; the other outcomes after the open close it
    // below.
    OpenedChip opened{fd,
                      {device, Field(info.name, sizeof info.name),
                       Field(info.label, sizeof info.label), info.lines}};
    return opened;
  }
  system.Close(fd);
  // A character device of the chips' major that does not answer is not one either.
  if (unread.error == ENOTTY || unread.error == EINVAL)
    unread.found = FoundAt(status);
  return unread;
}

// One entry is kept per offset, even when its query fails, so lines[n] is the line at offset n.
// Resolve and HeldOf index by that. A line that could not be queried has no name and counts as
// unused.
std::vector<GpioLine> ReadLines(int fd, unsigned count, GpioSystem& system) {
  std::vector<GpioLine> lines;
  lines.reserve(count);
  for (unsigned offset = 0; offset < count; ++offset) {
    gpio_v2_line_info info{};
    info.offset = offset;
    GpioLine line{offset, {}, {}, false};
    if (system.Ioctl(fd, GPIO_V2_GET_LINEINFO_IOCTL, &info) == 0) {
      line.name = Field(info.name, sizeof info.name);
      line.consumer = Field(info.consumer, sizeof info.consumer);
      line.used = (info.flags & GPIO_V2_LINE_FLAG_USED) != 0;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

struct Resolved {
  GpioResolved result;
  int fd = -1; // the chip, still open
};

// On success the chip's descriptor is still open and the caller must close it; on refusal nothing
// is left open. The refusal is built up step by step, so each return carries what was learned so
// far.
std::variant<Resolved, GpioRefusal> Resolve(const GpioLocation& location, GpioSystem& system) {
  GpioRefusal refusal;
  refusal.wanted = location.choice;
  const GpioChoice& choice = location.choice;
  auto refuse = [&](GpioRefusalKind kind, int error = 0) {
    refusal.kind = kind;
    refusal.error = error;
    return refusal;
  };
  if (choice.chip.empty()) {
    refusal.argProblem = GpioArgProblem::NoChip;
    return refuse(GpioRefusalKind::BadArgument);
  }
  if (choice.lines.size() != kCoilLines) {
    refusal.argProblem = GpioArgProblem::NotFourLines;
    return refuse(GpioRefusalKind::BadArgument);
  }
  const auto major = GpioMajor(location.procDevices);
  auto listChips = [&] {
    GpioChipList list = ListGpioChips(location.deviceDir, location.procDevices, system);
    refusal.chips = std::move(list.chips);
    refusal.unread = std::move(list.unread);
  };

  // A device is taken by its name alone, and only in deviceDir: a path elsewhere is never opened.
  std::string name = choice.chip;
  const bool path = name.front() == '/';
  if (path) {
    const fs::path given(choice.chip);
    name = given.filename().string();
    // The comparison is by path components, without resolving anything: with deviceDir /dev, both
    // /tmp/gpiochip2 and /dev/../dev/gpiochip2 are refused.
    if (!GpiochipNumberOf(name) || given != location.deviceDir / name) {
      listChips();
      return refuse(GpioRefusalKind::NoChip);
    }
  }
  fs::path device;
  if (GpiochipNumberOf(name)) {
    device = location.deviceDir / name;
  } else if (path) {
    listChips();
    return refuse(GpioRefusalKind::NoChip);
  } else {
    // A label can only be matched by asking the chips, so all of them are opened and closed here;
    // the one chosen is opened again below.
    listChips();
    std::vector<GpioChip> labelled;
    for (const auto& chip : refusal.chips)
      if (chip.label == choice.chip)
        labelled.push_back(chip);
    if (labelled.size() > 1)
      return refuse(GpioRefusalKind::SameLabel);
    if (labelled.empty()) {
      // A chip that could not be opened may be the one: its label is unknown, so nothing is
      // decided without it.
      for (const auto& unread : refusal.unread)
        if (unread.error == EACCES || unread.error == EPERM)
          return refuse(GpioRefusalKind::PermissionDenied);
      return refuse(GpioRefusalKind::NoChip);
    }
    device = labelled.front().device;
  }
  refusal.device = device;

  auto opened = OpenChip(device, major, system);
  if (auto* unread = std::get_if<UnreadChip>(&opened)) {
    refusal.found = unread->found;
    // A vanished device is reported as no chip, together with the chips that do exist. Error 0,
    // ENOTTY and EINVAL reach the default branch and become NotAChip.
    switch (unread->error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      listChips();
      return refuse(GpioRefusalKind::NoChip);
    case EACCES:
    case EPERM:
      refusal.unread = {*unread};
      return refuse(GpioRefusalKind::PermissionDenied);
    default:
      if (IsNotAChip(*unread))
        return refuse(GpioRefusalKind::NotAChip, unread->error);
      return refuse(GpioRefusalKind::Other, unread->error);
    }
  }
  auto& chip = std::get<OpenedChip>(opened);
  Resolved resolved;
  resolved.fd = chip.fd;
  resolved.result.chip = chip.chip;
  resolved.result.lines = ReadLines(chip.fd, chip.chip.lines, system);
  refusal.chip = chip.chip;
  refusal.lines = resolved.result.lines;
  // The chip is open from here on, so a refusal over a line has to go through this helper, which
  // closes it first.
  auto refuseLine = [&](GpioRefusalKind kind, int k) {
    system.Close(chip.fd);
    refusal.problemLine = k;
    return refuse(kind);
  };
  const auto& lines = resolved.result.lines;
  for (int k = 0; k < kCoilLines; ++k) {
    const std::string& wanted = choice.lines[k];
    // Text that reads as a number is taken as an offset and is not looked up as a name. On a chip
    // with 54 lines, 53 is the last offset accepted.
    std::optional<unsigned> offset = KernelNumber<unsigned>(wanted);
    if (offset) {
      if (*offset >= lines.size())
        return refuseLine(GpioRefusalKind::NoLine, k);
    } else {
      const auto named = std::count_if(lines.begin(), lines.end(),
                                       [&](const GpioLine& line) { return line.name == wanted; });
      if (named > 1)
        return refuseLine(GpioRefusalKind::SameName, k);
      const auto found = std::find_if(lines.begin(), lines.end(),
                                      [&](const GpioLine& line) { return line.name == wanted; });
      if (wanted.empty() || found == lines.end())
        return refuseLine(GpioRefusalKind::NoLine, k);
      offset = found->offset;
    }
    const auto& offsets = resolved.result.offsets;
    // Only the first k entries are compared, because the later ones are still 0 and would wrongly
    // match offset 0. With "17" and "GPIO17" naming one line, the second resolves to 17 again and
    // is refused.
    if (std::find(offsets.begin(), offsets.begin() + k, *offset) != offsets.begin() + k)
      return refuseLine(GpioRefusalKind::SameLine, k);
    resolved.result.offsets[k] = *offset;
  }
  return resolved;
}

// Keeps coil order rather than chip order. Open uses it on the lines read by Resolve, and again on
// a fresh reading after EBUSY.
std::vector<GpioLine> HeldOf(const std::vector<GpioLine>& lines,
                             const std::array<unsigned, kCoilLines>& offsets) {
  std::vector<GpioLine> held;
  for (unsigned offset : offsets)
    if (offset < lines.size() && lines[offset].used)
      held.push_back(lines[offset]);
  return held;
}

} // namespace

bool IsNotAChip(const UnreadChip& unread) {
  return unread.error == 0 || unread.error == ENOTTY || unread.error == EINVAL;
}

bool IsGpioArgument(std::string_view value) { return value.starts_with(kGpioPrefix); }

std::variant<GpioChoice, GpioArgProblem> ParseGpioArgument(std::string_view value) {
  const auto colon = value.rfind(':');
  if (colon == std::string_view::npos)
    return value.empty() ? GpioArgProblem::NoChip : GpioArgProblem::NoLines;
  GpioChoice choice;
  choice.chip = std::string(value.substr(0, colon));
  if (choice.chip.empty())
    return GpioArgProblem::NoChip;
  std::string_view rest = value.substr(colon + 1);
  while (true) {
    const auto comma = rest.find(',');
    choice.lines.emplace_back(rest.substr(0, comma));
    // The exit must come before remove_prefix: npos + 1 wraps to 0, so the text would never shrink
    // and the loop would not end.
    if (comma == std::string_view::npos)
      break;
    rest.remove_prefix(comma + 1);
  }
  // Splitting empty text still yields one empty entry, so "gpiochip0:" is caught here, before the
  // check that would call it an empty line.
  if (choice.lines.size() == 1 && choice.lines.front().empty())
    return GpioArgProblem::NoLines;
  if (std::any_of(choice.lines.begin(), choice.lines.end(),
                  [](const std::string& line) { return line.empty(); }))
    return GpioArgProblem::EmptyLine;
  if (choice.lines.size() != kCoilLines)
    return GpioArgProblem::NotFourLines;
  // This compares spelling only. An offset and a name for the same line pass here and are caught
  // in Resolve, once both are offsets.
  for (std::size_t k = 1; k < choice.lines.size(); ++k)
    if (std::find(choice.lines.begin(), choice.lines.begin() + k, choice.lines[k]) !=
        choice.lines.begin() + k)
      return GpioArgProblem::SameLine;
  return choice;
}

std::optional<int> GpiochipNumberOf(std::string_view name) {
  constexpr std::string_view prefix = "gpiochip";
  if (!name.starts_with(prefix))
    return std::nullopt;
  return KernelNumber<int>(name.substr(prefix.size()));
}

GpioChipList ListGpioChips(const fs::path& deviceDir, const fs::path& procDevices,
                           GpioSystem& system) {
  GpioChipList list;
  const auto major = GpioMajor(procDevices);
  // Pairing with the number sorts gpiochip2 before gpiochip10, which sorting by name would not.
  std::vector<std::pair<int, fs::path>> devices;
  std::error_code error;
  // The error_code forms do not throw for a missing or unreadable directory; the list then holds
  // only what was found before the error.
  for (fs::directory_iterator entries(deviceDir, error);
       !error && entries != fs::directory_iterator(); entries.increment(error)) {
    if (const auto number = GpiochipNumberOf(entries->path().filename().string()))
      devices.emplace_back(*number, entries->path());
  }
  std::sort(devices.begin(), devices.end());
  for (const auto& [number, device] : devices) {
    auto opened = OpenChip(device, major, system);
    if (auto* chip = std::get_if<OpenedChip>(&opened)) {
      system.Close(chip->fd);
      list.chips.push_back(std::move(chip->chip));
    } else {
      list.unread.push_back(std::get<UnreadChip>(opened));
    }
  }
  return list;
}

std::variant<GpioResolved, GpioRefusal> ResolveGpio(const GpioLocation& location,
                                                    GpioSystem& system) {
  auto resolved = Resolve(location, system);
  if (auto* refusal = std::get_if<GpioRefusal>(&resolved))
    return std::move(*refusal);
  auto& found = std::get<Resolved>(resolved);
  system.Close(found.fd);
  return std::move(found.result);
}

// The chip descriptor from Resolve is needed until the request is settled, and each way out closes
// it.
GpioPort::OpenResult GpioPort::Open(const GpioLocation& location, GpioSystem& system) {
  auto resolved = Resolve(location, system);
  if (auto* refusal = std::get_if<GpioRefusal>(&resolved))
    return std::move(*refusal);
  auto& found = std::get<Resolved>(resolved);
  GpioRefusal refusal;
  refusal.wanted = location.choice;
  refusal.device = found.result.chip.device;
  refusal.chip = found.result.chip;
  auto busy = [&](std::vector<GpioLine> lines) {
    refusal.kind = GpioRefusalKind::Busy;
    refusal.holders = HeldOf(lines, found.result.offsets);
    refusal.lines = std::move(lines);
    return refusal;
  };
  // A line that is seen to be held is not asked for.
  if (!HeldOf(found.result.lines, found.result.offsets).empty()) {
    system.Close(found.fd);
    return busy(found.result.lines);
  }

  gpio_v2_line_request request{};
  // The order here fixes the numbering: bit k in the request's values and masks means entry k, not
  // chip offset k.
  for (int k = 0; k < kCoilLines; ++k)
    request.offsets[k] = found.result.offsets[k];
  request.num_lines = kCoilLines;
  // The request starts zeroed and the last byte is never written, so the label stays terminated.
  std::strncpy(request.consumer, kGpioConsumer, sizeof request.consumer - 1);
  request.config.flags = GPIO_V2_LINE_FLAG_OUTPUT;
  // The lines start at the pattern the panel shows, not at whatever they last held.
  request.config.num_attrs = 1;
  request.config.attrs[0].attr.id = GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES;
  request.config.attrs[0].attr.values = location.initialPattern & 0xF;
  request.config.attrs[0].mask = 0xF;
  if (system.Ioctl(found.fd, GPIO_V2_GET_LINE_IOCTL, &request) != 0) {
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    if (error == EBUSY) {
      // Taken since the look: who has it now.
      auto lines = ReadLines(found.fd, found.result.chip.lines, system);
      system.Close(found.fd);
      return busy(std::move(lines));
    }
    system.Close(found.fd);
    refusal.kind = error == EACCES || error == EPERM ? GpioRefusalKind::PermissionDenied
                                                     : GpioRefusalKind::Other;
    refusal.error = error;
    return refusal;
  }
  // The request lives on by its own descriptor.
  system.Close(found.fd);
  // The constructor is private, so std::make_unique could not call it. The port takes over
  // request.fd.
  return std::unique_ptr<GpioPort>(
      new GpioPort(system, request.fd, std::move(found.result.chip), found.result.offsets));
}

// Closing the request descriptor gives the lines back to the kernel. The GpioSystem is held by
// reference, so it must outlive the port.
GpioPort::~GpioPort() { system_.Close(lineFd_); }

std::optional<PortError> GpioPort::Write(std::uint8_t byte) {
  // Coil line k is the k-th line of the request: the pattern's bits are the values' bits.
  gpio_v2_line_values values{};
  values.bits = byte & 0xF;
  values.mask = 0xF;
  if (system_.Ioctl(lineFd_, GPIO_V2_LINE_SET_VALUES_IOCTL, &values) != 0)
    return PortError{errno};
  return std::nullopt;
}

} // namespace ravelin
