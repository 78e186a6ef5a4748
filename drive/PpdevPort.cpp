#include "drive/PpdevPort.h"

#include "drive/DriveState.h"
#include "res/Texts.h"

#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace ravelin {

int PpdevSystem::Open(const char* path, int flags) { return ::open(path, flags); }
int PpdevSystem::Close(int fd) { return ::close(fd); }
int PpdevSystem::Flock(int fd, int operation) { return ::flock(fd, operation); }
int PpdevSystem::Ioctl(int fd, unsigned long request, void* argument) {
  return ::ioctl(fd, request, argument);
}

PpdevSystem& RealPpdevSystem() {
  static PpdevSystem system;
  return system;
}

namespace {

PortRefusal Refuse(PortRefusalKind kind, std::string_view text, const std::filesystem::path& device,
                   int error = 0) {
  auto message = res::Substitute(text, "dev", device.string());
  message = res::Substitute(message, "error", error ? std::strerror(error) : "");
  return {kind, std::move(message)};
}

std::optional<unsigned long> ReadBaseAddress(const std::filesystem::path& file) {
  std::ifstream in(file);
  unsigned long address = 0;
  if (in >> address)
    return address;
  return std::nullopt;
}

std::optional<int> ParportNumber(std::string_view name) {
  constexpr std::string_view prefix = "parport";
  if (!name.starts_with(prefix) || name.size() == prefix.size())
    return std::nullopt;
  int number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9')
      return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// PPCLAIM sleeps until the port is free. A signal aimed at this thread alone interrupts it when
// the time is up, so a port held by someone else is a refusal, not a hang.
class ClaimDeadline {
public:
  explicit ClaimDeadline(std::chrono::milliseconds timeout) {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the ioctl has to come back with EINTR
    sigaction(kSignal, &action, &previous_);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kSignal;
    event._sigev_un._tid = gettid();
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    if (armed_) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
      itimerspec spec{};
      spec.it_value.tv_sec = seconds.count();
      spec.it_value.tv_nsec =
          std::chrono::duration_cast<std::chrono::nanoseconds>(timeout - seconds).count();
      // Repeats, so an interruption that lands just before the ioctl starts is not the last.
      spec.it_interval = {0, 50'000'000};
      timer_settime(timer_, 0, &spec, nullptr);
    }
    end_ = std::chrono::steady_clock::now() + timeout;
  }
  ~ClaimDeadline() {
    if (armed_)
      timer_delete(timer_);
    sigaction(kSignal, &previous_, nullptr);
  }
  ClaimDeadline(const ClaimDeadline&) = delete;
  ClaimDeadline& operator=(const ClaimDeadline&) = delete;

  bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
  static constexpr int kSignal = SIGALRM;
  struct sigaction previous_ {};
  timer_t timer_{};
  bool armed_ = false;
  std::chrono::steady_clock::time_point end_;
};

} // namespace

std::optional<std::filesystem::path> FindParportDevice(const PortLocation& location) {
  std::error_code error;
  std::vector<std::pair<int, std::filesystem::path>> found;
  for (const auto& entry : std::filesystem::directory_iterator(location.parportInfoDir, error)) {
    const auto number = ParportNumber(entry.path().filename().string());
    if (!number)
      continue;
    if (ReadBaseAddress(entry.path() / "base-addr") == LPT_DATA_PORT)
      found.emplace_back(*number, location.deviceDir / entry.path().filename());
  }
  if (found.empty())
    return std::nullopt;
  return std::min_element(found.begin(), found.end())->second;
}

PpdevPort::OpenResult PpdevPort::Open(const PortLocation& location, PpdevSystem& system) {
  const auto device = FindParportDevice(location);
  if (!device)
    return Refuse(PortRefusalKind::NoPort, res::kPortNotFound, {});

  const int fd = system.Open(device->c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return Refuse(PortRefusalKind::NoDevice, res::kPortNoDevice, *device);
    case EACCES:
    case EPERM:
      return Refuse(PortRefusalKind::PermissionDenied, res::kPortPermission, *device);
    case EBUSY:
      return Refuse(PortRefusalKind::Busy, res::kPortBusy, *device);
    default:
      return Refuse(PortRefusalKind::Other, res::kPortOther, *device, error);
    }
  }
  auto refuseAndClose = [&](PortRefusalKind kind, std::string_view text, int error = 0) {
    system.Close(fd);
    return Refuse(kind, text, *device, error);
  };

  // A second Ravelin finds the lock taken and says so at once instead of queueing for the port.
  if (system.Flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK)
      return refuseAndClose(PortRefusalKind::Busy, res::kPortBusy);
    return refuseAndClose(PortRefusalKind::Other, res::kPortOther, error);
  }

  {
    ClaimDeadline deadline(location.claimTimeout);
    while (system.Ioctl(fd, PPCLAIM, nullptr) != 0) {
      const int error = errno;
      if (error != EINTR)
        return refuseAndClose(PortRefusalKind::Other, res::kPortOther, error);
      if (deadline.Passed())
        return refuseAndClose(PortRefusalKind::Busy, res::kPortBusy);
    }
  }

  int forward = 0; // the data lines drive outward, towards the motor driver
  if (system.Ioctl(fd, PPDATADIR, &forward) != 0) {
    const int error = errno;
    system.Ioctl(fd, PPRELEASE, nullptr);
    return refuseAndClose(PortRefusalKind::Other, res::kPortOther, error);
  }
  return std::unique_ptr<PpdevPort>(new PpdevPort(system, fd, *device));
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
