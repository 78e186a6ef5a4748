/*
 * Checks how a list of typed arguments turns into one of three outcomes: a RunPanel with a port
 * and settings, a CallRemote with a method and its arguments, or an EndProgram with an exit status
 * and text. Most tests hand a QStringList and a fake port tree straight to ReadCommandLine and
 * compare the alternative held and its fields with a table of cases. Later tests go through the
 * application: RunMain gives AfxWinMain a real argv, and ChoosingApp notes what its opener is
 * asked for, so a test can tell whether opening was reached and with which port. The last test
 * runs the real opener on a fake tree. The fixture's tree has two ports; tests that need other
 * ports build a tree of their own.
 */
#include "app/CommandLine.h"
#include "app/MotorPanelApp.h"
#include "app/PortMessages.h"
#include "framework/PlainText.h"

#include "DriveFakes.h"
#include "FakeParports.h"
#include "ModalBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <cstdio>
#include <fstream>

namespace ravelin {
namespace {

using testing::FakeParports;

// parport0 at 0x378 and parport1 on a card at 0xd010.
class CommandLineTest : public ::testing::Test {
protected:
  // The text given to AddPort is decimal, while the messages under test print hexadecimal: 888 is
  // 0x378, and 53264 is 0xd010 (53248 + 16).
  CommandLineTest() {
    fake.AddPort(0, "888\t1912\n");
    fake.AddPort(1, "53264\t53248\n");
  }
  // "{dev}" in an argument stands for the fake device directory.
  QStringList Arguments(std::initializer_list<const char*> given) const {
    // The first entry stands where argv[0] does, so a case with no arguments still gives a list of
    // one entry, not an empty list.
    QStringList arguments{QStringLiteral("/usr/bin/Ravelin")};
    // The replacement is made here because the fake directory is known only at run time, while the
    // tables of cases are made of literals.
    for (const char* argument : given)
      arguments.push_back(QString::fromUtf8(argument).replace(
          QStringLiteral("{dev}"), QString::fromStdString(fake.location.deviceDir.string())));
    return arguments;
  }
  // Passes the lower-case program name, which the help test expects to find again after "Usage: ".
  CommandLine Read(std::initializer_list<const char*> given) const {
    return ReadCommandLine(Arguments(given), fake.location, QStringLiteral("ravelin"));
  }

