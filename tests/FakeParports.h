// The kernel's list of parallel ports, their device files and /proc's processes, as plain files
// in a temporary directory: what the port code reads, with no real port anywhere near. And the
// port's system calls on those files: the plain files pass for ppdev's devices, the ioctls are
// recorded, and faults can be injected.
#pragma once

#include "FakeNodes.h"
#include "drive/PpdevPort.h"

#include <linux/ppdev.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin::testing {

class FakeParports {
public:
  FakeParports() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ravelin-parports-XXXXXX";
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    root = pattern;
    location.parportInfoDir = root / "proc/sys/dev/parport";
    location.deviceDir = root / "dev";
    location.processDir = root / "proc";
    location.claimTimeout = std::chrono::milliseconds(100);
    std::filesystem::create_directories(location.parportInfoDir / "default");
    std::filesystem::create_directories(location.deviceDir);
  }
  ~FakeParports() { std::filesystem::remove_all(root); }
  FakeParports(const FakeParports&) = delete;
  FakeParports& operator=(const FakeParports&) = delete;

  // baseAddr as the kernel writes it: the base, a tab, the second range's base (decimal).
  void AddPort(int number, const std::string& baseAddr) {
    const auto dir = PortDir(number);
    std::filesystem::create_directories(dir / "devices");
    std::ofstream(dir / "base-addr") << baseAddr;
    std::ofstream(dir / "devices" / "active") << "none\n";
    std::ofstream(Device(number));
  }
  void SetActive(int number, const std::string& device) {
    std::ofstream(PortDir(number) / "devices" / "active") << device << '\n';
  }
  // A process with the device open on descriptor fd.
  void AddHolder(int pid, const std::string& command, const std::filesystem::path& device,
                 int fd = 3) {
    const auto dir = location.processDir / std::to_string(pid);
    std::filesystem::create_directories(dir / "fd");
    std::ofstream(dir / "comm") << command << '\n';
    std::filesystem::create_symlink(device, dir / "fd" / std::to_string(fd));
  }
  std::filesystem::path Device(int number) const {
    return location.deviceDir / ParportName(number);
  }
  std::filesystem::path PortDir(int number) const {
    return location.parportInfoDir / ParportName(number);
  }

  std::filesystem::path root;
  PortLocation location;
};

// Real open, flock and close on the plain files standing in for the devices, which pass for
// character devices of ppdev's major; the ioctls are recorded and answered.
class FakeDevice final : public PpdevSystem {
public:
  int Open(const char* path, int flags) override {
    // The kernel's list is read, not a device opened.
    if (!std::string_view(path).ends_with("/base-addr"))
      opened.push_back(path);
    if (auto it = openErrors.find(path); it != openErrors.end()) {
      errno = it->second;
      return -1;
    }
    return PpdevSystem::Open(path, flags);
  }
  int Lstat(const char* path, struct stat* status) override {
    return AsDevice(PpdevSystem::Lstat(path, status), status, lstatAs, path);
  }
  int Fstat(int fd, struct stat* status) override {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::error_code error;
    const std::string path = std::filesystem::read_symlink(link, error).string();
    return AsDevice(PpdevSystem::Fstat(fd, status), status, fstatAs, path);
  }
  // Follows /proc's links to the opened file, as the kernel does.
  int Stat(const char* path, struct stat* status) override {
    std::error_code error;
    const auto target = std::filesystem::canonical(path, error);
    if (auto it = statAs.find(path); it != statAs.end()) {
      *status = {};
      status->st_mode = it->second.type;
      status->st_rdev = it->second.device;
      return 0;
    }
    return AsDevice(PpdevSystem::Stat(path, status), status, {}, target.string());
  }
  int Flock(int fd, int operation) override {
    if (flockError) {
      errno = flockError;
      return -1;
    }
    return PpdevSystem::Flock(fd, operation);
  }
  int Ioctl(int, unsigned long request, void* argument) override {
    Call call{request, -1};
    if (request == PPWDATA)
      call.value = *static_cast<unsigned char*>(argument);
    calls.push_back(call);
    if (request == PPCLAIM && claimBlocks) {
      // Sleeps like a claim of a busy port, until a signal; one that never comes is noted.
      if (::poll(nullptr, 0, 3000) == 0)
        unboundedClaim = true;
      errno = EINTR;
      return -1;
    }
    if (request == PPCLAIM && claimError) {
      errno = claimError;
      return -1;
    }
    if (request == PPWDATA && writeError) {
      errno = writeError;
      return -1;
    }
    return 0;
  }
  int TimerCreate(clockid_t clock, sigevent* event, timer_t* timer) override {
    if (timerError) {
      errno = timerError;
      return -1;
    }
    return PpdevSystem::TimerCreate(clock, event, timer);
  }

  struct Call {
    unsigned long request;
    int value;
  };
  // What lstat, fstat or stat says is at a path, in place of the truth: a file type and a device.
  using Node = FakeNode;
  std::map<std::string, int> openErrors;
  std::map<std::string, Node> lstatAs, fstatAs, statAs;
  std::vector<std::string> opened;
  std::vector<Call> calls;
  bool claimBlocks = false;
  bool unboundedClaim = false; // a blocked claim was not interrupted within seconds
  int claimError = 0;
  int flockError = 0;
  int writeError = 0;
  int timerError = 0;

private:
  static int AsDevice(int result, struct stat* status, const std::map<std::string, Node>& as,
                      const std::string& path) {
    // parportN is ppdev's minor N.
    const auto number = ParportNumberOf(std::filesystem::path(path).filename().string());
    return AnswerAsNode(result, status, as, path, makedev(99, number ? *number : 0));
  }
};

} // namespace ravelin::testing
