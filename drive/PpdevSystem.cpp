#include "drive/PpdevSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ravelin {

int PpdevSystem::Open(const char* path, int flags) { return ::open(path, flags); }
int PpdevSystem::Lstat(const char* path, struct stat* status) { return ::lstat(path, status); }
int PpdevSystem::Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int PpdevSystem::Stat(const char* path, struct stat* status) {
  // Cached attributes are enough for a file's type and device number; a network file system
  // that no longer answers is not waited for.
  struct statx found {};
  if (::statx(AT_FDCWD, path, AT_STATX_DONT_SYNC, STATX_TYPE, &found) != 0)
    return -1;
  *status = {};
  status->st_mode = found.stx_mode;
  status->st_rdev = makedev(found.stx_rdev_major, found.stx_rdev_minor);
  return 0;
}
int PpdevSystem::Close(int fd) { return ::close(fd); }
int PpdevSystem::Flock(int fd, int operation) { return ::flock(fd, operation); }
int PpdevSystem::Ioctl(int fd, unsigned long request, void* argument) {
  return ::ioctl(fd, request, argument);
}
int PpdevSystem::TimerCreate(clockid_t clock, sigevent* event, timer_t* timer) {
  return ::timer_create(clock, event, timer);
}

PpdevSystem& RealPpdevSystem() {
  static PpdevSystem system;
  return system;
}

} // namespace ravelin
