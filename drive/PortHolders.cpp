#include "drive/PortHolders.h"

#include "drive/DeviceNode.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace ravelin {

namespace fs = std::filesystem;

namespace {

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

} // namespace

std::vector<PortHolder> FindHolders(const fs::path& processDir, dev_t device, PpdevSystem& system) {
  std::vector<PortHolder> holders;
  std::error_code error;
  for (const auto& process : fs::directory_iterator(processDir, error)) {
    const auto pid = KernelNumber<int>(process.path().filename().string());
    if (!pid)
      continue;
    // Another user's descriptors cannot be listed; such a process is simply not named. A link's
    // text is only a path, which in another mount namespace may be another file: the opened file
    // itself has to be the device.
    std::error_code unreadable;
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", unreadable)) {
      struct stat status {};
      if (system.Stat(fd.path().c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
          status.st_rdev == device) {
        holders.push_back({*pid, FirstLine(process.path() / "comm")});
        break;
      }
    }
  }
  std::sort(holders.begin(), holders.end(),
            [](const PortHolder& a, const PortHolder& b) { return a.pid < b.pid; });
  return holders;
}

} // namespace ravelin