  // GoogleTest makes a new fixture for each test, so a change to this tree cannot reach another
  // test.
  FakeParports fake;
};

// A device name and an address are kept as different kinds of choice, even when they mean the same
// port: parport1 is expected as ParportNumber 1, but 0xd010 as BaseAddress 0xd010. With no --port
// the choice is address 0x378. Addresses are read in decimal or, after 0x or 0X, in hexadecimal.
TEST_F(CommandLineTest, APortIsChosenByDeviceNameOrAddress) {
  struct Case {
    std::initializer_list<const char*> arguments;
    PortChoice port;
  } cases[] = {
      {{}, BaseAddress{0x378}},
      {{"--port", "parport1"}, ParportNumber{1}},
      {{"--port", "{dev}/parport1"}, ParportNumber{1}},
      {{"--port={dev}/parport0"}, ParportNumber{0}},
      {{"--port", "0xd010"}, BaseAddress{0xd010}},
      {{"--port", "0XD010"}, BaseAddress{0xd010}},
      {{"--port", "53264"}, BaseAddress{0xd010}},
      {{"--port", "888"}, BaseAddress{0x378}},
      {{"--port", "0x378"}, BaseAddress{0x378}},
      // The toolkit's own options are the toolkit's, with their values.
      {{"-session", "1234abcd", "-style", "Fusion"}, BaseAddress{0x378}},
      {{"-platform", "xcb", "--port", "parport1", "-reverse"}, ParportNumber{1}},
      {{"-display", ":1", "-stylesheet=x.qss"}, BaseAddress{0x378}},
  };
  for (const auto& c : cases) {
    const QStringList arguments = Arguments(c.arguments);
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const CommandLine read = ReadCommandLine(arguments, fake.location, "Ravelin");
    // The streamed text is evaluated only when the assertion fails, so std::get<EndProgram> does
    // not throw while the variant holds a RunPanel.
    ASSERT_TRUE(std::holds_alternative<RunPanel>(read))
        << std::get<EndProgram>(read).error.toStdString();
    EXPECT_EQ(std::get<RunPanel>(read).port, c.port);
  }
}

// --remote is a plain switch; --call ends the options: what follows is the method's, even a
// negative number, and nothing of it reaches the panel's own parser.
TEST_F(CommandLineTest, RemoteAndCallAreRead) {
  // Putting another option right after --remote shows that the switch takes no value: had it
  // swallowed "--port", "parport1" would be left as a stray argument and the line refused.
  const CommandLine remote = Read({"--remote", "--port", "parport1"});
  ASSERT_TRUE(std::holds_alternative<RunPanel>(remote));
  EXPECT_TRUE(std::get<RunPanel>(remote).remote);
  EXPECT_FALSE(std::get<RunPanel>(Read({})).remote);

  // The third case returns "--port" and "x" as plain arguments, although "--port x" before --call
  // would be refused. A bare --call is not refused here either: it gives an empty method name. In
  // the last case --help is the method's name and no help is given.
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* method;
    QStringList callArguments;
  } cases[] = {
      {{"--call", "Move", "-5"}, "Move", {QStringLiteral("-5")}},
      {{"--call=SetStepMode", "half"}, "SetStepMode", {QStringLiteral("half")}},
      {{"--call", "Move", "--port", "x"}, "Move", {QStringLiteral("--port"), QStringLiteral("x")}},
      {{"--call"}, "", {}},
      {{"--call", "--help"}, "--help", {}},
  };
  for (const auto& c : cases) {
    const CommandLine read = Read(c.arguments);
    ASSERT_TRUE(std::holds_alternative<CallRemote>(read)) << c.method;
    EXPECT_EQ(std::get<CallRemote>(read).method, QString::fromUtf8(c.method));
    EXPECT_EQ(std::get<CallRemote>(read).arguments, c.callArguments);
  }
  // Before --call the panel's own options are still read, and refused as ever.
  ASSERT_TRUE(std::holds_alternative<EndProgram>(Read({"--bogus", "--call", "Run"})));
  // The unknown option in front wins: the call to Run is not returned, although it is complete in
  // itself.
  EXPECT_EQ(std::get<EndProgram>(Read({"--bogus", "--call", "Run"})).exitStatus, kBadCommandLine);
}

// Apart from a missing or repeated value, a refusal takes one of three forms. A well-formed name
// without a port is "no such parallel port", a readable number that no port has is "no parallel
// port has that address", and the rest is "not a parallel port". The list of ports follows in each
// case.
TEST_F(CommandLineTest, ARefusedPortIsOneLineNamingThePortsThereAre) {
  const QString ports = "Parallel ports: parport0 at 0x378, parport1 at 0xd010. See --help.";
  // The edges between the forms matter. parport01 does not pass for parport1, and
  // parport99999999999, too large for a 32-bit number, still counts as a name.
  // 99999999999999999999 does not fit in 64 bits and is no address at all. A path has to be the
  // device directory, one slash and the name: a doubled slash or a detour through ".." is refused
  // even where it would lead to the same file.
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* problem; // "{not}": the value given is not a parallel port
  } cases[] = {
      {{"--port", "parport2"}, "--port parport2: no such parallel port"},
      {{"--port", "{dev}/parport2"}, "--port {dev}/parport2: no such parallel port"},
      {{"--port", "0x3bc"}, "--port 0x3bc: no parallel port has that address"},
      {{"--port", "0"}, "--port 0: no parallel port has that address"},
      {{"--port", "/dev/ttyS0"}, "{not}"},
      {{"--port", "/etc/passwd"}, "{not}"},
      {{"--port", "{dev}/../dev/parport0"}, "{not}"},
      {{"--port", "{dev}//parport0"}, "{not}"},
      {{"--port", "/tmp/parport0"}, "{not}"},
      {{"--port", "dev/parport0"}, "{not}"},
      {{"--port", "parport01"}, "--port parport01: no such parallel port"},
      {{"--port", "parport10000"}, "--port parport10000: no such parallel port"},
      {{"--port", "parport99999999999"}, "--port parport99999999999: no such parallel port"},
      {{"--port", "parport"}, "{not}"},
      {{"--port", "parport-1"}, "{not}"},
      {{"--port", "lpt1"}, "{not}"},
      {{"--port", ""}, "{not}"},
      {{"--port", "0x"}, "{not}"},
      {{"--port", "0xzz"}, "{not}"},
      {{"--port", "-888"}, "{not}"},
      {{"--port", "+888"}, "{not}"},
      {{"--port", "8\xd9\xa3"}, "{not}"},
      {{"--port", "99999999999999999999"}, "{not}"},
      {{"--port", "{ports}"}, "{not}"},
      {{"--port", "%2"}, "{not}"}, // a placeholder typed is kept as it is
      {{"--port"}, "Missing value after '--port'"},
      {{"--port", "parport0", "--port", "parport1"}, "--port is given more than once"},
  };
  for (const auto& c : cases) {
    const QStringList arguments = Arguments(c.arguments);
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const CommandLine read = ReadCommandLine(arguments, fake.location, "Ravelin");
    ASSERT_TRUE(std::holds_alternative<EndProgram>(read));
    // This refers into the variant in read, so it may be used only after the check that an
    // EndProgram is held.
    const auto& end = std::get<EndProgram>(read);
    EXPECT_EQ(end.exitStatus, 2);
    // A refusal leaves the text for standard output empty; its words are in error alone.
    EXPECT_TRUE(end.out.isEmpty());
    QString problem = QString::fromUtf8(c.problem);
    // The value is the last argument in each "{not}" case, so it can be taken from the list as it
    // was passed, with "{dev}" already replaced. An empty value gives "--port : not a parallel
    // port", and "{ports}" has to come back literally, not filled in with the list.
    if (problem == "{not}")
      problem = "--port " + arguments.back() +
                ": not a parallel port (give /dev/parportN, "
                "parportN or a base address)";
    // The expected text needs the same replacement that Arguments made in the input; a text built
    // from arguments.back() has nothing left to replace.
    problem.replace(QStringLiteral("{dev}"),
                    QString::fromStdString(fake.location.deviceDir.string()));
    EXPECT_EQ(end.error, problem + ". " + ports);
  }
}

