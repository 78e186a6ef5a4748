#pragma once

#include <csignal>
#include <ctime>
#include <sys/stat.h>

namespace ravelin {

// The few system calls the port needs; tests put a fake device behind them.
class PpdevSystem {
public:
  virtual ~PpdevSystem() = default;
  virtual int Open(const char* path, int flags);
  virtual int Lstat(const char* path, struct stat* status);
  virtual int Fstat(int fd, struct stat* status);
  // The file a path leads to (through /proc's links to open files): its type and device alone.
  virtual int Stat(const char* path, struct stat* status);
  virtual int Close(int fd);
  virtual int Flock(int fd, int operation);
  virtual int Ioctl(int fd, unsigned long request, void* argument);
  // The claim's deadline.
  virtual int TimerCreate(clockid_t clock, sigevent* event, timer_t* timer);
};

PpdevSystem& RealPpdevSystem();

} // namespace ravelin
