// The kernel's list of parallel ports, their device files and /proc's processes, as plain files
// in a temporary directory: what the port code reads, with no real port anywhere near.
#pragma once

#include "drive/PpdevPort.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ravelin::testing {

class FakeParports {
public:
  FakeParports() {
    char pattern[] = "/tmp/ravelin-parports-XXXXXX";
    root = ::mkdtemp(pattern);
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
    return location.deviceDir / ("parport" + std::to_string(number));
  }
  std::filesystem::path PortDir(int number) const {
    return location.parportInfoDir / ("parport" + std::to_string(number));
  }

  std::filesystem::path root;
  PortLocation location;
};

} // namespace ravelin::testing