// The two options are independent and may come in either order. Both ends of the range, 1 and
// 100000, are accepted, and 200 stands when nothing is given. "0048" is read as decimal 48:
// leading zeros do not make it octal.
TEST_F(CommandLineTest, TheMotorViewOpensAtStartAndTakesStepsPerRevolution) {
  struct Case {
    std::initializer_list<const char*> arguments;
    bool open;
    int stepsPerRev;
  } cases[] = {
      {{}, false, 200},
      {{"--motor-view"}, true, 200},
      {{"--steps-per-rev", "1"}, false, 1},
      {{"--steps-per-rev=2048", "--motor-view"}, true, 2048},
      {{"--steps-per-rev", "100000", "--port", "parport1"}, false, 100000},
      {{"--steps-per-rev", "0048"}, false, 48},
  };
  for (const auto& c : cases) {
    const CommandLine read = Read(c.arguments);
    ASSERT_TRUE(std::holds_alternative<RunPanel>(read))
        << std::get<EndProgram>(read).error.toStdString();
    EXPECT_EQ(std::get<RunPanel>(read).openMotorView, c.open);
    EXPECT_EQ(std::get<RunPanel>(read).stepsPerRev, c.stepsPerRev);
  }
}

// What was typed comes back as plain, visible text of a bounded length.
TEST_F(CommandLineTest, WhatWasTypedIsEchoedEscapedAndBounded) {
  // The limit of 250 characters below holds for the whole message, with the list of ports and the
  // pointer to --help, so a value of 100000 characters can only be echoed cut short.
  const std::string longValue(100000, 'a');
  struct Case {
    std::vector<std::string> arguments;
    const char* echoed;
  } cases[] = {
      {{"--port", "par\x1b]0;PWNED\x07port"}, "--port par\\x1b]0;PWNED\\x07port: not"},
      {{"--port", "<b>x</b>\r"}, "--port <b>x</b>\\x0d: not"},
      {{"--port", "a\nb"}, "--port a\\x0ab: not"},
      {{"stray\x1b[31m"}, "Unexpected argument 'stray\\x1b[31m'"},
      {{"--x\xc2\x9b"}, "Unknown option '--x\\x9b'"},
      {{"--port", "\u202e"
                  "evil\u2028X"},
       "--port \\u202eevil\\u2028X: not"},
      {{"--steps-per-rev", "4\u20680\u2069"}, "--steps-per-rev 4\\u20680\\u2069: not"},
      {{"--\u202e"
        "x"},
       "Unknown option '--\\u202ex'"},
      {{"--port", longValue}, nullptr},
  };
  for (const auto& c : cases) {
    QStringList arguments{QStringLiteral("Ravelin")};
    for (const auto& a : c.arguments)
      arguments.push_back(QString::fromUtf8(a));
    // Cut to 60 characters so that a failure with the long value does not fill the log.
    SCOPED_TRACE(arguments.join(u' ').left(60).toStdString());
    const auto end = std::get<EndProgram>(ReadCommandLine(arguments, fake.location, "Ravelin"));
    // A line feed is in the category Other_Control too, so this loop also holds the error to a
    // single line.
    for (const QChar ch : end.error)
      for (const auto hidden : {QChar::Other_Control, QChar::Other_Format, QChar::Separator_Line,
                                QChar::Separator_Paragraph})
        EXPECT_NE(ch.category(), hidden) << end.error.toStdString();
    EXPECT_LT(end.error.size(), 250);
    if (c.echoed) {
      EXPECT_TRUE(end.error.startsWith(QString::fromUtf8(c.echoed))) << end.error.toStdString();
    }
  }
}

