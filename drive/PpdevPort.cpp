#include "drive/PpdevPort.h"

#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ravelin {

namespace fs = std::filesystem;

int PpdevSystem::Open(const char* path, int flags) { return ::open(path, flags); }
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

std::optional<int> ParseNumber(std::string_view digits) {
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || digits.front() == '-' || error != std::errc() ||
      end != digits.data() + digits.size())
    return std::nullopt;
  return number;
}

std::optional<int> NumberAfter(std::string_view prefix, std::string_view name) {
  if (!name.starts_with(prefix))
    return std::nullopt;
  return ParseNumber(name.substr(prefix.size()));
}

std::optional<unsigned long> ReadBaseAddress(const fs::path& file) {
  std::ifstream in(file);
  unsigned long address = 0;
  if (in >> address)
    return address;
  return std::nullopt;
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// PPCLAIM sleeps until the port is free. A signal aimed at this thread alone interrupts it when
// the time is up, so a port taken by someone else in the meantime is a refusal, not a hang.
class ClaimDeadline {
public:
  ClaimDeadline(PpdevSystem& system, std::chrono::milliseconds timeout) {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the ioctl has to come back with EINTR
    sigaction(kSignal, &action, &previous_);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kSignal;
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
    sigaction(kSignal, &previous_, nullptr);
  }
  ClaimDeadline(const ClaimDeadline&) = delete;
  ClaimDeadline& operator=(const ClaimDeadline&) = delete;

  // errno of the timer that could not be armed; without it nothing would end the claim.
  std::optional<int> NotArmed() const {
    return error_ ? std::optional<int>(error_) : std::nullopt;
  }
  bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
  static constexpr int kSignal = SIGALRM;
  struct sigaction previous_ {};
  timer_t timer_{};
  bool created_ = false;
  int error_ = 0;
  std::chrono::steady_clock::time_point end_;
};

} // namespace

std::vector<Parport> ListParports(const fs::path& infoDir) {
  std::vector<Parport> ports;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(infoDir, error)) {
    const auto number = NumberAfter("parport", entry.path().filename().string());
    if (!number)
      continue;
    if (const auto address = ReadBaseAddress(entry.path() / "base-addr"))
      ports.push_back({*number, *address});
  }
  std::sort(ports.begin(), ports.end(),
            [](const Parport& a, const Parport& b) { return a.number < b.number; });
  return ports;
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
  return deviceDir / ("parport" + std::to_string(number));
}

std::optional<std::string> ActiveDevice(const fs::path& infoDir, int number) {
  std::ifstream in(infoDir / ("parport" + std::to_string(number)) / "devices" / "active");
  std::string name;
  if (!(in >> name) || name == "none")
    return std::nullopt;
  return name;
}

std::vector<PortHolder> FindHolders(const fs::path& processDir, const fs::path& device) {
  std::vector<PortHolder> holders;
  std::error_code error;
  for (const auto& process : fs::directory_iterator(processDir, error)) {
    const auto pid = ParseNumber(process.path().filename().string());
    if (!pid)
      continue;
    // Another user's descriptors cannot be listed; such a process is simply not named.
    std::error_code unreadable;
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", unreadable)) {
      std::error_code gone;
      if (fs::read_symlink(fd.path(), gone) == device) {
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
  refusal.ports = ListParports(location.parportInfoDir);
  const auto port = FindParport(refusal.ports, location.port);
  if (!port) {
    refusal.kind = PortRefusalKind::NoPort;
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
  auto busy = [&] {
    refusal.kind = PortRefusalKind::Busy;
    refusal.activeDevice = ActiveDevice(location.parportInfoDir, port->number).value_or("");
    refusal.holders = FindHolders(location.processDir, device);
    return refusal;
  };

  const int fd = system.Open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    switch (error) {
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
