// The system's own texts, beside its ids and templates. Plain data, without any window toolkit:
// the panel and the application word their messages with them, in the user's language
// (res::Text, context "Ravelin"; QT_TRANSLATE_NOOP only marks them for lupdate).
#pragma once

#include <QtGlobal>

#include <string_view>

namespace ravelin::res {

inline constexpr std::string_view kTimerRefusedText =
    QT_TRANSLATE_NOOP("Ravelin", "Could not allocate a timer");
inline constexpr std::string_view kTimerRefusedCaption = QT_TRANSLATE_NOOP("Ravelin", "Error!");

// What assistive technology reads, and tooltips show, where a caption alone says little.
inline constexpr std::string_view kBit0Description = QT_TRANSLATE_NOOP(
    "Ravelin", "Toggles coil line 0 (port data line D0) while the motor is stopped");
inline constexpr std::string_view kBit1Description = QT_TRANSLATE_NOOP(
    "Ravelin", "Toggles coil line 1 (port data line D1) while the motor is stopped");
inline constexpr std::string_view kBit2Description = QT_TRANSLATE_NOOP(
    "Ravelin", "Toggles coil line 2 (port data line D2) while the motor is stopped");
inline constexpr std::string_view kBit3Description = QT_TRANSLATE_NOOP(
    "Ravelin", "Toggles coil line 3 (port data line D3) while the motor is stopped");
inline constexpr std::string_view kResetDescription = QT_TRANSLATE_NOOP(
    "Ravelin", "Turns every coil line off and starts the step sequence over, while the motor is "
               "stopped");
inline constexpr std::string_view kSingleStepDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Moves the motor one step in the chosen step mode and direction");
inline constexpr std::string_view kHalfStepDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Steps in half steps: a sequence of eight coil patterns");
inline constexpr std::string_view kFullStepDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Steps in full steps: a sequence of four coil patterns");
inline constexpr std::string_view kForwardDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Steps through the sequence forward");
inline constexpr std::string_view kReverseDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Steps through the sequence in reverse");
inline constexpr std::string_view kRunDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Steps the motor once every timer interval until Stop Motor");
inline constexpr std::string_view kStopDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Stops stepping; the coil lines keep their pattern");
inline constexpr std::string_view kCloseDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Stops stepping and closes Ravelin");
inline constexpr std::string_view kAboutOkDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Closes the About box");
inline constexpr std::string_view kPortBitsDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Coil lines 3, 2, 1 and 0, from left to right");
inline constexpr std::string_view kIntervalDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Time between two steps while the motor runs, 10 to 1000 ms");

inline constexpr std::string_view kAboutMenuText =
    QT_TRANSLATE_NOOP("Ravelin", "&About Ravelin..."); // IDS_ABOUT_MENU
inline constexpr std::string_view kVersionLine =
    QT_TRANSLATE_NOOP("Ravelin", "Ravelin Version 1.0");
inline constexpr std::string_view kLegalNotice =
    QT_TRANSLATE_NOOP("Ravelin", "Copyright (C) 2026 Ravelin");

// The motor view: what the bytes written to the port do to a stepper motor.
inline constexpr std::string_view kMotorMenuText =
    QT_TRANSLATE_NOOP("Ravelin", "Show Mo&tor..."); // IDS_MOTOR_MENU
inline constexpr std::string_view kMotorViewTitle = QT_TRANSLATE_NOOP("Ravelin", "Motor View");
inline constexpr std::string_view kMotorViewTitleSimulated =
    QT_TRANSLATE_NOOP("Ravelin", "Motor View (simulated)");
inline constexpr std::string_view kMotorSimulated =
    QT_TRANSLATE_NOOP("Ravelin", "simulated: no port");
// The readouts' captions are also their names for assistive technology.
inline constexpr std::string_view kMotorSteps = QT_TRANSLATE_NOOP("Ravelin", "Steps");
inline constexpr std::string_view kMotorAngle = QT_TRANSLATE_NOOP("Ravelin", "Angle");
inline constexpr std::string_view kMotorRevolutions = QT_TRANSLATE_NOOP("Ravelin", "Revolutions");
inline constexpr std::string_view kMotorSpeed = QT_TRANSLATE_NOOP("Ravelin", "Speed");
inline constexpr std::string_view kMotorPattern = QT_TRANSLATE_NOOP("Ravelin", "Pattern");
inline constexpr std::string_view kMotorWarning = QT_TRANSLATE_NOOP("Ravelin", "Warning");
// %1: a readout's name.
inline constexpr std::string_view kMotorCaption = QT_TRANSLATE_NOOP("Ravelin", "%1:");
// %1: degrees.
inline constexpr std::string_view kMotorAngleValue = QT_TRANSLATE_NOOP("Ravelin", "%1\u00b0");
// %1: steps per second, %2: revolutions per minute.
inline constexpr std::string_view kMotorSpeedValue =
    QT_TRANSLATE_NOOP("Ravelin", "%1 steps/s, %2 rpm");
// %1: the pattern in four binary digits, %2: in two hex digits.
inline constexpr std::string_view kMotorPatternValue = QT_TRANSLATE_NOOP("Ravelin", "%1 (0x%2)");
inline constexpr std::string_view kMotorNotYet = QT_TRANSLATE_NOOP("Ravelin", "-");
inline constexpr std::string_view kMotorUnknown = QT_TRANSLATE_NOOP("Ravelin", "unknown");
inline constexpr std::string_view kMotorNoWarning = QT_TRANSLATE_NOOP("Ravelin", "none");
inline constexpr std::string_view kMotorWarnUnknown =
    QT_TRANSLATE_NOOP("Ravelin", "position unknown: the next pattern with a field sets it");
inline constexpr std::string_view kMotorWarnNoTorque =
    QT_TRANSLATE_NOOP("Ravelin", "no holding torque");
inline constexpr std::string_view kMotorWarnJumped =
    QT_TRANSLATE_NOOP("Ravelin", "jumped more than a full step: a real motor may lose it");
inline constexpr std::string_view kMotorWarnOpposite =
    QT_TRANSLATE_NOOP("Ravelin", "180-degree jump: the rotor may turn either way or not at all");
// The short names of the warnings, in the list of the last ones and their counts.
inline constexpr std::string_view kMotorKindNoTorque = QT_TRANSLATE_NOOP("Ravelin", "no torque");
inline constexpr std::string_view kMotorKindJumped =
    QT_TRANSLATE_NOOP("Ravelin", "past a full step");
inline constexpr std::string_view kMotorKindOpposite = QT_TRANSLATE_NOOP("Ravelin", "180° jump");
inline constexpr std::string_view kMotorCounts = QT_TRANSLATE_NOOP("Ravelin", "Since Zero");
// %1: a warning's short name, %2: how many since Zero.
inline constexpr std::string_view kMotorCount = QT_TRANSLATE_NOOP("Ravelin", "%1: %2");
inline constexpr std::string_view kMotorLastWarnings =
    QT_TRANSLATE_NOOP("Ravelin", "&Last warnings:");
// %1: seconds since Run or Zero, %2: the pattern before, %3: the pattern after, %4: the short name.
inline constexpr std::string_view kMotorWarningEntry =
    QT_TRANSLATE_NOOP("Ravelin", "%1 s: %2 → %3, %4");
// %1: a warning, for a screen reader.
inline constexpr std::string_view kMotorWarningHeard =
    QT_TRANSLATE_NOOP("Ravelin", "Motor warning: %1");
inline constexpr std::string_view kMotorPort = QT_TRANSLATE_NOOP("Ravelin", "Port");
inline constexpr std::string_view kMotorPortOk = QT_TRANSLATE_NOOP("Ravelin", "writes get through");
// Simulated: no write is made, so none can be said to get through.
inline constexpr std::string_view kMotorPortNone =
    QT_TRANSLATE_NOOP("Ravelin", "none: nothing is written");
// %1: the pattern in four binary digits, %2: why, from the system.
inline constexpr std::string_view kMotorPortFailed =
    QT_TRANSLATE_NOOP("Ravelin", "writing %1 failed: %2");
inline constexpr std::string_view kMotorForget = QT_TRANSLATE_NOOP("Ravelin", "&Forget Position");
inline constexpr std::string_view kMotorForgetDescription = QT_TRANSLATE_NOOP(
    "Ravelin", "Forgets where the rotor is: the next pattern with a field sets it again");
inline constexpr std::string_view kMotorPlotName = QT_TRANSLATE_NOOP("Ravelin", "Run");
// %1: seconds shown, %2 and %3: the lowest and highest position in steps, %4: warnings shown.
inline constexpr std::string_view kMotorPlotDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Position over the last %1 s: from %2 to %3 steps, %4 warnings.");
// %1: seconds before now, on the plot's time axis.
inline constexpr std::string_view kMotorPlotAgo = QT_TRANSLATE_NOOP("Ravelin", "-%1 s");
// The right end of the plot's time axis.
inline constexpr std::string_view kMotorPlotNow = QT_TRANSLATE_NOOP("Ravelin", "now");
inline constexpr std::string_view kMotorPlotSteps = QT_TRANSLATE_NOOP("Ravelin", "steps");
// %1: electrical degrees.
inline constexpr std::string_view kMotorFieldAt =
    QT_TRANSLATE_NOOP("Ravelin", "Field at %1 electrical degrees.");
inline constexpr std::string_view kMotorNoField = QT_TRANSLATE_NOOP("Ravelin", "No field.");
// %1: a coil line, %2: its pin on the connector.
inline constexpr std::string_view kMotorCoilLabel = QT_TRANSLATE_NOOP("Ravelin", "line %1\npin %2");
inline constexpr std::string_view kMotorDrawingName = QT_TRANSLATE_NOOP("Ravelin", "Motor");
// %1: the coils on (kMotorCoilOn, joined) or kMotorNoCoilOn, %2: one of the rotor texts below.
inline constexpr std::string_view kMotorDrawingDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Coils on: %1. %2");
// %1: a coil line, %2: its pin.
inline constexpr std::string_view kMotorCoilOn = QT_TRANSLATE_NOOP("Ravelin", "line %1 (pin %2)");
inline constexpr std::string_view kMotorNoCoilOn = QT_TRANSLATE_NOOP("Ravelin", "none");
// %1: degrees.
inline constexpr std::string_view kMotorRotorAt =
    QT_TRANSLATE_NOOP("Ravelin", "Rotor pointing at %1 degrees.");
inline constexpr std::string_view kMotorRotorUnknown =
    QT_TRANSLATE_NOOP("Ravelin", "Rotor position unknown.");
inline constexpr std::string_view kMotorZero = QT_TRANSLATE_NOOP("Ravelin", "&Zero");
inline constexpr std::string_view kMotorZeroDescription =
    QT_TRANSLATE_NOOP("Ravelin", "Sets Steps, Angle and Revolutions to 0 where the rotor is now");
inline constexpr std::string_view kMotorStepsPerRev =
    QT_TRANSLATE_NOOP("Ravelin", "Steps per &revolution:");
inline constexpr std::string_view kMotorStepsPerRevDescription = QT_TRANSLATE_NOOP(
    "Ravelin",
    "The motor's full steps per turn of its shaft: 200 for 1.8 degrees, 2048 for a geared "
    "28BYJ-48");
// Offered in the view, in this order; --steps-per-rev adds its own.
inline constexpr int kStepsPerRevChoices[] = {200, 400, 48, 2048};

// Placeholders are Qt's %1, %2...: the comment above each text says what each one is. They are
// filled in one pass, so nothing in what is put in (a command name) is read as one again.

// Why the parallel port could not be had, and what to do about it: what happened, a line break,
// what to do (on standard error the break is a blank).
// %1: the address asked for ("0x378").
inline constexpr std::string_view kPortNotFoundAt =
    QT_TRANSLATE_NOOP("Ravelin", "No parallel port at address %1 was found.");
// %1: the port asked for ("parport1").
inline constexpr std::string_view kPortNotFoundNamed =
    QT_TRANSLATE_NOOP("Ravelin", "No parallel port %1 was found.");
inline constexpr std::string_view kPortNoneKnown = QT_TRANSLATE_NOOP(
    "Ravelin",
    "The kernel knows no parallel port: enable the port in the computer's firmware setup "
    "and load its driver with: sudo modprobe parport_pc");
// %1: the ports the kernel has (kPortListed, joined), %2: one of them to try ("parport1").
inline constexpr std::string_view kPortOthersKnown = QT_TRANSLATE_NOOP(
    "Ravelin",
    "The kernel has %1. To use one, start Ravelin with --port and its name or address, for "
    "example: ravelin --port %2");
// One port in a list: "parport1 at 0xd010". %1: its name, %2: its address.
inline constexpr std::string_view kPortListed = QT_TRANSLATE_NOOP("Ravelin", "%1 at %2");
// Follows kPortNotFoundAt or kPortNotFoundNamed when entries of the kernel's list were not as the
// kernel writes them ("parport01"). %1: the list's folder, %2: the entries.
inline constexpr std::string_view kPortSkipped =
    QT_TRANSLATE_NOOP("Ravelin", " Entries in %1 that the kernel did not write were skipped: %2.");
// %1: the list's folder, %2: the system's reason.
inline constexpr std::string_view kPortListUnreadable = QT_TRANSLATE_NOOP(
    "Ravelin",
    "Could not read the kernel's list of parallel ports in %1: %2.\n"
    "Ravelin needs it to find the port: make %1 readable for your user, then start Ravelin "
    "again.");
// %1: the device file, %2: what is there (one of the kFound texts).
inline constexpr std::string_view kPortNotADevice = QT_TRANSLATE_NOOP(
    "Ravelin",
    "%1 is not a parallel port device: it is %2. Ravelin did not use it.\n"
    "The ppdev driver makes /dev/parportN as character devices of major number 99: remove "
    "what is at %1 and load the driver with: sudo modprobe ppdev");
inline constexpr std::string_view kFoundSymlink = QT_TRANSLATE_NOOP("Ravelin", "a symbolic link");
inline constexpr std::string_view kFoundRegularFile =
    QT_TRANSLATE_NOOP("Ravelin", "a regular file");
inline constexpr std::string_view kFoundDirectory = QT_TRANSLATE_NOOP("Ravelin", "a directory");
inline constexpr std::string_view kFoundFifo = QT_TRANSLATE_NOOP("Ravelin", "a FIFO");
inline constexpr std::string_view kFoundSocket = QT_TRANSLATE_NOOP("Ravelin", "a socket");
// %1: the device's major number, %2: its minor.
inline constexpr std::string_view kFoundBlockDevice =
    QT_TRANSLATE_NOOP("Ravelin", "block device %1:%2");
inline constexpr std::string_view kFoundCharDevice =
    QT_TRANSLATE_NOOP("Ravelin", "character device %1:%2");
inline constexpr std::string_view kFoundUnknown =
    QT_TRANSLATE_NOOP("Ravelin", "of an unknown kind");
// %1 in the texts of a port that was found: its device file ("/dev/parport0").
inline constexpr std::string_view kPortNoDevice =
    QT_TRANSLATE_NOOP("Ravelin", "The ppdev module is not loaded: %1 does not exist.\n"
                                 "Load it with: sudo modprobe ppdev");
inline constexpr std::string_view kPortPermission = QT_TRANSLATE_NOOP(
    "Ravelin", "Permission denied on %1.\n"
               "Add your user to group lp (sudo usermod -aG lp $USER), then log out and in again.");
// %2: kPortHeldOpenBy when processes are seen with the device open, else nothing.
inline constexpr std::string_view kPortBusy =
    QT_TRANSLATE_NOOP("Ravelin", "The parallel port %1 is in use by another program.%2\n"
                                 "Close that program, then start Ravelin again.");
// %2: the kernel device that holds the port, %3: as %2 of kPortBusy.
inline constexpr std::string_view kPortBusyDevice = QT_TRANSLATE_NOOP(
    "Ravelin", "The parallel port %1 is in use by another program (kernel device %2).%3\n"
               "Close that program, then start Ravelin again.");
inline constexpr std::string_view kPortBusyPrinter = QT_TRANSLATE_NOOP(
    "Ravelin",
    "The parallel port %1 is in use by the printer driver (%2).%3\n"
    "Keep the print system off that port, or unload the driver with: sudo rmmod lp; then "
    "start Ravelin again.");
// %1: the holders (kPortHolder, joined).
inline constexpr std::string_view kPortHeldOpenBy =
    QT_TRANSLATE_NOOP("Ravelin", " Held open by: %1.");
// %1: a process's command name, %2: its process id.
inline constexpr std::string_view kPortHolder = QT_TRANSLATE_NOOP("Ravelin", "%1 (pid %2)");
// When more processes hold it than are named. %1: the holders named (kPortHolder, joined),
// %2: how many more there are.
inline constexpr std::string_view kPortHoldersMore = QT_TRANSLATE_NOOP("Ravelin", "%1 and %2 more");
// %2: the system's reason.
inline constexpr std::string_view kPortOther =
    QT_TRANSLATE_NOOP("Ravelin", "Could not open the parallel port %1: %2.");
// %1: why the port could not be had (one of the texts above).
inline constexpr std::string_view kPortNotice = QT_TRANSLATE_NOOP(
    "Ravelin", "%1\n"
               "\n"
               "The panel works without the port, but no coil pattern reaches the motor.");
// %1: the system's reason.
inline constexpr std::string_view kPortWriteFailed = QT_TRANSLATE_NOOP(
    "Ravelin",
    "Could not write to the parallel port: %1. The coil lines may not show the pattern on "
    "the panel.");

// The command line speaks as GNU programs do.
// %1: the command as it was typed.
inline constexpr std::string_view kUsageLine =
    QT_TRANSLATE_NOOP("Ravelin", "Usage: %1 [OPTION]...");
inline constexpr std::string_view kOptionsHeading = QT_TRANSLATE_NOOP("Ravelin", "Options:");
inline constexpr std::string_view kProgramSummary = QT_TRANSLATE_NOOP(
    "Ravelin", "Control panel for a four-coil stepper motor on the parallel port.");
inline constexpr std::string_view kPortOptionValue =
    QT_TRANSLATE_NOOP("Ravelin", "device-or-address");
inline constexpr std::string_view kPortOptionHelp = QT_TRANSLATE_NOOP(
    "Ravelin",
    "drive this parallel port: its device (/dev/parport1 or parport1) or its base address "
    "(0xd010 or decimal); or gpio:CHIP:L0,L1,L2,L3, four lines of a GPIO chip for coil lines 0 "
    "to 3 (the chip by device or label, each line by offset or name); without it, the port at "
    "0x378");
inline constexpr std::string_view kMotorViewOptionHelp =
    QT_TRANSLATE_NOOP("Ravelin", "open the motor view at start");
inline constexpr std::string_view kVerboseOptionHelp = QT_TRANSLATE_NOOP(
    "Ravelin", "say on standard error whether the motor steps at real-time priority");
// The one line of --verbose.
inline constexpr std::string_view kStepsRealtimeByLimit =
    QT_TRANSLATE_NOOP("Ravelin", "the motor steps at real-time priority (the rtprio limit)");
inline constexpr std::string_view kStepsRealtimeByRtkit =
    QT_TRANSLATE_NOOP("Ravelin", "the motor steps at real-time priority (RealtimeKit)");
inline constexpr std::string_view kStepsNotRealtime = QT_TRANSLATE_NOOP(
    "Ravelin",
    "the motor steps at normal priority: no rtprio limit and no RealtimeKit granted real-time "
    "(see the guide)");
// %1: why not, in the words of the system bus or of RealtimeKit.
inline constexpr std::string_view kStepsRefusedByRtkit = QT_TRANSLATE_NOOP(
    "Ravelin",
    "the motor steps at normal priority: no rtprio limit, and RealtimeKit did not grant real-time: "
    "%1 (see the guide)");
inline constexpr std::string_view kNoSystemBus = QT_TRANSLATE_NOOP("Ravelin", "no system bus");
inline constexpr std::string_view kStepsPerRevOptionValue = QT_TRANSLATE_NOOP("Ravelin", "N");
inline constexpr std::string_view kStepsPerRevOptionHelp = QT_TRANSLATE_NOOP(
    "Ravelin",
    "full steps per revolution of the motor in the motor view, 1 to 100000 (default 200)");
// %1: the value given.
inline constexpr std::string_view kStepsPerRevArgBad =
    QT_TRANSLATE_NOOP("Ravelin", "--steps-per-rev %1: not a whole number from 1 to 100000");
inline constexpr std::string_view kStepsPerRevArgTwice =
    QT_TRANSLATE_NOOP("Ravelin", "--steps-per-rev is given more than once");
inline constexpr std::string_view kHelpOptionHelp =
    QT_TRANSLATE_NOOP("Ravelin", "display this help and exit");
inline constexpr std::string_view kVersionOptionHelp =
    QT_TRANSLATE_NOOP("Ravelin", "output version information and exit");
// After the name and version line and the copyright line of --version.
inline constexpr std::string_view kVersionLicence = QT_TRANSLATE_NOOP(
    "Ravelin", "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.");
// %1 in these: the value as given.
inline constexpr std::string_view kPortArgNoSuchDevice =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: no such parallel port");
inline constexpr std::string_view kPortArgNotAPort = QT_TRANSLATE_NOOP(
    "Ravelin", "--port %1: not a parallel port (give /dev/parportN, parportN or a base address)");
inline constexpr std::string_view kPortArgNoAddress =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: no parallel port has that address");
inline constexpr std::string_view kPortArgTwice =
    QT_TRANSLATE_NOOP("Ravelin", "--port is given more than once");
// Qt's parser says these too, but only in English before the toolkit starts. %1: the option.
inline constexpr std::string_view kMissingValue =
    QT_TRANSLATE_NOOP("Ravelin", "Missing value after '%1'");
inline constexpr std::string_view kUnexpectedValue =
    QT_TRANSLATE_NOOP("Ravelin", "Unexpected value after '%1'");
inline constexpr std::string_view kUnexpectedArgument =
    QT_TRANSLATE_NOOP("Ravelin", "Unexpected argument '%1'");
// An option the parser does not know, as typed ("-port", "--prot").
inline constexpr std::string_view kUnknownOption =
    QT_TRANSLATE_NOOP("Ravelin", "Unknown option '%1'");
// A refused --port ends with the ports there are, so the next try can be right.
// %1: what was wrong (one of the texts above, or the parser's), %2: the ports, as in
// kPortOthersKnown.
inline constexpr std::string_view kPortArgRefused =
    QT_TRANSLATE_NOOP("Ravelin", "%1. Parallel ports: %2. See --help.");
// %1: what was wrong.
inline constexpr std::string_view kCommandLineRefused =
    QT_TRANSLATE_NOOP("Ravelin", "%1. See --help.");
inline constexpr std::string_view kNoPortsListed =
    QT_TRANSLATE_NOOP("Ravelin", "none known to the kernel");
// In place of the ports of a refused command line. %1: the system's reason.
inline constexpr std::string_view kPortsUnreadable =
    QT_TRANSLATE_NOOP("Ravelin", "the kernel's list could not be read (%1)");

// Remote control (--remote, --call).
// %1: the panel's own title.
inline constexpr std::string_view kRemoteControlledTitle =
    QT_TRANSLATE_NOOP("Ravelin", "%1 (remote control on)");
inline constexpr std::string_view kRemoteOptionHelp = QT_TRANSLATE_NOOP(
    "Ravelin",
    "take calls from scripts on the session bus (org.ravelin.Ravelin); the title says so");
inline constexpr std::string_view kCallOptionValue = QT_TRANSLATE_NOOP("Ravelin", "METHOD");
inline constexpr std::string_view kCallOptionHelp = QT_TRANSLATE_NOOP(
    "Ravelin", "call METHOD of the Ravelin started with --remote, or read a property, and exit; "
               "--call help lists them");
// %1: the bus's reason.
inline constexpr std::string_view kRemoteNoBus =
    QT_TRANSLATE_NOOP("Ravelin", "no session bus (%1): running without remote control");
// %1: the bus name.
inline constexpr std::string_view kRemoteNameTaken = QT_TRANSLATE_NOOP(
    "Ravelin", "another Ravelin already takes remote calls (%1 on the session bus): this one runs "
               "without remote control");
inline constexpr std::string_view kRemoteOn =
    QT_TRANSLATE_NOOP("Ravelin", "remote control on: %1 on the session bus");
// %1: the call with its arguments, %2: the caller's bus name.
inline constexpr std::string_view kRemoteCallDone =
    QT_TRANSLATE_NOOP("Ravelin", "remote %1 from %2: done");
// %3: why it was refused.
inline constexpr std::string_view kRemoteCallRefused =
    QT_TRANSLATE_NOOP("Ravelin", "remote %1 from %2: refused: %3");
// %1: the timer steps made.
inline constexpr std::string_view kRemoteMoveEnded =
    QT_TRANSLATE_NOOP("Ravelin", "remote Move ended after %1 steps");
inline constexpr std::string_view kRemoteBoxOpen = QT_TRANSLATE_NOOP(
    "Ravelin", "A message box is open on the panel: it must be answered there first.");
inline constexpr std::string_view kRemoteIgnoredWhileRunning = QT_TRANSLATE_NOOP(
    "Ravelin", "The motor is running: the bit buttons and Reset are ignored until Stop Motor.");
// %1: the number given.
inline constexpr std::string_view kRemoteBadBit =
    QT_TRANSLATE_NOOP("Ravelin", "There is no coil line %1: the lines are 0 to 3.");
// %1: the text given.
inline constexpr std::string_view kRemoteBadStepMode =
    QT_TRANSLATE_NOOP("Ravelin", "Unknown step mode \"%1\": half or full.");
inline constexpr std::string_view kRemoteBadDirection =
    QT_TRANSLATE_NOOP("Ravelin", "Unknown direction \"%1\": forward or reverse.");
inline constexpr std::string_view kRemoteNoSteps =
    QT_TRANSLATE_NOOP("Ravelin", "Move needs a number of steps other than 0.");

// ravelin --call.
// %1: the bus's reason.
inline constexpr std::string_view kCallNoBus = QT_TRANSLATE_NOOP("Ravelin", "no session bus: %1");
inline constexpr std::string_view kCallNoPanel = QT_TRANSLATE_NOOP(
    "Ravelin", "no Ravelin takes remote calls on this session bus: start it with --remote");
// %1: what was given.
inline constexpr std::string_view kCallUnknown =
    QT_TRANSLATE_NOOP("Ravelin", "unknown method or property '%1'; --call help lists them");
// %1: the method, %2: what it takes.
inline constexpr std::string_view kCallArguments = QT_TRANSLATE_NOOP("Ravelin", "%1 takes %2");
inline constexpr std::string_view kCallNoArgument = QT_TRANSLATE_NOOP("Ravelin", "no argument");
inline constexpr std::string_view kCallNumberArgument =
    QT_TRANSLATE_NOOP("Ravelin", "one whole number");
inline constexpr std::string_view kCallWordArgument = QT_TRANSLATE_NOOP("Ravelin", "one word");
// %1: the steps made, %2: the steps asked for.
inline constexpr std::string_view kCallMoveEndedEarly =
    QT_TRANSLATE_NOOP("Ravelin", "the Move was ended after %1 of %2 steps");
inline constexpr std::string_view kCallPanelGone =
    QT_TRANSLATE_NOOP("Ravelin", "the panel went away before the Move ended");
inline constexpr std::string_view kCallHelp = QT_TRANSLATE_NOOP(
    "Ravelin", "Usage: %1 --call METHOD [ARGUMENT]\n"
               "Calls the Ravelin that was started with --remote on this session bus, as its own\n"
               "controls would, and prints what it answers. Exits with 1 and the panel's reason\n"
               "when the panel refuses the call.\n"
               "\n"
               "Methods:\n"
               "  SingleStep          one step, as Single Step\n"
               "  ToggleBit BIT       flips coil line 0 to 3, while stopped\n"
               "  Reset               all coil lines off, while stopped\n"
               "  Run                 Run Motor\n"
               "  Stop                Stop Motor\n"
               "  SetInterval MS      the interval box, 10 to 1000\n"
               "  SetStepMode MODE    half or full\n"
               "  SetDirection DIR    forward or reverse\n"
               "  Move STEPS          exactly that many steps (negative: in reverse), then stops;\n"
               "                      waits for the end and prints the steps made\n"
               "\n"
               "Properties (prints the value):\n"
               "  Pattern Running IntervalMs StepMode Direction Port Steps AngleDegrees\n"
               "  StepsPerRev Warnings, or Properties for all of them\n");

} // namespace ravelin::res