// An unreadable list is not "no ports": a refused line says so, and a --port is left to the
// opening, which tells why the port cannot be had.
TEST_F(CommandLineTest, AnUnreadableListOfPortsIsToldAsSuch) {
  FakeParports unreadable;
  // The directory has to go first, since a file cannot be opened for writing where a directory
  // stands. A plain file in its place makes listing fail with "Not a directory" for any user, root
  // included, whom mere permission bits would not stop. The temporary stream closes at the end of
  // its statement, so the file is complete before it is read.
  std::filesystem::remove_all(unreadable.location.parportInfoDir);
  std::ofstream(unreadable.location.parportInfoDir) << "not a directory";
  const auto read = [&](std::initializer_list<const char*> given) {
    return ReadCommandLine(Arguments(given), unreadable.location, "Ravelin");
  };
  // An unknown option says nothing of the ports, so the unreadable list is not mentioned here,
  // unlike in the next check.
  EXPECT_EQ(std::get<EndProgram>(read({"--bogus"})).error, "Unknown option '--bogus'. See --help.");
  EXPECT_EQ(
      std::get<EndProgram>(read({"--port"})).error,
      "Missing value after '--port'. Parallel ports: the kernel's list could not be read (Not "
      "a directory). See --help.");
  // With no list to compare with, a value of the right form is accepted as it stands: 0x3bc passes
  // here, although it is refused when the list can be read. lpt1 is still refused, because its
  // form alone rules it out.
  EXPECT_EQ(std::get<RunPanel>(read({"--port", "parport0"})).port, PortChoice{ParportNumber{0}});
  EXPECT_EQ(std::get<RunPanel>(read({"--port", "0x3bc"})).port, PortChoice{BaseAddress{0x3bc}});
  EXPECT_EQ(std::get<EndProgram>(read({"--port", "lpt1"})).exitStatus, 2);
}

