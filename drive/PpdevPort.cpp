#include "drive/PpdevPort.h"

#include "drive/ClaimDeadline.h"
#include "drive/DeviceNode.h"

#include <linux/ppdev.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <pthread.h>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ravelin {

namespace fs = std::filesystem;

namespace {

// The character devices of ppdev.
constexpr unsigned kPpdevMajor = 99;

} // namespace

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
    if (struct stat status{}; !rdev && system.Lstat(device.c_str(), &status) == 0 &&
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
