/*
 * Pins down what an operator is told when the parallel port cannot be used. The tests take two
 * routes into DescribeRefusal: PortRefusal values filled in by hand, which fix the whole wording,
 * and refusals that PpdevPort::Open returns when a fake port list or a fake device has been given
 * one fault. That text then goes through framework::OneLine for its single-line form, and
 * Printable is checked directly for how it escapes and shortens text from outside. The wording is
 * compared literally, so a change to a message has to be made here too.
 */
#include "app/PortMessages.h"

#include "FakeParports.h"
#include "NoFreeDescriptors.h"
#include "framework/PlainText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

namespace ravelin {
namespace {

// Fills in what a refusal can carry without a particular request or error. A test that needs
// wanted, error, skipped or listDir sets it on the returned value. The defaults give a refusal
// with nothing known about ports or holders, for which the text must still read as whole
// sentences.
PortRefusal Refused(PortRefusalKind kind, std::vector<Parport> ports = {},
                    std::string activeDevice = {}, std::vector<PortHolder> holders = {}) {
  PortRefusal refusal;
  refusal.kind = kind;
  // NoPort means that no port was matched, so there is no device path to name and the field keeps
  // its default. All other kinds get one fixed path, which the expected texts repeat.
  if (kind != PortRefusalKind::NoPort)
    refusal.device = "/dev/parport0";
  refusal.ports = std::move(ports);
  refusal.activeDevice = std::move(activeDevice);
  refusal.holders = std::move(holders);
  return refusal;
}

// The line break in a text divides what happened from what to do. The expected strings are
// complete, so a missing full stop, a doubled blank or a lost holder list fails here even where
// the later table, which compares only beginnings, would pass.
TEST(PortMessagesTest, EachRefusalSaysWhatHappenedThenWhatToDo) {
  // Neither address is 0x378, so these ports are alternatives to offer: the text lists both and
  // takes the first, parport0, for its example command.
  const std::vector<Parport> cards = {{0, 0xd010}, {1, 0x3bc}};
  PortRefusal byNumber = Refused(PortRefusalKind::NoPort, cards);
  // With wanted set to a number the text says "parport3". Left as it was, as in the case before
  // it, the text speaks of address 0x378.
  byNumber.wanted = ParportNumber{3};
  PortRefusal other = Refused(PortRefusalKind::Other, cards);
  // The error number reaches the text through strerror, which is why the expected string below is
  // built with the same call instead of a fixed wording.
  other.error = EIO;
  const std::vector<PortHolder> two = {{20, "Ravelin"}, {300, "pptest"}};

  // clang-format off
  struct Case {
    const char* name;
    PortRefusal refusal;
    // The whole text, compared for equality. The cases with lp, lp0 and lpx mark the border of the
    // printer advice: lp alone or with a number gets it, while lpx is treated as any other
    // program.
    std::string text;
  } cases[] = {
      {"no port, none at all", Refused(PortRefusalKind::NoPort),
       "No parallel port at address 0x378 was found.\nThe kernel knows no parallel port: enable "
       "the port in the computer's firmware setup and load its driver with: sudo modprobe "
       "parport_pc"},
      {"no port at 0x378, two elsewhere", Refused(PortRefusalKind::NoPort, cards),
       "No parallel port at address 0x378 was found.\nThe kernel has parport0 at 0xd010, "
       "parport1 at 0x3bc. To use one, start Ravelin with --port and its name or address, for "
       "example: ravelin --port parport0"},
      {"no such number", byNumber,
       "No parallel port parport3 was found.\nThe kernel has parport0 at 0xd010, parport1 at "
       "0x3bc. To use one, start Ravelin with --port and its name or address, for example: "
       "ravelin --port parport0"},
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
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = DescribeRefusal(c.refusal);
    EXPECT_EQ(text, c.text);
    // One line on standard error: the break becomes a blank.
    std::string line = c.text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // A plain replacement is enough to predict the result because these texts have at most one
    // line break, with no blanks around it and none at the end. Indented and trailing breaks are
    // covered in PlainTextTest.
    EXPECT_EQ(framework::OneLine(QString::fromStdString(text)).toStdString(), line);
  }
}

// The numbers are given in decimal, as in the port entries the tests write, and shown in
// hexadecimal: 888 is 0x378 and 53264 is 0xd010. An empty list gives a phrase, not an empty
// string, so it can stand inside a sentence.
TEST(PortMessagesTest, PortsAreListedWithTheirAddresses) {
  EXPECT_EQ(DescribePorts({}), "none known to the kernel");
  EXPECT_EQ(DescribePorts({{0, 888}}), "parport0 at 0x378");
  EXPECT_EQ(DescribePorts({{0, 888}, {2, 53264}}), "parport0 at 0x378, parport2 at 0xd010");
}

// Every way the port's Open can refuse, on the fake system, with what the operator is told.
TEST(PortRefusalTest, EachWayThePortIsRefusedIsToldWithWhatToDo) {
  using testing::FakeDevice;
  using testing::FakeParports;
  // clang-format off
  struct Case {
    const char* name;
    // Runs once on a fresh system that has a usable port 0, before Open. It either changes the
    // files Open will find or sets the answer the fake device gives at one step, so a case has a
    // single cause.
    std::function<void(FakeParports&, FakeDevice&)> fault;
    PortRefusalKind kind;
    // {list} likewise stands for the directory of the kernel's port list. Both paths belong to the
    // fake and are filled in at run time.
    const char* told; // the start of what the operator reads; {dev} is the device
    // False means Open must refuse from the look at the path or from the port list, before
    // touching the device. A failed attempt counts as opened, as the openErrors cases on the
    // device show; a failed read of base-addr does not.
    bool opened;      // whether the device was opened at all
  } cases[] = {
      {"open: module missing", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = ENOENT; },
       PortRefusalKind::NoDevice, "The ppdev module is not loaded: {dev} does not exist.\n", true},
      {"open: no such device", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = ENODEV; },
       PortRefusalKind::NoDevice, "The ppdev module is not loaded", true},
      {"open: no such address", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = ENXIO; },
       PortRefusalKind::NoDevice, "The ppdev module is not loaded", true},
      {"open: not in group lp", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = EACCES; },
       PortRefusalKind::PermissionDenied, "Permission denied on {dev}.\nAdd your user", true},
      {"open: not permitted", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = EPERM; },
       PortRefusalKind::PermissionDenied, "Permission denied on {dev}.", true},
      {"open: busy", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = EBUSY; },
       PortRefusalKind::Busy, "The parallel port {dev} is in use by another program.", true},
      {"open: a link put there after the look",
       [](auto& f, auto& d) { d.openErrors[f.Device(0)] = ELOOP; }, PortRefusalKind::NotADevice,
       "{dev} is not a parallel port device: it is a symbolic link.", true},
      {"open: anything else", [](auto& f, auto& d) { d.openErrors[f.Device(0)] = EIO; },
       PortRefusalKind::Other, "Could not open the parallel port {dev}: Input/output error.",
       true},
      {"a symbolic link to /etc/passwd",
       [](auto& f, auto&) {
         // The existing entry has to go first, as create_symlink throws when the path is taken.
         std::filesystem::remove(f.Device(0));
         std::filesystem::create_symlink("/etc/passwd", f.Device(0));
       },
       PortRefusalKind::NotADevice,
       "{dev} is not a parallel port device: it is a symbolic link. Ravelin did not use it.\nThe "
       "ppdev driver makes /dev/parportN as character devices of major number 99",
       false},
      {"a regular file",
       [](auto& f, auto& d) { d.lstatAs[f.Device(0)] = {S_IFREG}; }, PortRefusalKind::NotADevice,
       "{dev} is not a parallel port device: it is a regular file.", false},
      {"a character device of another major (/dev/null)",
       [](auto& f, auto& d) { d.lstatAs[f.Device(0)] = {S_IFCHR, makedev(1, 3)}; },
       PortRefusalKind::NotADevice, "{dev} is not a parallel port device: it is character "
       "device 1:3.", false},
      {"a block device",
       [](auto& f, auto& d) { d.lstatAs[f.Device(0)] = {S_IFBLK, makedev(8, 0)}; },
       PortRefusalKind::NotADevice, "{dev} is not a parallel port device: it is block device "
       "8:0.", false},
      {"a FIFO",
       [](auto& f, auto&) {
         // mkfifo does not replace an existing path, so the old entry is removed first. A real
         // FIFO would also block a plain open for reading until a writer came, one reason to
         // refuse it before the open.
         std::filesystem::remove(f.Device(0));
         ::mkfifo(f.Device(0).c_str(), 0600);
       },
       PortRefusalKind::NotADevice, "{dev} is not a parallel port device: it is a FIFO.", false},
      {"swapped for a file between the look and the open",
       [](auto& f, auto& d) { d.fstatAs[f.Device(0)] = {S_IFREG}; }, PortRefusalKind::NotADevice,
       "{dev} is not a parallel port device: it is a regular file.", true},
      {"the lock taken by a second Ravelin",
       [](auto&, auto& d) { d.flockError = EWOULDBLOCK; }, PortRefusalKind::Busy,
       "The parallel port {dev} is in use by another program.", true},
      {"a lock error", [](auto&, auto& d) { d.flockError = ENOLCK; }, PortRefusalKind::Other,
       "Could not open the parallel port {dev}: No locks available.", true},
      {"the port seen held by the printer driver",
       [](auto& f, auto&) { f.SetActive(0, "lp"); }, PortRefusalKind::Busy,
       "The parallel port {dev} is in use by the printer driver (lp).", true},
      {"the port seen held by another ppdev program",
       [](auto& f, auto&) {
         // The two facts come from different places and both show in the text: the active device
         // gives "(kernel device ppdev1)", the holder gives "Held open by: pptest (pid 300)".
         f.SetActive(0, "ppdev1");
         f.AddHolder(300, "pptest", f.Device(0));
       },
       PortRefusalKind::Busy, "The parallel port {dev} is in use by another program (kernel "
       "device ppdev1). Held open by: pptest (pid 300).", true},
      {"the claim's deadline", [](auto&, auto& d) { d.claimBlocks = true; },
       PortRefusalKind::Busy, "The parallel port {dev} is in use by another program.", true},
      {"a claim error", [](auto&, auto& d) { d.claimError = ENXIO; }, PortRefusalKind::Other,
       "Could not open the parallel port {dev}: No such device or address.", true},
      {"no timer for the claim's deadline", [](auto&, auto& d) { d.timerError = EAGAIN; },
       PortRefusalKind::Other, "Could not open the parallel port {dev}: Resource temporarily "
       "unavailable.", true},
      {"no port at 0x378, with an entry the kernel did not write",
       [](auto& f, auto&) {
         // The entry still ends in a number, but with a leading zero, so it must be skipped and
         // not read as port 0. No other entry is left, hence the advice for a kernel that knows no
         // port, together with the skipped name.
         std::filesystem::rename(f.PortDir(0), f.location.parportInfoDir / "parport00");
       },
       PortRefusalKind::NoPort, "No parallel port at address 0x378 was found. Entries in "
       "{list} that the kernel did not write were skipped: parport00.\nThe kernel knows no "
       "parallel port", false},
      {"a port's entry in the kernel's list may not be read (mode 000)",
       [](auto& f, auto& d) { d.openErrors[f.PortDir(0) / "base-addr"] = EACCES; },
       PortRefusalKind::ListUnreadable, "Could not read the kernel's list of parallel ports in "
       "{list}/parport0/base-addr: Permission denied.\nRavelin needs it to find the port: make "
       "{list}/parport0/base-addr readable for your user", false},
      {"the kernel's list cannot be read",
       [](auto& f, auto&) {
         // A regular file in the directory's place makes reading the list fail with ENOTDIR. This
         // must not be reported as an empty list, which would send the operator to look for a
         // driver.
         std::filesystem::remove_all(f.location.parportInfoDir);
         std::ofstream(f.location.parportInfoDir) << "not a directory";
       },
       PortRefusalKind::ListUnreadable, "Could not read the kernel's list of parallel ports in "
       "{list}: Not a directory.\nRavelin needs it to find the port", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New fakes for each case, since a fault can delete, rename or replace files and would
    // otherwise carry over into the next one.
    FakeParports fake;
    // 888 is 0x378, the address looked for by default. Port 0 would therefore be found, and the
    // refusal comes from the fault alone.
    fake.AddPort(0, "888\t1912\n");
    FakeDevice device;
    c.fault(fake, device);
    auto result = PpdevPort::Open(fake.location, device);
    // Stops the whole test if Open succeeded, because std::get on the next line would throw on the
    // other alternative. The cases after it are then not run.
    ASSERT_TRUE(std::holds_alternative<PortRefusal>(result));
    const auto& refusal = std::get<PortRefusal>(result);
    EXPECT_EQ(refusal.kind, c.kind);
    const std::string told =
        QString::fromUtf8(c.told)
            .replace(QStringLiteral("{dev}"), QString::fromStdString(fake.Device(0).string()))
            .replace(QStringLiteral("{list}"),
                     QString::fromStdString(fake.location.parportInfoDir.string()))
            .toStdString();
    const std::string text = DescribeRefusal(refusal);
    // A text shorter than the expected beginning is no problem for substr, which returns what
    // there is; the comparison then fails and prints the full text.
    EXPECT_EQ(text.substr(0, told.size()), told) << text;
    EXPECT_EQ(!device.opened.empty(), c.opened);
  }

  // Out of descriptors, the list cannot be read: that is not "no port".
  FakeParports fake;
  // The fake's files are made before the descriptors run out, as creating them needs descriptors
  // too.
  fake.AddPort(0, "888\t1912\n");
  FakeDevice device;
  std::optional<PpdevPort::OpenResult> result;
  {
    // Held only around Open, so the shortage is over before the checks below. The result is
    // declared outside the block to outlive it.
    testing::NoFreeDescriptors none;
    result = PpdevPort::Open(fake.location, device);
  }
  const auto& refusal = std::get<PortRefusal>(*result);
  EXPECT_EQ(refusal.kind, PortRefusalKind::ListUnreadable);
  // The cause must survive in the refusal: EMFILE tells a shortage in this process from a list
  // that is missing or forbidden.
  EXPECT_EQ(refusal.error, EMFILE);
}

