/*
 * Turns a GPIO argument into a chip and four lines, opens them as a port, writes coil patterns and
 * provokes each refusal, all against a fake in place of the kernel's GPIO devices. The fake plays
 * two parts: its location says which folders to search, and the object itself is passed along to
 * answer the system calls. A test therefore sets the fake's errors and overrides first, then
 * opens, then reads back what the fake recorded. The port keeps using the fake after it is opened,
 * so the fake must outlive the port.
 */
#include "drive/GpioPort.h"

#include "FakeGpioChips.h"

#include <gtest/gtest.h>
#include <linux/gpio.h>

#include <cerrno>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::FakeGpioChips;

TEST(GpioArgumentTest, ReadsTheChipAndFourLinesOrSaysWhatIsWrong) {
  struct Case {
    const char* value; // after "gpio:"
    // Comparing variants compares the alternative held as well as its value, so a choice never
    // equals a problem, and a wrong problem fails just as a wrong choice does.
    std::variant<GpioChoice, GpioArgProblem> expected;
  };
  // clang-format off
  const Case cases[] = {
      {"gpiochip0:17,18,27,22", GpioChoice{"gpiochip0", {"17", "18", "27", "22"}}},
      {"/dev/gpiochip2:0,1,2,3", GpioChoice{"/dev/gpiochip2", {"0", "1", "2", "3"}}},
      {"pinctrl-bcm2711:GPIO17,GPIO18,GPIO27,GPIO22",
       GpioChoice{"pinctrl-bcm2711", {"GPIO17", "GPIO18", "GPIO27", "GPIO22"}}},
      // A label may hold a colon; the lines come after the last one.
      {"INTC1055:00:1,2,3,4", GpioChoice{"INTC1055:00", {"1", "2", "3", "4"}}},
      {"mcp2221_gpio:0,1,GP2,3", GpioChoice{"mcp2221_gpio", {"0", "1", "GP2", "3"}}},
      {"", GpioArgProblem::NoChip},
      {":0,1,2,3", GpioArgProblem::NoChip},
      {"gpiochip0", GpioArgProblem::NoLines},
      {"gpiochip0:", GpioArgProblem::NoLines},
      {"gpiochip0:0,,2,3", GpioArgProblem::EmptyLine},
      {"gpiochip0:0,1,2,3,", GpioArgProblem::EmptyLine},
      {"gpiochip0:0,1,2", GpioArgProblem::NotFourLines},
      {"gpiochip0:0,1,2,3,4", GpioArgProblem::NotFourLines},
      {"gpiochip0:0,1,2,1", GpioArgProblem::SameLine},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(ParseGpioArgument(c.value), c.expected) << c.value;
  // This check takes the whole argument with its prefix, while ParseGpioArgument above takes only
  // what follows "gpio:". The chip here is "x".
  EXPECT_TRUE(IsGpioArgument("gpio:x:1,2,3,4"));
  // Beginning with the letters "gpio" is not enough; the colon has to follow them.
  EXPECT_FALSE(IsGpioArgument("gpiochip0"));
}

// The digits must be the plain decimal form: a leading zero, a sign, a trailing letter or no
// digits at all gives no number. 99999999999 is more than a 32-bit int can hold and must give none
// either, not a wrapped value.
TEST(GpioArgumentTest, TakesAChipNumberOnlyAsTheKernelWritesIt) {
  EXPECT_EQ(GpiochipNumberOf("gpiochip0"), 0);
  EXPECT_EQ(GpiochipNumberOf("gpiochip12"), 12);
  for (const char* name :
       {"gpiochip", "gpiochip01", "gpiochip-1", "gpiochip1a", "gpio0", "gpiochip99999999999"})
    EXPECT_EQ(GpiochipNumberOf(name), std::nullopt) << name;
}

// A Raspberry Pi's header, one line taken by a driver, and a USB adapter's four lines.
void AddTheBenchsChips(FakeGpioChips& chips) {
  // A line's place in this list is its offset, so GPIO2 is offset 2 and the nameless line is
  // offset 5. The second string is the consumer: only offset 3 is held, by i2c1. The tests below
  // rely on these places, so inserting or moving a line changes the offsets they expect.
  chips.AddChip(0, "pinctrl-bcm2711",
                {{"ID_SDA", ""},
                 {"ID_SCL", ""},
                 {"GPIO2", ""},
                 {"GPIO3", "i2c1"},
                 {"GPIO4", ""},
                 {"", ""},
                 {"GPIO6", ""},
                 {"GPIO7", ""}});
  // Lines without names can be chosen by offset only.
  chips.AddChip(1, "mcp2221_gpio", {{"", ""}, {"", ""}, {"", ""}, {"", ""}});
}

class GpioPortTest : public ::testing::Test {
protected:
  void SetUp() override { AddTheBenchsChips(chips); }
  // Works on a copy of the fake's location, so one call's choice and initial pattern do not carry
  // over to the next.
  GpioPort::OpenResult Open(const std::string& chip, std::vector<std::string> lines,
                            std::uint8_t initial = 0) {
    GpioLocation location = chips.location;
    location.choice = {chip, std::move(lines)};
    location.initialPattern = initial;
    return GpioPort::Open(location, chips);
  }
  // Takes the result by value, so a port that was opened by mistake is closed again on return. The
  // failure is recorded without ending the test, because gtest's fatal assertions cannot be used
  // in a function that returns a value.
  GpioRefusal Refusal(GpioPort::OpenResult result) {
    if (auto* refusal = std::get_if<GpioRefusal>(&result))
      return *refusal;
    ADD_FAILURE() << "the lines were requested";
    return {};
  }

  FakeGpioChips chips;
};

TEST_F(GpioPortTest, RequestsFourOutputsAsRavelinAndWritesEachPatternInOneCall) {
  // Names and offsets are mixed on purpose. Bit i of a pattern belongs to the i-th line asked for,
  // not to offset i: 0x5 is binary 0101, so the first and third lines, offsets 2 and 4, start
  // high.
  auto opened = Open("gpiochip0", {"GPIO2", "7", "GPIO4", "6"}, 0x5);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GpioPort>>(opened));
  ASSERT_EQ(chips.requests.size(), 1u);
  const auto& request = chips.requests.front();
  // The offsets stay in the order asked for; sorting them to 2, 4, 6, 7 would drive the wrong
  // coils.
  EXPECT_EQ(request.offsets, (std::vector<unsigned>{2, 7, 4, 6}));
  EXPECT_EQ(request.consumer, "ravelin");
  // Equality, not a bit test: any further flag, such as active-low, would fail here.
  EXPECT_EQ(request.flags, GPIO_V2_LINE_FLAG_OUTPUT);
  EXPECT_EQ(request.initial, 0x5u);
  {
    // Moving the port into this block ends its life at the closing brace, which lets the release
    // be checked before and after.
    auto port = std::move(std::get<std::unique_ptr<GpioPort>>(opened));
    EXPECT_EQ(port->Chip().label, "pinctrl-bcm2711");
    // Drops the calls that opening made, so that only those of the writes are counted below.
    chips.ioctls.clear();
    for (std::uint8_t pattern : {3, 6, 12, 9, 0})
      EXPECT_FALSE(port->Write(pattern).has_value());
    // Only the four coil bits, always all four of them.
    EXPECT_FALSE(port->Write(0xF3).has_value());
    // Each pair is the bits and the mask. 0xF3 loses its upper half and arrives as 3, and the mask
    // stays 0xF even for pattern 0, so lines going low are written too. The initial pattern is
    // absent because it went with the request.
    EXPECT_EQ(chips.written, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                                 {3, 0xF}, {6, 0xF}, {12, 0xF}, {9, 0xF}, {0, 0xF}, {3, 0xF}}));
    EXPECT_EQ(chips.ioctls, std::vector<unsigned long>(6, GPIO_V2_LINE_SET_VALUES_IOCTL));
    EXPECT_TRUE(chips.released.empty());
  }
  EXPECT_EQ(chips.released.size(), 1u) << "the request is released with the port";
}

