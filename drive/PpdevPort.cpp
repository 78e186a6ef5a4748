#include "drive/PpdevPort.h"

#include "drive/DeviceNode.h"

#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <pthread.h>
#include <fstream>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ravelin {

namespace fs = std::filesystem;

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

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// PPCLAIM sleeps until the port is free. A signal aimed at the claiming thread alone interrupts
// it when the time is up, so a port taken by someone else in the meantime is a refusal, not a
// hang. The signal is one of the real-time ones, which the rest of the program leaves alone, and
// the thread takes it for the claim even where it had it blocked.
class ClaimDeadline {
public:
  ClaimDeadline(PpdevSystem& system, std::chrono::milliseconds timeout)
      : signal_(SIGRTMAX) {
    // A zero it_value would disarm the timer and leave the claim without a bound.
    timeout = std::max(timeout, std::chrono::milliseconds(1));
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the ioctl has to come back with EINTR
    sigaction(signal_, &action, &previous_);
    sigset_t only = Only();
    pthread_sigmask(SIG_UNBLOCK, &only, &mask_);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal_;
    event._sigev_un._tid = gettid();
    if (system.TimerCreate(CLOCK_MONOTONIC, &event, &timer_) != 0) {
      error_ = errno;
      return;
    }
    created_ = true;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    itimerspec spec{};
    spec.it_value.tv_sec = seconds.count();
    spec.it_value.tv_nsec =
        std::chrono::duration_cast<std::chrono::nanoseconds>(timeout - seconds).count();
    // Repeats, so an interruption that lands just before the ioctl starts is not the last.
    spec.it_interval = {0, 50'000'000};
    if (timer_settime(timer_, 0, &spec, nullptr) != 0)
      error_ = errno;
    end_ = std::chrono::steady_clock::now() + timeout;
  }
  ~ClaimDeadline() {
    if (created_)
      timer_delete(timer_);
    // A signal still pending would meet the default action, which ends the process, once the
    // old handler is back: it is taken here.
    sigset_t only = Only();
    pthread_sigmask(SIG_BLOCK, &only, nullptr);
    const timespec now{};
    while (sigtimedwait(&only, nullptr, &now) == signal_) {
    }
    sigaction(signal_, &previous_, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }
  ClaimDeadline(const ClaimDeadline&) = delete;
  ClaimDeadline& operator=(const ClaimDeadline&) = delete;

  // errno of the timer that could not be armed; without it nothing would end the claim.
  std::optional<int> NotArmed() const {
    return error_ ? std::optional<int>(error_) : std::nullopt;
  }
  bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
  sigset_t Only() const {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_);
    return set;
  }

  const int signal_;
  struct sigaction previous_ {};
  sigset_t mask_{};
  timer_t timer_{};
  bool created_ = false;
  int error_ = 0;
  std::chrono::steady_clock::time_point end_;
};

// The character devices of ppdev.
constexpr unsigned kPpdevMajor = 99;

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