// Hundreds of holders would make a box taller than the screen and a line of kilobytes.
TEST(PortMessagesTest, HoldersAreNamedUpToABound) {
  std::vector<PortHolder> many;
  for (int pid = 1; pid <= 300; ++pid)
    many.push_back({pid, "holder"});
  // Five holders are named and the rest counted: 300 - 5 = 295.
  const std::string text = DescribeRefusal(Refused(PortRefusalKind::Busy, {}, {}, many));
  EXPECT_NE(text.find("Held open by: holder (pid 1), holder (pid 2), holder (pid 3), holder "
                      "(pid 4), holder (pid 5) and 295 more.\n"),
            std::string::npos)
      << text;
  EXPECT_LT(text.size(), 300u);
  // Exactly at the bound nothing is left over, so the list ends with the fifth holder and a full
  // stop, without "and 0 more".
  many.resize(5);
  EXPECT_NE(DescribeRefusal(Refused(PortRefusalKind::Busy, {}, {}, many)).find("holder (pid 5).\n"),
            std::string::npos);
}

// Process names and the kernel's files come from outside: escaped and bounded, never markup's
// business (the box shows plain text).
TEST(PortMessagesTest, OutsideFieldsAreMadeVisibleAndBounded) {
  // Escape sequences sit in both the device name and a process name, and the second holder's 500
  // letters test the length. Markup stays as it is, while ESC becomes \x1b and the carriage return
  // \x0d.
  PortRefusal busy = Refused(PortRefusalKind::Busy, {}, "ppdev\x1b]0;X\x07",
                             {{7, "<img src=p>\x1b[31m\r"}, {8, std::string(500, 'n')}});
  busy.skipped = {"parport\x1b"};
  const std::string text = DescribeRefusal(busy);
  EXPECT_NE(text.find("(kernel device ppdev\\x1b]0;X\\x07)"), std::string::npos) << text;
  EXPECT_NE(text.find("<img src=p>\\x1b[31m\\x0d (pid 7)"), std::string::npos) << text;
  EXPECT_LT(text.size(), 400u);
  // The check runs on the single-line form because the text's own line break is itself a control
  // character and would fail it.
  const QString line = framework::OneLine(QString::fromStdString(text));
  for (const QChar c : line)
    EXPECT_NE(c.category(), QChar::Other_Control);

  // A holder named to turn the line around and break it, in a kernel device of the same kind.
  PortRefusal reordered = Refused(PortRefusalKind::Busy, {}, "ppdev\u202e1",
                                  {{640, "\u202e"
                                         "evil\u2028X<b>"}});
  const std::string shown = DescribeRefusal(reordered);
  EXPECT_NE(shown.find("(kernel device ppdev\\u202e1)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Held open by: \\u202eevil\\u2028X<b> (pid 640)."), std::string::npos)
      << shown;
  // This catches U+202E, which is a format character. U+2028 belongs to the line separator
  // category, so only the search for its escape above covers it.
  for (const QChar c : framework::OneLine(QString::fromStdString(shown)))
    EXPECT_NE(c.category(), QChar::Other_Format);

  PortRefusal none = Refused(PortRefusalKind::NoPort);
  none.skipped = {"parport0\x1b[2J"};
  none.listDir = "/proc/sys/dev/parport";
  // Entry names in the port list are escaped like process names, though they reach the text
  // through another field.
  EXPECT_NE(DescribeRefusal(none).find("skipped: parport0\\x1b[2J."), std::string::npos);
}

