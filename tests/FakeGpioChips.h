// GPIO chips as plain files in a temporary /dev, with the kernel's list of majors beside them,
// and the chip ioctls answered from a model of each chip: what the GPIO code reads and asks,
// with no real chip near. Line requests and writes are recorded; faults can be injected.
#pragma once

#include "FakeNodes.h"
#include "drive/GpioPort.h"

#include <linux/gpio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace ravelin::testing {

// Must stay equal to the number beside gpiochip in the device list the constructor writes, since
// AsDevice builds the device number of plain files from it.
inline constexpr unsigned kFakeGpioMajor = 254;

// Open, Close, Lstat and Fstat run for real on the plain files, and only their answers are
// adjusted. Ioctl never reaches the kernel: it goes from descriptor to path through fds_, and from
// path to model through chips. A descriptor that did not come from this Open therefore has no chip
// behind it.
class FakeGpioChips final : public GpioSystem {
public:
  struct Line {
    std::string name;
    std::string consumer; // held by it when not empty
  };
  // A line's offset is its index in lines, so the order given to AddChip is the numbering.
  struct Chip {
    std::string label;
    std::vector<Line> lines;
  };
  struct Request {
    std::vector<unsigned> offsets;
    std::string consumer;
    std::uint64_t flags = 0;
    std::uint64_t initial = 0; // the output values asked for
  };
  // What lstat or fstat says is at a path, in place of the truth.
  using Node = FakeNode;

  FakeGpioChips() {
    // An empty TMPDIR counts as unset; used as it is, it would put the directory at the file
    // system's root.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ravelin-gpio-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real directory name only after this
    // call.
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    root = pattern;
    std::filesystem::create_directories(root / "dev");
    location.deviceDir = root / "dev";
    location.procDevices = root / "devices";
    // The stream is a temporary, so the list is written and closed by the end of this statement.
    std::ofstream(location.procDevices)
        << "Character devices:\n  1 mem\n  4 tty\n 99 ppdev\n254 gpiochip\n\nBlock devices:\n"
           "  8 sd\n";
  }
  ~FakeGpioChips() override {
    for (auto& [fd, path] : fds_)
      ::close(fd);
    std::filesystem::remove_all(root);
  }
  // A copy would delete the same directory and close the same descriptors a second time.
  FakeGpioChips(const FakeGpioChips&) = delete;
  FakeGpioChips& operator=(const FakeGpioChips&) = delete;

  // gpiochipN with that label and lines: names as given, "" for an unnamed line.
  void AddChip(int number, const std::string& label, std::vector<Line> lines) {
    const auto path = Device(number);
    std::ofstream(path).flush();
    // The key is the exact path text. Open must be given the same spelling, or the chip ioctls
    // find no model and fail with ENOTTY.
    chips[path.string()] = {label, std::move(lines)};
  }
  std::filesystem::path Device(int number) const {
    return location.deviceDir / ("gpiochip" + std::to_string(number));
  }