TEST_F(GpioPortTest, FindsTheChipByDeviceOrLabel) {
  for (const std::string& chip :
       {std::string("gpiochip1"), chips.Device(1).string(), std::string("mcp2221_gpio")}) {
    auto opened = Open(chip, {"0", "1", "2", "3"});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GpioPort>>(opened)) << chip;
    EXPECT_EQ(std::get<0>(opened)->Chip().device, chips.Device(1)) << chip;
  }
}

TEST_F(GpioPortTest, ListsTheChipsThatAnswer) {
  chips.AddChip(10, "gpio-sim.0-node0", {{"coil0", ""}});
  std::ofstream(chips.location.deviceDir / "gpiochip3").flush(); // answers no chip ioctl
  // Makes the fake's lstat report a regular file, which is what the listing has to go by before it
  // opens anything.
  chips.lstatAs[(chips.location.deviceDir / "gpiochip3").string()] = {S_IFREG};
  const auto list = ListGpioChips(chips.location.deviceDir, chips.location.procDevices, chips);
  ASSERT_EQ(list.chips.size(), 3u);
  EXPECT_EQ(list.chips[0], (GpioChip{chips.Device(0), "gpiochip0", "pinctrl-bcm2711", 8}));
  EXPECT_EQ(list.chips[2].label, "gpio-sim.0-node0");
  // An entry that is no chip is reported apart, and does not stop the chips around it from being
  // listed.
  ASSERT_EQ(list.unread.size(), 1u);
  EXPECT_EQ(list.unread[0].found.kind, FoundNode::RegularFile);
  EXPECT_EQ(std::count(chips.opened.begin(), chips.opened.end(),
                       (chips.location.deviceDir / "gpiochip3").string()),
            0)
      << "a plain file is never opened";
}