// Only a refused port is told the ports: a typo or a wrong --steps-per-rev is not about them.
TEST_F(CommandLineTest, AnyOtherBadCommandLineIsOneLinePointingToHelp) {
  // A number has to be digits only, and nothing is trimmed or rounded: " 200" is refused and
  // echoed with its blank, which gives the two spaces in its message. 100001 is one past the last
  // accepted value, and 99999999999, which overflows 32 bits, gets the same words. "-port" and
  // "-hx" are named whole, not letter by letter.
  struct Case {
    std::initializer_list<const char*> arguments;
    const char* problem;
  } cases[] = {
      {{"--bogus"}, "Unknown option '--bogus'"},
      {{"--prot=parport0"}, "Unknown option '--prot'"},
      // The parser would name the letters p, o, r and t.
      {{"-port", "parport0"}, "Unknown option '-port'"},
      {{"-hx"}, "Unknown option '-hx'"},
      {{"--motor-view", "--bogus"}, "Unknown option '--bogus'"},
      {{"stray"}, "Unexpected argument 'stray'"},
      {{"--port", "parport0", "stray"}, "Unexpected argument 'stray'"},
      // What was typed is taken as it is, not for a placeholder.
      {{"stray%1%2"}, "Unexpected argument 'stray%1%2'"},
      {{"--x%1"}, "Unknown option '--x%1'"},
      {{"--steps-per-rev", "0"}, "--steps-per-rev 0: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", "100001"},
       "--steps-per-rev 100001: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", "-200"}, "--steps-per-rev -200: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", "+200"}, "--steps-per-rev +200: not a whole number from 1 to 100000"},
      {{"--steps-per-rev=1.8"}, "--steps-per-rev 1.8: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", "2e3"}, "--steps-per-rev 2e3: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", " 200"}, "--steps-per-rev  200: not a whole number from 1 to 100000"},
      {{"--steps-per-rev", ""}, "--steps-per-rev : not a whole number from 1 to 100000"},
      {{"--steps-per-rev", "99999999999"},
       "--steps-per-rev 99999999999: not a whole number from 1 to 100000"},
      {{"--steps-per-rev"}, "Missing value after '--steps-per-rev'"},
      {{"--steps-per-rev", "200", "--steps-per-rev", "400"},
       "--steps-per-rev is given more than once"},
      {{"--motor-view=yes"}, "Unexpected value after '--motor-view'"},
  };
  for (const auto& c : cases) {
    const QStringList arguments = Arguments(c.arguments);
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const auto end = std::get<EndProgram>(Read(c.arguments));
    EXPECT_EQ(end.exitStatus, 2);
    EXPECT_TRUE(end.out.isEmpty());
    // The comparison is of the whole text, so it also shows that no list of ports stands between
    // the problem and the pointer to --help.
    EXPECT_EQ(end.error, QString::fromUtf8(c.problem) + ". See --help.");
  }
}

// A tree to which no port was added can be read but is empty, which is told differently from a
// list that could not be read.
TEST_F(CommandLineTest, WithoutAnyPortTheRefusalSaysSo) {
  FakeParports none;
  const CommandLine read =
      ReadCommandLine(Arguments({"--port", "parport0"}), none.location, "Ravelin");
  EXPECT_EQ(std::get<EndProgram>(read).error,
            "--port parport0: no such parallel port. Parallel ports: none known to the kernel. "
            "See --help.");
}