TEST(PlainTextTest, ControlCharactersAreShownAndLengthsBounded) {
  using framework::Printable;
  EXPECT_EQ(Printable(QStringLiteral("plain <b>text</b>")), "plain <b>text</b>");
  // Control characters up to U+0085 get two hexadecimal digits, so the result's last part, \x09b,
  // is an escaped tab followed by the letter b.
  EXPECT_EQ(Printable(QString::fromUtf8("a\x1b\x07\x7f\u0085\tb")), "a\\x1b\\x07\\x7f\\x85\\x09b");
  // The bound counts the characters kept; the ellipsis comes on top, making four here.
  EXPECT_EQ(Printable(QStringLiteral("abcdef"), 3), QString::fromUtf8("abc\u2026"));
  // The emoji takes two UTF-16 units, so the string has four and a cut at three would fall inside
  // the pair. The first half is dropped as well, leaving "ab" and the ellipsis.
  EXPECT_EQ(Printable(QString::fromUtf8("ab\U0001F600"), 3), QString::fromUtf8("ab\u2026"));
  // A break and the indent after it shrink to one blank, and blanks or breaks at either end
  // vanish.
  EXPECT_EQ(framework::OneLine(QStringLiteral(" what happened.\n  what to do\n")),
            "what happened. what to do");
  // Only a newline counts as a break to be joined. A carriage return is escaped, as on a terminal
  // it would let later text overwrite the line.
  EXPECT_EQ(framework::OneLine(QStringLiteral("a\rb\x1b")), "a\\x0db\\x1b");
}

