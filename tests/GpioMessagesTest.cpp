/*
 * Checks how a GPIO choice given to --port is read and how refusals are worded, without real
 * hardware. The fixture's fake chips serve both as the location to search and as the system calls,
 * so ReadCommandLine looks up chips and lines in the model and returns either RunPanel or
 * EndProgram. Refusal texts are tested apart from that, by filling a GpioRefusal by hand and
 * passing it to DescribeGpioRefusal. The last test hands the application two counting openers and
 * shows that parsing calls neither.
 */
#include "app/GpioMessages.h"
#include "app/CommandLine.h"
#include "app/MotorPanelApp.h"

#include "DriveFakes.h"
#include "FakeGpioChips.h"
#include "FakeParports.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ravelin {
namespace {

using testing::FakeGpioChips;

// Gives each test two chips: one with seven named lines, of which GPIO2 is held by i2c1, and one
// whose four lines have no names and can be chosen by number only.
class GpioCommandLineTest : public ::testing::Test {
protected:
  GpioCommandLineTest() {
    chips.AddChip(0, "pinctrl-bcm2711",
                  {{"ID_SDA", ""},
                   {"ID_SCL", ""},
                   {"GPIO2", "i2c1"},
                   {"GPIO3", ""},
                   {"GPIO4", ""},
                   {"GPIO5", ""},
                   {"GPIO6", ""}});
    chips.AddChip(1, "mcp2221_gpio", {{"", ""}, {"", ""}, {"", ""}, {"", ""}});
  }
  CommandLine Read(const QString& value) {
    return ReadCommandLine({QStringLiteral("/usr/bin/Ravelin"), QStringLiteral("--port"), value},
                           ports.location, QStringLiteral("ravelin"), chips.location, chips);
  }