TEST_F(CommandLineTest, HelpAndVersionEndTheProgramWell) {
  // The long and the short spelling have to give the same result, so both go through the same
  // checks.
  for (const char* option : {"--help", "-h"}) {
    const auto end = std::get<EndProgram>(Read({option}));
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_TRUE(end.out.startsWith("Usage: ravelin [OPTION]...\nControl panel for a four-coil "
                                   "stepper motor on the parallel port.\n\nOptions:\n"))
        << end.out.toStdString();
    // " +" matches one or more spaces, so the column where the descriptions start may move when a
    // longer option is added.
    EXPECT_TRUE(
        end.out.contains(QRegularExpression("\n  -h, --help +display this help and exit\n")))
        << end.out.toStdString();
    EXPECT_TRUE(end.out.contains(
        QRegularExpression("\n  -v, --version +output version information and exit\n")));
    EXPECT_FALSE(end.out.contains("MFC"));
    EXPECT_TRUE(end.out.contains("--port <device-or-address>"));
    EXPECT_TRUE(end.error.isEmpty());
  }
  // The text starts with "Ravelin" although Read passes "ravelin": the name shown here is not the
  // program name handed in, unlike in the usage line.
  for (const char* option : {"--version", "-v"}) {
    const auto end = std::get<EndProgram>(Read({option}));
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_EQ(end.out, "Ravelin 1.0.0.1\n"
                       "Copyright (C) 2026 Ravelin\n"
                       "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
                       "This is free software: you are free to change and redistribute it.\n"
                       "There is NO WARRANTY, to the extent permitted by law.\n");
  }
  // Help is given even beside a --port that names no port.
  EXPECT_EQ(std::get<EndProgram>(Read({"--port", "parport9", "--help"})).exitStatus, 0);
}

// The application with an opener that only notes what it was asked for.
class ChoosingApp final : public CMotorPanelApp {
public:
  // Bases are constructed before members, so the lambda is handed over before opened exists. It
  // must therefore not be called until this constructor has finished.
  explicit ChoosingApp(const PortLocation& location)
      : CMotorPanelApp(
            [this](const PortLocation& asked) {
              opened.push_back(asked);
              return OpenedPort{std::make_unique<testing::RecordingPort>(), std::nullopt, {}};
            },
            location) {}
  // Gets one entry for each call of the opener, so an empty list proves that nothing was asked to
  // open.
  std::vector<PortLocation> opened;
};

// Gives AfxWinMain the arguments in the form main gets them. The application is not passed in: the
// test constructs its ChoosingApp first.
int RunMain(const QStringList& arguments) {
  std::vector<std::string> storage;
  for (const QString& argument : arguments)
    storage.push_back(argument.toStdString());
  // The pointers are taken only once storage is full. Growing that vector moves its strings, and a
  // short string keeps its characters inside itself, so a pointer taken earlier would dangle.
  std::vector<char*> argv;
  for (auto& argument : storage)
    argv.push_back(argument.data());
  // C programs expect argv[argc] to be null. The count passed on is that of storage, so this entry
  // is not in it.
  argv.push_back(nullptr);
  return framework::AfxWinMain(static_cast<int>(storage.size()), argv.data());
}