// Each refusal, and that no line was requested for it.
TEST_F(GpioPortTest, RefusesWithWhatItTakesAndRequestsNothing) {
  struct Case {
    const char* name;
    // Changes the fake before the port is opened; left empty, the bench is used as it stands.
    std::function<void(FakeGpioChips&)> arrange;
    std::string chip;
    std::vector<std::string> lines;
    GpioRefusalKind kind;
    // Index into the four lines asked for, from 0; -1 leaves it unchecked.
    int problemLine = -1;
  };
  const auto dev0 = chips.Device(0).string();
  // Skips offset 3, which i2c1 holds, so that a case fails for its own reason and not as busy.
  const std::vector<std::string> four = {"0", "1", "2", "4"};
  // clang-format off
  const Case cases[] = {
      {"no such label", {}, "pinctrl-rp1", four, GpioRefusalKind::NoChip},
      {"no such device", {}, "gpiochip7", four, GpioRefusalKind::NoChip},
      {"a path outside the device folder", {}, "/tmp/gpiochip0", four, GpioRefusalKind::NoChip},
      {"a path that is no chip's name", {}, "/dev/ttyS0", four, GpioRefusalKind::NoChip},
      {"three lines", {}, "gpiochip0", {"0", "1", "2"}, GpioRefusalKind::BadArgument},
      {"an offset past the chip's lines", {}, "gpiochip0", {"0", "1", "8", "2"},
       GpioRefusalKind::NoLine, 2},
      {"an offset with a leading zero", {}, "gpiochip0", {"0", "01", "2", "4"},
       GpioRefusalKind::NoLine, 1},
      {"no such line name", {}, "gpiochip0", {"GPIO17", "1", "2", "4"}, GpioRefusalKind::NoLine,
       0},
      {"a line by offset and by name", {}, "gpiochip0", {"2", "1", "GPIO2", "4"},
       GpioRefusalKind::SameLine, 2},
      {"a name two lines have",
       [](FakeGpioChips& c) { c.chips.begin()->second.lines[7].name = "GPIO6"; }, "gpiochip0",
       {"0", "1", "GPIO6", "4"}, GpioRefusalKind::SameName, 2},
      {"two chips with the label", [](FakeGpioChips& c) { c.AddChip(5, "mcp2221_gpio", {{}}); },
       "mcp2221_gpio", four, GpioRefusalKind::SameLabel},
      {"a line in use", {}, "gpiochip0", {"0", "1", "2", "3"}, GpioRefusalKind::Busy},
      {"a line taken between the look and the request",
       [](FakeGpioChips& c) { c.takenBeforeRequest = "gpioset"; }, "gpiochip0", four,
       GpioRefusalKind::Busy},
      {"permission denied", [&](FakeGpioChips& c) { c.openErrors[dev0] = EACCES; }, "gpiochip0",
       four, GpioRefusalKind::PermissionDenied},
      {"permission denied on a chip that may have the label",
       [&](FakeGpioChips& c) { c.openErrors[dev0] = EACCES; }, "pinctrl-bcm2711", four,
       GpioRefusalKind::PermissionDenied},
      {"a symbolic link", [&](FakeGpioChips& c) { c.lstatAs[dev0] = {S_IFLNK}; }, "gpiochip0",
       four, GpioRefusalKind::NotAChip},
      {"a link swapped in after the look", [&](FakeGpioChips& c) { c.openErrors[dev0] = ELOOP; },
       "gpiochip0", four, GpioRefusalKind::NotAChip},
      {"a plain file", [&](FakeGpioChips& c) { c.lstatAs[dev0] = {S_IFREG}; }, "gpiochip0", four,
       GpioRefusalKind::NotAChip},
      {"a device of another major",
       [&](FakeGpioChips& c) { c.lstatAs[dev0] = {S_IFCHR, makedev(4, 64)}; }, "gpiochip0", four,
       GpioRefusalKind::NotAChip},
      {"a device swapped in after the look",
       [&](FakeGpioChips& c) { c.fstatAs[dev0] = {S_IFCHR, makedev(1, 3)}; }, "gpiochip0", four,
       GpioRefusalKind::NotAChip},
      {"a device of the major that answers no chip ioctl",
       [](FakeGpioChips& c) { c.notChip = true; }, "gpiochip0", four, GpioRefusalKind::NotAChip},
      {"a kernel without GPIO chips",
       [](FakeGpioChips& c) { std::ofstream(c.location.procDevices) << "Character devices:\n"; },
       "gpiochip0", four, GpioRefusalKind::NotAChip},
      {"the request fails", [](FakeGpioChips& c) { c.requestError = EIO; }, "gpiochip0", four,
       GpioRefusalKind::Other},
  };
  // clang-format on
  for (const auto& c : cases) {
    // A new fake for each case keeps its errors and recorded requests out of the next one.
    FakeGpioChips fresh;
    AddTheBenchsChips(fresh);
    // The cases name the real folder's paths; the fresh fake has its own.
    auto rename = [&](std::map<std::string, int>& m) {
      // Moves an entry from the fixture's path for chip 0 to the fresh fake's. The two paths must
      // differ, or the erase would remove the entry just written.
      if (auto it = m.find(dev0); it != m.end()) {
        m[fresh.Device(0).string()] = it->second;
        m.erase(it);
      }
    };
    if (c.arrange) {
      c.arrange(fresh);
      rename(fresh.openErrors);
      // The same move for the maps of node types, which the lambda's parameter type does not
      // accept.
      for (auto* nodes : {&fresh.lstatAs, &fresh.fstatAs})
        if (auto it = nodes->find(dev0); it != nodes->end()) {
          (*nodes)[fresh.Device(0).string()] = it->second;
          nodes->erase(it);
        }
    }
    GpioLocation location = fresh.location;
    location.choice = {c.chip, c.lines};
    auto result = GpioPort::Open(location, fresh);
    const auto* refusal = std::get_if<GpioRefusal>(&result);
    ASSERT_NE(refusal, nullptr) << c.name;
    EXPECT_EQ(refusal->kind, c.kind) << c.name;
    EXPECT_EQ(refusal->wanted.chip, c.chip) << c.name;
    if (c.problemLine >= 0) {
      EXPECT_EQ(refusal->problemLine, c.problemLine) << c.name;
    }
    // In these two cases the look succeeds and the request itself fails, so one request is
    // recorded; every other case must be refused before that.
    const bool raced = !fresh.takenBeforeRequest.empty() || fresh.requestError;
    EXPECT_EQ(fresh.requests.size(), raced ? 1u : 0u) << c.name;
    EXPECT_TRUE(fresh.written.empty()) << c.name;
  }
}

