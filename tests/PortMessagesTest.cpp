#include "app/PortMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ravelin {
namespace {

PortRefusal Refused(PortRefusalKind kind, std::vector<Parport> ports = {},
                    std::string activeDevice = {}, std::vector<PortHolder> holders = {}) {
  PortRefusal refusal;
  refusal.kind = kind;
  if (kind != PortRefusalKind::NoPort)
    refusal.device = "/dev/parport0";
  refusal.ports = std::move(ports);
  refusal.activeDevice = std::move(activeDevice);
  refusal.holders = std::move(holders);
  return refusal;
}

TEST(PortMessagesTest, EachRefusalSaysWhatHappenedThenWhatToDo) {
  const std::vector<Parport> cards = {{0, 0xd010}, {1, 0x3bc}};
  PortRefusal byNumber = Refused(PortRefusalKind::NoPort, cards);
  byNumber.wanted = ParportNumber{3};
  PortRefusal other = Refused(PortRefusalKind::Other, cards);
  other.error = EIO;
  const std::vector<PortHolder> two = {{20, "Ravelin"}, {300, "pptest"}};

  struct Case {
    const char* name;
    PortRefusal refusal;
    std::string text;
  } cases[] = {
      {"no port, none at all", Refused(PortRefusalKind::NoPort),
       "No parallel port at address 0x378 was found.\nThe kernel knows no parallel port: enable "
       "the port in the computer's firmware setup and load its driver with: sudo modprobe "
       "parport_pc"},
      {"no port at 0x378, two elsewhere", Refused(PortRefusalKind::NoPort, cards),
       "No parallel port at address 0x378 was found.\nThe kernel has parport0 at 0xd010, "
       "parport1 at 0x3bc. To use one, start Ravelin with --port and its name or address, for "
       "example: Ravelin --port parport0"},
      {"no such number", byNumber,
       "No parallel port parport3 was found.\nThe kernel has parport0 at 0xd010, parport1 at "
       "0x3bc. To use one, start Ravelin with --port and its name or address, for example: "
       "Ravelin --port parport0"},
      {"module missing", Refused(PortRefusalKind::NoDevice, cards),
       "The ppdev module is not loaded: /dev/parport0 does not exist.\nLoad it with: sudo "
       "modprobe ppdev"},
      {"not in group lp", Refused(PortRefusalKind::PermissionDenied),
       "Permission denied on /dev/parport0.\nAdd your user to group lp (sudo usermod -aG lp "
       "$USER), then log out and in again."},
      {"anything else", other,
       std::string("Could not open the parallel port /dev/parport0: ") + std::strerror(EIO) + "."},
      {"busy, holder unknown", Refused(PortRefusalKind::Busy),
       "The parallel port /dev/parport0 is in use by another program.\nClose that program, then "
       "start Ravelin again."},
      {"busy, held open by two", Refused(PortRefusalKind::Busy, {}, {}, two),
       "The parallel port /dev/parport0 is in use by another program. Held open by: Ravelin "
       "(pid 20), pptest (pid 300).\nClose that program, then start Ravelin again."},
      {"busy, another ppdev user", Refused(PortRefusalKind::Busy, {}, "ppdev1", {{300, "pptest"}}),
       "The parallel port /dev/parport0 is in use by another program (kernel device ppdev1). "
       "Held open by: pptest (pid 300).\nClose that program, then start Ravelin again."},
      {"busy, the printer driver", Refused(PortRefusalKind::Busy, {}, "lp"),
       "The parallel port /dev/parport0 is in use by the printer driver (lp).\nKeep the print "
       "system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin "
       "again."},
      {"busy, a numbered printer driver", Refused(PortRefusalKind::Busy, {}, "lp0"),
       "The parallel port /dev/parport0 is in use by the printer driver (lp0).\nKeep the print "
       "system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin "
       "again."},
      {"busy, a device that only begins like lp", Refused(PortRefusalKind::Busy, {}, "lpx"),
       "The parallel port /dev/parport0 is in use by another program (kernel device lpx).\nClose "
       "that program, then start Ravelin again."},
      {"a command name is taken as it is", Refused(PortRefusalKind::Busy, {}, {}, {{5, "{dev}"}}),
       "The parallel port /dev/parport0 is in use by another program. Held open by: {dev} (pid "
       "5).\nClose that program, then start Ravelin again."},
      {"placeholders in a command name are taken as they are",
       Refused(PortRefusalKind::Busy, {}, "lp", {{6, "%1%2%3"}}),
       "The parallel port /dev/parport0 is in use by the printer driver (lp). Held open by: "
       "%1%2%3 (pid 6).\nKeep the print system off that port, or unload the driver with: sudo "
       "rmmod lp; then start Ravelin again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = DescribeRefusal(c.refusal);
    EXPECT_EQ(text, c.text);
    // One line on standard error: the break becomes a blank.
    std::string line = c.text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_EQ(OneLine(text), line);
  }
}

TEST(PortMessagesTest, PortsAreListedWithTheirAddresses) {
  EXPECT_EQ(DescribePorts({}), "none known to the kernel");
  EXPECT_EQ(DescribePorts({{0, 888}}), "parport0 at 0x378");
  EXPECT_EQ(DescribePorts({{0, 888}, {2, 53264}}), "parport0 at 0x378, parport2 at 0xd010");
}

} // namespace
} // namespace ravelin