  int Open(const char* path, int flags) override {
    // Recorded before the injected error, so refused attempts are listed too.
    opened.push_back(path);
    if (auto it = openErrors.find(path); it != openErrors.end()) {
      errno = it->second;
      return -1;
    }
    const int fd = GpioSystem::Open(path, flags);
    if (fd >= 0)
      fds_[fd] = path;
    return fd;
  }
  int Close(int fd) override {
    fds_.erase(fd);
    // Closing a descriptor from a line request counts as releasing its lines; closing a chip's
    // descriptor adds nothing to released.
    if (auto it = lineFds_.find(fd); it != lineFds_.end()) {
      released.push_back(it->second);
      lineFds_.erase(it);
    }
    return GpioSystem::Close(fd);
  }
  int Lstat(const char* path, struct stat* status) override {
    return AsDevice(GpioSystem::Lstat(path, status), status, lstatAs, path);
  }
  int Fstat(int fd, struct stat* status) override {
    const auto it = fds_.find(fd);
    return AsDevice(GpioSystem::Fstat(fd, status), status, fstatAs,
                    it == fds_.end() ? std::string() : it->second);
  }
  int Ioctl(int fd, unsigned long request, void* argument) override {
    ioctls.push_back(request);
    // Handled before the chip lookup because it arrives on a line descriptor, which is not in fds_
    // and would be answered with ENOTTY.
    if (request == GPIO_V2_LINE_SET_VALUES_IOCTL) {
      const auto& values = *static_cast<gpio_v2_line_values*>(argument);
      written.push_back({values.bits, values.mask});
      if (writeError) {
        errno = writeError;
        return -1;
      }
      return 0;
    }
    const auto path = fds_.find(fd);
    const auto chip = path == fds_.end() ? chips.end() : chips.find(path->second);
    if (chip == chips.end() || notChip) {
      errno = ENOTTY;
      return -1;
    }
    if (request == GPIO_GET_CHIPINFO_IOCTL) {
      auto& info = *static_cast<gpiochip_info*>(argument);
      const std::string name = std::filesystem::path(path->second).filename().string();
      // The copy stops one byte short and leaves the last byte alone, so the caller must pass a
      // zeroed struct for a long name to be terminated.
      std::strncpy(info.name, name.c_str(), sizeof info.name - 1);
      std::strncpy(info.label, chip->second.label.c_str(), sizeof info.label - 1);
      info.lines = static_cast<unsigned>(chip->second.lines.size());
      return 0;
    }
    auto& lines = chip->second.lines;
    if (request == GPIO_V2_GET_LINEINFO_IOCTL) {
      auto& info = *static_cast<gpio_v2_line_info*>(argument);
      // With seven lines, offsets 0 to 6 are answered and 7 is refused.
      if (info.offset >= lines.size()) {
        errno = EINVAL;
        return -1;
      }
      const Line& line = lines[info.offset];
      std::strncpy(info.name, line.name.c_str(), sizeof info.name - 1);
      std::strncpy(info.consumer, line.consumer.c_str(), sizeof info.consumer - 1);
      info.flags = line.consumer.empty() ? 0 : GPIO_V2_LINE_FLAG_USED;
      return 0;
    }
    if (request == GPIO_V2_GET_LINE_IOCTL) {
      auto& asked = *static_cast<gpio_v2_line_request*>(argument);
      Request made{
          {asked.offsets, asked.offsets + asked.num_lines}, asked.consumer, asked.config.flags, 0};
      for (unsigned a = 0; a < asked.config.num_attrs; ++a)
        if (asked.config.attrs[a].attr.id == GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES)
          made.initial = asked.config.attrs[a].attr.values & asked.config.attrs[a].mask;
      requests.push_back(made);
      // Taken between the look and the request.
      if (!takenBeforeRequest.empty()) {
        // The first requested line gets the new holder, so a line query after the EBUSY names it.
        // The string stays set, and later requests fail the same way.
        lines[made.offsets.front()].consumer = takenBeforeRequest;
        errno = EBUSY;
        return -1;
      }
      if (requestError) {
        errno = requestError;
        return -1;
      }
      // A real descriptor, so its number cannot clash with an open chip and Close can hand it to
      // the system.
      const int line = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      lineFds_[line] = made;
      asked.fd = line;
      return 0;
    }
    errno = ENOTTY;
    return -1;
  }

  std::filesystem::path root;
  GpioLocation location;
  std::map<std::string, Chip> chips; // by device path
  std::map<std::string, int> openErrors;
  std::map<std::string, Node> lstatAs, fstatAs;
  std::vector<std::string> opened;
  std::vector<unsigned long> ioctls;
  std::vector<Request> requests, released;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> written; // bits, mask
  std::string takenBeforeRequest;
  bool notChip = false; // the chip ioctls fail as on a device that is no chip
  // An errno value to fail with, as is writeError; 0 lets the call succeed.
  int requestError = 0;
  int writeError = 0;

private:
  static int AsDevice(int result, struct stat* status, const std::map<std::string, Node>& as,
                      const std::string& path) {
    // Plain files all get minor 0, so chips cannot be told apart by device number unless a test
    // sets a Node.
    return AnswerAsNode(result, status, as, path, makedev(kFakeGpioMajor, 0));
  }

  std::map<int, std::string> fds_;
  std::map<int, Request> lineFds_;
};

} // namespace ravelin::testing