TEST_F(GpioPortTest, BusyNamesTheConsumerOfEachHeldLine) {
  auto refusal = Refusal(Open("gpiochip0", {"GPIO2", "GPIO3", "4", "6"}));
  ASSERT_EQ(refusal.kind, GpioRefusalKind::Busy);
  ASSERT_EQ(refusal.holders.size(), 1u);
  EXPECT_EQ(refusal.holders[0].offset, 3u);
  EXPECT_EQ(refusal.holders[0].consumer, "i2c1");

  // The four lines of the next call are free in the bench's table, so the holder's name can only
  // come from looking again after the request has failed.
  chips.takenBeforeRequest = "gpioset";
  refusal = Refusal(Open("gpiochip0", {"GPIO2", "7", "4", "6"}));
  ASSERT_EQ(refusal.kind, GpioRefusalKind::Busy);
  ASSERT_EQ(refusal.holders.size(), 1u);
  EXPECT_EQ(refusal.holders[0].consumer, "gpioset");
}

TEST_F(GpioPortTest, NoChipListsEveryChipAndLineRefusalsEveryLine) {
  auto refusal = Refusal(Open("pinctrl-rp1", {"0", "1", "2", "4"}));
  ASSERT_EQ(refusal.chips.size(), 2u);
  EXPECT_EQ(refusal.chips[1].label, "mcp2221_gpio");
  // The chip is found but GPIO9 is not, so the refusal carries all eight lines of that chip, held
  // and nameless ones included.
  refusal = Refusal(Open("gpiochip0", {"0", "1", "2", "GPIO9"}));
  ASSERT_EQ(refusal.lines.size(), 8u);
  EXPECT_EQ(refusal.lines[3], (GpioLine{3, "GPIO3", "i2c1", true}));
  EXPECT_EQ(refusal.chip.label, "pinctrl-bcm2711");
}

