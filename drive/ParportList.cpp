#include "drive/ParportList.h"

#include "drive/DeviceNode.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace ravelin {

namespace fs = std::filesystem;

namespace {

struct BaseAddressRead {
  std::optional<unsigned long> address;
  int error = 0; // errno when the file is there but could not be read
};

// base-addr holds "%lu\t%lu\n": the port's base, then its second range's. The first field, whole.
BaseAddressRead ReadBaseAddress(PpdevSystem& system, const fs::path& file) {
  const int fd = system.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return {std::nullopt, errno == ENOENT ? 0 : errno};
  char buffer[128];
  const ssize_t size = ::read(fd, buffer, sizeof buffer);
  const int error = errno;
  system.Close(fd);
  if (size < 0)
    return {std::nullopt, error};
  const std::string_view text(buffer, static_cast<std::size_t>(size));
  const std::string_view line = text.substr(0, text.find('\n'));
  return {KernelNumber<unsigned long>(line.substr(0, line.find_first_of("\t ")))};
}

} // namespace

std::string ParportName(int number) { return "parport" + std::to_string(number); }

std::optional<int> ParportNumberOf(std::string_view name) {
  constexpr std::string_view prefix = "parport";
  if (!name.starts_with(prefix))
    return std::nullopt;
  return KernelNumber<int>(name.substr(prefix.size()));
}

ParportList ListParports(const fs::path& infoDir, PpdevSystem& system) {
  ParportList list;
  std::error_code error;
  fs::directory_iterator entries(infoDir, error);
  // No directory at all is a kernel without the parport driver, which has no ports to list.
  if (error && error != std::errc::no_such_file_or_directory) {
    list.error = error.value();
    list.errorAt = infoDir;
  }
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    // "default" and the like sit beside the ports.
    if (!name.starts_with("parport"))
      continue;
    const auto number = ParportNumberOf(name);
    const fs::path file = entries->path() / "base-addr";
    const BaseAddressRead read = number ? ReadBaseAddress(system, file) : BaseAddressRead{};
    if (read.address) {
      list.ports.push_back({*number, *read.address});
    } else if (read.error) {
      // Not a port the kernel did not write but one that may not be read: the first is told.
      if (!list.error) {
        list.error = read.error;
        list.errorAt = file;
      }
    } else {
      list.skipped.push_back(name);
    }
  }
  if (error && !list.error && error != std::errc::no_such_file_or_directory) {
    list.error = error.value();
    list.errorAt = infoDir;
  }
  std::sort(list.ports.begin(), list.ports.end(),
            [](const Parport& a, const Parport& b) { return a.number < b.number; });
  std::sort(list.skipped.begin(), list.skipped.end());
  return list;
}

std::optional<Parport> FindParport(const std::vector<Parport>& ports, const PortChoice& choice) {
  const auto found = std::find_if(ports.begin(), ports.end(), [&](const Parport& port) {
    if (const auto* address = std::get_if<BaseAddress>(&choice))
      return port.baseAddress == address->value;
    return port.number == std::get<ParportNumber>(choice).value;
  });
  if (found == ports.end())
    return std::nullopt;
  return *found;
}

fs::path ParportDevice(const fs::path& deviceDir, int number) {
  return deviceDir / ParportName(number);
}

std::optional<std::string> ActiveDevice(const fs::path& infoDir, int number) {
  std::ifstream in(infoDir / ParportName(number) / "devices" / "active");
  std::string name;
  if (!(in >> name) || name == "none")
    return std::nullopt;
  return name;
}

} // namespace ravelin