// What reorders or breaks the text around it, on screen or on a terminal, is shown as well.
TEST(PlainTextTest, FormatCharactersAndSeparatorsAreShown) {
  using framework::Printable;
  // clang-format off
  struct Case {
    const char* name;
    QString outside;
    QString shown;
  } cases[] = {
      {"right-to-left override", QString::fromUtf8("\u202e" "evil"), "\\u202eevil"},
      {"isolates and embeddings", QString::fromUtf8("\u2067a\u2069\u202bb\u202c"),
       "\\u2067a\\u2069\\u202bb\\u202c"},
      {"line separator", QString::fromUtf8("a\u2028<b>"), "a\\u2028<b>"},
      {"paragraph separator", QString::fromUtf8("a\u2029b"), "a\\u2029b"},
      {"zero width and soft hyphen", QString::fromUtf8("a\u200bb\u00adc\ufeff"),
       "a\\u200bb\\xadc\\ufeff"},
      {"beyond the first plane (a tag)", QString::fromUtf8("a\U000E0041b"), "a\\U000e0041b"},
      {"a lone half of a pair", QString(u'a') + QChar(0xd800) + u'b', "a\\ud800b"},
      {"other letters pass", QString::fromUtf8("M\u00fcller \u05e9\u05dc\u05d5\u05dd \U0001F600"),
       QString::fromUtf8("M\u00fcller \u05e9\u05dc\u05d5\u05dd \U0001F600")},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Printable(c.outside), c.shown);
    // OneLine must escape just as Printable does. The same expectation serves for both because no
    // input here has a newline or a blank at its ends.
    EXPECT_EQ(framework::OneLine(c.outside), c.shown);
  }
}

} // namespace
} // namespace ravelin
