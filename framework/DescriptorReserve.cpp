#include "framework/DescriptorReserve.h"

#include <fcntl.h>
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

} // namespace framework