TEST_F(CommandLineTest, AtStartABadValueEndsTheProgramBeforeAnythingIsOpened) {
  struct Case {
    std::initializer_list<const char*> arguments;
    int status;
    bool says; // one line on standard error, else something on standard output
  } cases[] = {
      {{"--port", "parport7"}, 2, true},
      {{"--port", "/dev/ttyS0"}, 2, true},
      {{"--port", "0x3bc"}, 2, true},
      {{"--port"}, 2, true},
      {{"--what"}, 2, true},
      {{"-x"}, 2, true},
      {{"--help"}, 0, false},
      {{"--version"}, 0, false},
  };
  for (const auto& c : cases) {
    const QStringList arguments = Arguments(c.arguments);
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    // A new application for each case, so that opened starts empty and shows only what this run
    // did.
    ChoosingApp app(fake.location);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunMain(arguments);
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(app.opened.empty());
    if (c.says) {
      EXPECT_TRUE(out.empty());
      // One line break in all, which means a single line that is also ended.
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
      EXPECT_TRUE(err.starts_with(framework::AfxGetAppName().toStdString() + ": ")) << err;
      // The list of ports belongs to the four cases with --port, the one with its value missing
      // included; "--what" and "-x" must not print it.
      const bool aboutThePort = arguments.contains(QStringLiteral("--port"));
      EXPECT_EQ(err.find("Parallel ports: parport0 at 0x378, parport1 at 0xd010.") !=
                    std::string::npos,
                aboutThePort);
    } else {
      EXPECT_TRUE(err.empty()) << err;
      EXPECT_FALSE(out.empty());
    }
  }
}

TEST_F(CommandLineTest, TheChosenPortReachesTheOpener) {
  testing::ModalBoxes boxes;
  // The first element spells out the pair type because the type of the list is deduced from it;
  // the braced elements after it could not supply one.
  for (auto [argument, port] : {std::pair<const char*, PortChoice>{nullptr, BaseAddress{0x378}},
                                {"parport1", ParportNumber{1}},
                                {"0xd010", BaseAddress{0xd010}}}) {
    SCOPED_TRACE(argument ? argument : "(none)");
    ChoosingApp app(fake.location);
    QStringList arguments{QStringLiteral("Ravelin")};
    if (argument)
      arguments << QStringLiteral("--port") << QString::fromUtf8(argument);
    // nullopt means that the command line does not end the program. Parsing has to come before
    // InitInstance, which asks the opener for the port chosen here.
    ASSERT_EQ(app.ParseCommandLine(arguments), std::nullopt);
    // Arranged beforehand because it has to act while InitInstance is running: once the panel is
    // the active window, it gets Escape.
    testing::WhenShown([] { return QApplication::activeWindow(); },
                       [](QWidget* panel) { QTest::keyClick(panel, Qt::Key_Escape); });
    app.InitInstance();
    ASSERT_EQ(app.opened.size(), 1u);
    EXPECT_EQ(app.opened[0].port, port);
    // Only the port is replaced by the command line; the two directories have to arrive as the
    // application was given them.
    EXPECT_EQ(app.opened[0].parportInfoDir, fake.location.parportInfoDir);
    EXPECT_EQ(app.opened[0].deviceDir, fake.location.deviceDir);
  }
}

// The real opener on a fake tree: a refusal is one line on standard error and, with its line
// break, the notice's text.
TEST_F(CommandLineTest, ARefusedPortIsOneLineOnStandardError) {
  // Its only port is at 0xd010, while the location still asks for the default 0x378, so the opener
  // finds ports but not the one wanted.
  FakeParports elsewhere;
  elsewhere.AddPort(0, "53264\t53248\n");
  ::testing::internal::CaptureStderr();
  const OpenedPort port = OpenLptPort(elsewhere.location);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(port.refusal);
  EXPECT_EQ(*port.refusal,
            "No parallel port at address 0x378 was found.\nThe kernel has parport0 at 0xd010. To "
            "use one, start Ravelin with --port and its name or address, for example: ravelin "
            "--port parport0");
  // The same words as the refusal, with the application's name in front, a space where the refusal
  // has its line break, and a line break at the end.
  EXPECT_EQ(err, framework::AfxGetAppName().toStdString() +
                     ": No parallel port at address 0x378 was found. The kernel has parport0 at "
                     "0xd010. To use one, start Ravelin with --port and its name or address, for "
                     "example: ravelin --port parport0\n");
  // Even after a refusal there is a writer to call, so the caller needs no null test; its Write
  // answers false.
  EXPECT_FALSE(port.writer->Write(3)); // the bytes are dropped
}

} // namespace
} // namespace ravelin