TEST_F(GpioPortTest, AFailedWriteSaysWhy) {
  auto opened = Open("gpiochip1", {"0", "1", "2", "3"});
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GpioPort>>(opened));
  // Set only after opening, so that the write is what fails.
  chips.writeError = ENODEV; // the adapter was unplugged
  const auto error = std::get<0>(opened)->Write(6);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error, ENODEV);
}

TEST_F(GpioPortTest, ResolvingRequestsNoLineAndLeavesNothingOpen) {
  GpioLocation location = chips.location;
  location.choice = {"pinctrl-bcm2711", {"GPIO2", "7", "GPIO4", "6"}};
  auto resolved = ResolveGpio(location, chips);
  ASSERT_TRUE(std::holds_alternative<GpioResolved>(resolved));
  EXPECT_EQ(std::get<GpioResolved>(resolved).offsets, (std::array<unsigned, 4>{2, 7, 4, 6}));
  EXPECT_TRUE(chips.requests.empty());
  const auto opens = chips.opened.size();
  // Without this the comparison at the end would also hold for no opens at all, as 0 equals 2 * 0.
  EXPECT_GT(opens, 0u);
  // Every descriptor was closed again: a second look opens as many, and nothing is left over.
  EXPECT_TRUE(std::holds_alternative<GpioResolved>(ResolveGpio(location, chips)));
  EXPECT_EQ(chips.opened.size(), 2 * opens);
}

} // namespace
} // namespace ravelin