std::vector<PortHolder> FindHolders(const fs::path& processDir, dev_t device,
                                    PpdevSystem& system) {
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

PpdevPort::OpenResult PpdevPort::Open(const PortLocation& location, PpdevSystem& system) {
  PortRefusal refusal;
  refusal.wanted = location.port;
  ParportList list = ListParports(location.parportInfoDir, system);
  refusal.ports = std::move(list.ports);
  refusal.skipped = std::move(list.skipped);
  const auto port = FindParport(refusal.ports, location.port);
  if (!port) {
    refusal.kind = list.error ? PortRefusalKind::ListUnreadable : PortRefusalKind::NoPort;
    refusal.error = list.error;
    refusal.listDir = list.error ? list.errorAt : location.parportInfoDir;
    return refusal;
  }
  refusal.device = ParportDevice(location.deviceDir, port->number);
  const fs::path& device = refusal.device;

  auto refuse = [&](PortRefusalKind kind, int error = 0) {
    refusal.kind = kind;
    refusal.error = error;
    return refusal;
  };
  // Looked at after the device is closed again: who holds it, for the operator.
  // The device number, once the node at the path is seen to be ppdev's.
  std::optional<dev_t> rdev;
  auto busy = [&] {
    refusal.kind = PortRefusalKind::Busy;
    refusal.activeDevice = ActiveDevice(location.parportInfoDir, port->number).value_or("");
    if (struct stat status {}; !rdev && system.Lstat(device.c_str(), &status) == 0 &&
                               S_ISCHR(status.st_mode) && major(status.st_rdev) == kPpdevMajor)
      rdev = status.st_rdev;
    if (rdev)
      refusal.holders = FindHolders(location.processDir, *rdev, system);
    return refusal;
  };

  auto notADevice = [&](const struct stat& status) -> std::optional<PortRefusal> {
    refusal.found = FoundAt(status);
    if (refusal.found.kind == FoundNode::CharDevice && refusal.found.major == kPpdevMajor) {
      rdev = status.st_rdev;
      return std::nullopt;
    }
    return refuse(PortRefusalKind::NotADevice);
  };

  // Nothing but a ppdev device is opened: opening some devices acts on them, and a link could
  // lead anywhere. The look before the open spares the opening; the one after it is the proof.
  struct stat status {};
  if (system.Lstat(device.c_str(), &status) == 0)
    if (auto refused = notADevice(status))
      return *refused;
  const int fd = system.Open(device.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    switch (error) {
    case ELOOP: // swapped for a link since the look
      refusal.found = {FoundNode::Symlink};
      return refuse(PortRefusalKind::NotADevice);
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return refuse(PortRefusalKind::NoDevice);
    case EACCES:
    case EPERM:
      return refuse(PortRefusalKind::PermissionDenied);
    case EBUSY:
      return busy();
    default:
      return refuse(PortRefusalKind::Other, error);
    }
  }

  if (system.Fstat(fd, &status) != 0) {
    const int error = errno;
    system.Close(fd);
    return refuse(PortRefusalKind::Other, error);
  }
  if (auto refused = notADevice(status)) {
    system.Close(fd);
    return *refused;
  }

  // A second Ravelin finds the lock taken and says so at once instead of queueing for the port.
  if (system.Flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    system.Close(fd);
    if (error == EWOULDBLOCK)
      return busy();
    return refuse(PortRefusalKind::Other, error);
  }

  // ppdev runs every ioctl under one lock, so sleeping in PPCLAIM would stall the holder's own
  // writes: a port that is seen to be held is refused without a claim.
  if (ActiveDevice(location.parportInfoDir, port->number)) {
    system.Close(fd);
    return busy();
  }

  {
    ClaimDeadline deadline(system, location.claimTimeout);
    if (const auto error = deadline.NotArmed()) {
      system.Close(fd);
      return refuse(PortRefusalKind::Other, *error);
    }
    while (system.Ioctl(fd, PPCLAIM, nullptr) != 0) {
      const int error = errno;
      if (error != EINTR) {
        system.Close(fd);
        return refuse(PortRefusalKind::Other, error);
      }
      if (deadline.Passed()) {
        system.Close(fd);
        return busy();
      }
    }
  }
  // No PPDATADIR: every claim restores the forward direction, and it would be one more write
  // to the control register.
  return std::unique_ptr<PpdevPort>(new PpdevPort(system, fd, device));
}

PpdevPort::~PpdevPort() {
  system_.Ioctl(fd_, PPRELEASE, nullptr);
  system_.Close(fd_);
}

std::optional<PortError> PpdevPort::Write(std::uint8_t byte) {
  unsigned char data = byte;
  if (system_.Ioctl(fd_, PPWDATA, &data) != 0)
    return PortError{errno};
  return std::nullopt;
}

} // namespace ravelin
