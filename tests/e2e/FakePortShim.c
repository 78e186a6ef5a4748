// Preloaded into the real Ravelin by with-fake-port: the plain file named by RAVELIN_FAKE_PORT
// passes for a ppdev device (a character device of major 99, to lstat and fstat, and to statx
// wherever it is reached from, as through /proc/PID/fd of a program holding it) and answers its
// ioctls, so no node
// that could reach the machine's real driver is ever made. Every other file is left alone.
//
//   RAVELIN_FAKE_PORT_CLAIM   ok, fail (ENOTTY, what a plain file answers; the default) or
//                             block (sleeps until a signal, like a claim of a busy port)
//   RAVELIN_FAKE_PORT_WRITES  the writes' pattern, repeated: "1" gets through, "0" fails with
//                             EIO; "10" fails every other write. Default: all get through.
//   RAVELIN_FAKE_PORT_LOG     a file that gets one line per call: "claim", "release", "write N",
//                             "write N failed"
//   RAVELIN_FAKE_PORT_TIMES   1: each line ends in " at S.NNNNNNNNN", the call's CLOCK_MONOTONIC
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

static int fakeFds[64];
static unsigned long writes;

static int IsFake(int fd) { return fd >= 0 && fd < 64 && fakeFds[fd]; }

static int IsFakePath(const char* path);

static void Track(int fd, const char* path) {
  if (fd >= 0 && fd < 64)
    fakeFds[fd] = IsFakePath(path);
}

static int Mode(const char* name, const char* value);

static void Log(const char* format, unsigned value) {
  const char* file = getenv("RAVELIN_FAKE_PORT_LOG");
  if (!file)
    return;
  FILE* out = fopen(file, "ae");
  if (!out)
    return;
  fprintf(out, format, value);
  if (Mode("RAVELIN_FAKE_PORT_TIMES", "1")) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, " at %ld.%09ld", (long)now.tv_sec, now.tv_nsec);
  }
  fputc('\n', out);
  fclose(out);
}

static int Mode(const char* name, const char* value) {
  const char* set = getenv(name);
  return set && strcmp(set, value) == 0;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int OpenWith(int (*next)(const char*, int, ...), const char* path, int flags, va_list args) {
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  const int fd = next(path, flags, mode);
  Track(fd, path);
  return fd;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = OpenWith(NEXT(open), path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = OpenWith(NEXT(open64), path, flags, args);
  va_end(args);
  return fd;
}

// An optimised build with _FORTIFY_SOURCE opens through these where the flags are not known at
// compile time.
int __open_2(const char* path, int flags) {
  int (*next)(const char*, int) = (int (*)(const char*, int))dlsym(RTLD_NEXT, "__open_2");
  const int fd = next(path, flags);
  Track(fd, path);
  return fd;
}

int __open64_2(const char* path, int flags) {
  int (*next)(const char*, int) = (int (*)(const char*, int))dlsym(RTLD_NEXT, "__open64_2");
  const int fd = next(path, flags);
  Track(fd, path);
  return fd;
}

int close(int fd) {
  if (fd >= 0 && fd < 64)
    fakeFds[fd] = 0;
  return NEXT(close)(fd);
}

// Only the plain file passes for the device: a link or anything else put there stays what it is.
static void AsDevice(struct stat* st) {
  if (!S_ISREG(st->st_mode))
    return;
  st->st_mode = (st->st_mode & ~S_IFMT) | S_IFCHR;
  st->st_rdev = makedev(99, 0);
}

static int IsFakePath(const char* path) {
  const char* fake = getenv("RAVELIN_FAKE_PORT");
  return fake && path && strcmp(path, fake) == 0;
}

int lstat(const char* path, struct stat* st) {
  const int result = NEXT(lstat)(path, st);
  if (result == 0 && IsFakePath(path))
    AsDevice(st);
  return result;
}

int lstat64(const char* path, struct stat64* st) {
  const int result = NEXT(lstat64)(path, st);
  if (result == 0 && IsFakePath(path))
    AsDevice((struct stat*)st);
  return result;
}

int fstat(int fd, struct stat* st) {
  const int result = NEXT(fstat)(fd, st);
  if (result == 0 && IsFake(fd))
    AsDevice(st);
  return result;
}

int fstat64(int fd, struct stat64* st) {
  const int result = NEXT(fstat64)(fd, st);
  if (result == 0 && IsFake(fd))
    AsDevice((struct stat*)st);
  return result;
}

// The fake port however it is reached (/proc/PID/fd/N of a process holding it): the same file.
int statx(int dirfd, const char* path, int flags, unsigned mask, struct statx* found) {
  const int result = NEXT(statx)(dirfd, path, flags, mask, found);
  const char* fake = getenv("RAVELIN_FAKE_PORT");
  struct stat port;
  if (result != 0 || !fake || NEXT(stat)(fake, &port) != 0 || !S_ISREG(port.st_mode) ||
      !S_ISREG(found->stx_mode) || found->stx_ino != port.st_ino ||
      makedev(found->stx_dev_major, found->stx_dev_minor) != port.st_dev)
    return result;
  found->stx_mode = (found->stx_mode & ~S_IFMT) | S_IFCHR;
  found->stx_rdev_major = 99;
  found->stx_rdev_minor = 0;
  return result;
}

int ioctl(int fd, unsigned long request, ...) {
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (!IsFake(fd))
    return NEXT(ioctl)(fd, request, argument);

  if (request == PPCLAIM) {
    if (Mode("RAVELIN_FAKE_PORT_CLAIM", "ok")) {
      Log("claim", 0);
      return 0;
    }
    if (Mode("RAVELIN_FAKE_PORT_CLAIM", "block")) {
      poll(NULL, 0, -1);
      errno = EINTR;
      return -1;
    }
    errno = ENOTTY;
    return -1;
  }
  if (request == PPRELEASE) {
    Log("release", 0);
    return 0;
  }
  if (request == PPWDATA) {
    const unsigned value = *(unsigned char*)argument;
    const char* pattern = getenv("RAVELIN_FAKE_PORT_WRITES");
    const size_t length = pattern ? strlen(pattern) : 0;
    const int fails = length > 0 && pattern[writes++ % length] == '0';
    Log(fails ? "write %u failed" : "write %u", value);
    if (fails) {
      errno = EIO;
      return -1;
    }
    return 0;
  }
  errno = ENOTTY;
  return -1;
}
