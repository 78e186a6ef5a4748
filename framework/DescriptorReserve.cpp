#include "framework/DescriptorReserve.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace framework {

DescriptorReserve& DescriptorReserve::Instance() {
  static DescriptorReserve reserve;
  return reserve;
}

DescriptorReserve::DescriptorReserve() { Retake(); }

void DescriptorReserve::Release() {
  while (held_ > 0)
    ::close(fds_[--held_]);
}

void DescriptorReserve::Retake() {
  while (held_ < kCount) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return;
    fds_[held_++] = fd;
  }
}

namespace {

// What the toolkit takes on X11 or Wayland (connection, wake-up pipes and eventfds of its threads,
// fontconfig's files, an input method): nine to twelve measured on X11, with room to spare.
constexpr long kToolkitDescriptors = 16;

long OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (!dir)
    return 3;
  long count = -1; // the directory's own descriptor
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.')
      ++count;
  ::closedir(dir);
  return count;
}

} // namespace

std::optional<DescriptorLimit> TooFewDescriptors() {
  const long needed = OpenDescriptors() + kToolkitDescriptors + DescriptorReserve::kCount;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      static_cast<long>(limit.rlim_cur) >= needed)
    return std::nullopt;
  if (limit.rlim_max == RLIM_INFINITY || static_cast<long>(limit.rlim_max) >= needed) {
    limit.rlim_cur = static_cast<rlim_t>(needed);
    if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
      return std::nullopt;
  }
  return DescriptorLimit{static_cast<long>(limit.rlim_cur), needed};
}

} // namespace framework