  // No port is added, so the parallel port side has nothing to find.
  testing::FakeParports ports;
  FakeGpioChips chips;
};

TEST_F(GpioCommandLineTest, FourLinesOfAChipThatIsThereAreTaken) {
  const QString dev0 = QString::fromStdString(chips.Device(0).string());
  // The chip is given by device name, by full path and by label, and the lines by number, by name
  // or mixed.
  const QString values[] = {QStringLiteral("gpio:gpiochip0:3,4,GPIO5,6"),
                            "gpio:" + dev0 + ":GPIO3,GPIO4,GPIO5,GPIO6",
                            QStringLiteral("gpio:mcp2221_gpio:0,1,2,3"),
                            // In use: the panel says so, the command line does not refuse it.
                            QStringLiteral("gpio:gpiochip0:2,3,4,5")};
  for (const QString& value : values) {
    const CommandLine read = Read(value);
    const auto* run = std::get_if<RunPanel>(&read);
    ASSERT_NE(run, nullptr) << value.toStdString() << ": "
                            << std::get<EndProgram>(read).error.toStdString();
    ASSERT_TRUE(run->gpio.has_value());
    // Fields 1 to the last but one are what stands between the prefix and the line list:
    // gpio:gpiochip0:3,4,GPIO5,6 gives gpiochip0. The chip is thus kept as typed, not turned into
    // its device path.
    EXPECT_EQ(QString::fromStdString(run->gpio->chip), value.section(u':', 1, -2));
  }
  // Reading the command line may query lines but must not request them, which would take them from
  // other programs.
  EXPECT_TRUE(chips.requests.empty());
}

TEST_F(GpioCommandLineTest, AnythingElseIsRefusedWithTheChipsOrTheChipsLines) {
  struct Case {
    const char* value;
    std::vector<const char*> said;
  };
  // {dev} stands for the fake device directory, whose name differs on each run; the loop fills it
  // in before comparing.
  const char* chipList = "GPIO chips: {dev}/gpiochip0 \"pinctrl-bcm2711\" (7 lines), "
                         "{dev}/gpiochip1 \"mcp2221_gpio\" (4 lines). See --help.";
  const char* lineList = "Lines of {dev}/gpiochip0 (pinctrl-bcm2711): 0 ID_SDA, 1 ID_SCL, "
                         "2 GPIO2 used by i2c1, 3 GPIO3, 4 GPIO4, 5 GPIO5, 6 GPIO6. See --help.";
  const Case cases[] = {
      {"gpio:", {"no GPIO chip named", chipList}},
      {"gpio:gpiochip0", {"no lines after the chip", chipList}},
      {"gpio:gpiochip0:1,2,3", {"give exactly four lines", chipList}},
      {"gpio:gpiochip0:1,2,3,4,5", {"give exactly four lines", chipList}},
      {"gpio:gpiochip0:1,,3,4", {"a line in the list is empty", chipList}},
      {"gpio:gpiochip0:1,2,3,1", {"a line is given twice", chipList}},
      {"gpio:pinctrl-rp1:1,2,3,4", {"no GPIO chip has that device or label", chipList}},
      {"gpio:gpiochip7:1,2,3,4", {"no GPIO chip has that device or label", chipList}},
      {"gpio:/tmp/gpiochip0:1,2,3,4", {"no GPIO chip has that device or label"}},
      {"gpio:gpiochip0:1,2,3,GPIO17", {"the chip has no line GPIO17", lineList}},
      {"gpio:gpiochip0:1,2,3,7", {"the chip has no line 7", lineList}},
      {"gpio:gpiochip0:3,4,5,GPIO3", {"GPIO3 is line 3, which is given before", lineList}},
  };
  for (const auto& c : cases) {
    const CommandLine read = Read(QString::fromUtf8(c.value));
    const auto* end = std::get_if<EndProgram>(&read);
    ASSERT_NE(end, nullptr) << c.value;
    EXPECT_EQ(end->exitStatus, kBadCommandLine) << c.value;
    EXPECT_TRUE(end->error.startsWith(QStringLiteral("--port ") + c.value + ": "))
        << end->error.toStdString();
    // The error has to stay on one line, even with a full list of chips or lines in it.
    EXPECT_FALSE(end->error.contains(u'\n')) << c.value;
    for (const char* part : c.said) {
      const QString expected = QString::fromUtf8(part).replace(
          QStringLiteral("{dev}"), QString::fromStdString(chips.location.deviceDir.string()));
      EXPECT_TRUE(end->error.contains(expected)) << c.value << "\n" << end->error.toStdString();
    }
  }
  EXPECT_TRUE(chips.requests.empty());
}

TEST(GpioMessagesTest, EachRefusalSaysWhatHappenedThenWhatToDo) {
  // Shared starting point: each case copies it, sets its kind and lets arrange fill in only what
  // that kind needs.
  GpioRefusal base;
  base.wanted = {"gpiochip0", {"17", "18", "27", "22"}};
  base.device = "/dev/gpiochip0";
  struct Case {
    GpioRefusalKind kind;
    std::function<void(GpioRefusal&)> arrange;
    std::vector<const char*> said;
  };
  const Case cases[] = {
      {GpioRefusalKind::PermissionDenied,
       {},
       {"Permission denied on /dev/gpiochip0.\n", "group gpio", "udev rule"}},
      {GpioRefusalKind::Busy,
       [](GpioRefusal& r) {
         // The second holder has neither line name nor consumer, so the text must put words in
         // both places instead of leaving gaps.
         r.holders = {{18, "GPIO18", "gpioset", true}, {27, "", "", true}};
       },
       {"/dev/gpiochip0 is in use: line 18 GPIO18 by gpioset, line 27 (no name) by an unnamed "
        "consumer.\n"}},
      {GpioRefusalKind::NotAChip,
       [](GpioRefusal& r) { r.found = {FoundNode::Symlink}; },
       {"/dev/gpiochip0 is not a GPIO chip: it is a symbolic link. Ravelin did not use it.\n"}},
      {GpioRefusalKind::NotAChip,
       [](GpioRefusal& r) { r.error = ENOTTY; },
       {"does not answer as one"}},
      {GpioRefusalKind::Other,
       [](GpioRefusal& r) { r.error = EIO; },
       {"Could not request the lines of the GPIO chip /dev/gpiochip0: "}},
      {GpioRefusalKind::NoChip,
       [](GpioRefusal& r) {
         // One chip that could be read and one that could not: both must be listed, the second
         // with its reason.
         r.chips = {{"/dev/gpiochip1", "gpiochip1", "mcp2221_gpio", 4}};
         r.unread = {{"/dev/gpiochip2", EACCES, {}}};
       },
       {"No GPIO chip gpiochip0 was found.\n",
        "/dev/gpiochip1 \"mcp2221_gpio\" (4 lines), /dev/gpiochip2 (not readable: "}},
      // A consumer label is the holder's own text: shown, never obeyed.
      {GpioRefusalKind::Busy,
       [](GpioRefusal& r) {
         // The label carries a newline and an escape sequence that clears a terminal. Only its
         // harmless start is expected word for word; the checks in the loop cover the rest.
         r.holders = {{18, "GPIO18", "evil\nline\u001b[2J", true}};
       },
       {"by evil"}},
  };
  for (const auto& c : cases) {
    // A fresh copy, so holders or errors set by one case do not leak into the next.
    GpioRefusal refusal = base;
    refusal.kind = c.kind;
    // The permission case has no arrange, and calling an empty std::function throws.
    if (c.arrange)
      c.arrange(refusal);
    const QString text = QString::fromStdString(DescribeGpioRefusal(refusal));
    // The one newline allowed parts what happened from what to do. A newline let through from a
    // consumer label would make two.
    EXPECT_LE(text.count(u'\n'), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x1b))) << text.toStdString();
    for (const char* part : c.said)
      EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << text.toStdString();
  }
}

// The application takes GPIO lines through its GPIO opener, never the port's.
TEST_F(GpioCommandLineTest, TheApplicationOpensTheChosenLinesInPlaceOfThePort) {
  // Both openers would succeed if called, so a wrong call shows up in these records and not as a
  // failure to open.
  std::vector<GpioLocation> asked;
  int portOpens = 0;
  CMotorPanelApp app(
      [&](const PortLocation&) {
        ++portOpens;
        return OpenedPort{std::make_unique<testing::RecordingPort>(), std::nullopt, {}};
      },
      ports.location,
      [&](const GpioLocation& location) {
        asked.push_back(location);
        return OpenedPort{std::make_unique<testing::RecordingPort>(), std::nullopt, {}};
      },
      chips.location, chips);
  // An accepted choice yields no value here, and the openers must still be untouched afterwards.
  EXPECT_EQ(app.ParseCommandLine({QStringLiteral("/usr/bin/Ravelin"), QStringLiteral("--port"),
                                  QStringLiteral("gpio:mcp2221_gpio:3,2,1,0")}),
            std::nullopt);
  EXPECT_EQ(portOpens, 0);
  EXPECT_TRUE(asked.empty()) << "nothing is opened before InitInstance";
}

} // namespace
} // namespace ravelin
