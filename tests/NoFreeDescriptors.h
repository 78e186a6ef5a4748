// Leaves the process no file descriptor to open, so that whatever needs one next is refused,
// until Restore or the end of the scope.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

namespace ravelin::testing {

class NoFreeDescriptors {
public:
  NoFreeDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit none = saved_;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &none);
  }
  ~NoFreeDescriptors() { Restore(); }
  NoFreeDescriptors(const NoFreeDescriptors&) = delete;
  NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

  void Restore() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
  rlimit saved_{};
};

} // namespace ravelin::testing
