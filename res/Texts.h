// The system's own texts, beside its ids and templates. Plain data, without any window toolkit:
// the panel and the application word their messages with them.
#pragma once

#include <string_view>

namespace ravelin::res {

inline constexpr std::string_view kTimerRefusedText = "Could not allocate a timer";
inline constexpr std::string_view kTimerRefusedCaption = "Error!";

// What assistive technology reads, and tooltips show, where a caption alone says little.
inline constexpr std::string_view kBit0Description =
    "Toggles coil line 0 (port data line D0) while the motor is stopped";
inline constexpr std::string_view kBit1Description =
    "Toggles coil line 1 (port data line D1) while the motor is stopped";
inline constexpr std::string_view kBit2Description =
    "Toggles coil line 2 (port data line D2) while the motor is stopped";
inline constexpr std::string_view kBit3Description =
    "Toggles coil line 3 (port data line D3) while the motor is stopped";
inline constexpr std::string_view kResetDescription =
    "Turns every coil line off and starts the step sequence over, while the motor is stopped";
inline constexpr std::string_view kSingleStepDescription =
    "Moves the motor one step in the chosen step mode and direction";
inline constexpr std::string_view kPortBitsDescription = "Coil lines 3, 2, 1 and 0, from left to right";
inline constexpr std::string_view kIntervalDescription =
    "Time between two steps while the motor runs, 10 to 1000 ms";

inline constexpr std::string_view kAboutMenuText = "&About Ravelin...";  // IDS_ABOUT_MENU
inline constexpr std::string_view kVersionLine = "Ravelin Version 1.0";
inline constexpr std::string_view kLegalNotice = "Copyright (C) 2026 Ravelin";

// The motor view: what the bytes written to the port do to a stepper motor.
inline constexpr std::string_view kMotorMenuText = "Show &Motor...";  // IDS_MOTOR_MENU
inline constexpr std::string_view kMotorViewTitle = "Motor View";
inline constexpr std::string_view kMotorViewTitleSimulated = "Motor View (simulated: no port)";
inline constexpr std::string_view kMotorSimulated = "simulated: no port";
// The readouts' captions are also their names for assistive technology.
inline constexpr std::string_view kMotorSteps = "Steps";
inline constexpr std::string_view kMotorAngle = "Angle";
inline constexpr std::string_view kMotorRevolutions = "Revolutions";
inline constexpr std::string_view kMotorSpeed = "Speed";
inline constexpr std::string_view kMotorPattern = "Pattern";
inline constexpr std::string_view kMotorWarning = "Warning";
// %1: a readout's name.
inline constexpr std::string_view kMotorCaption = "%1:";
// %1: degrees.
inline constexpr std::string_view kMotorAngleValue = "%1\u00b0";
// %1: steps per second, %2: revolutions per minute.
inline constexpr std::string_view kMotorSpeedValue = "%1 steps/s, %2 rpm";
// %1: the pattern in four binary digits, %2: in two hex digits.
inline constexpr std::string_view kMotorPatternValue = "%1 (0x%2)";
inline constexpr std::string_view kMotorNotYet = "-";
inline constexpr std::string_view kMotorUnknown = "unknown";
inline constexpr std::string_view kMotorNoWarning = "none";
inline constexpr std::string_view kMotorWarnUnknown =
    "position unknown: the next pattern with a field sets it";
inline constexpr std::string_view kMotorWarnNoTorque = "no holding torque";
inline constexpr std::string_view kMotorWarnJumped =
    "jumped more than a full step: a real motor may lose it";
inline constexpr std::string_view kMotorWarnOpposite =
    "180-degree jump: the rotor may turn either way or not at all";
// %1: a coil line, %2: its pin on the connector.
inline constexpr std::string_view kMotorCoilLabel = "line %1\npin %2";
inline constexpr std::string_view kMotorDrawingName = "Motor";
// %1: the coils on (kMotorCoilOn, joined) or kMotorNoCoilOn, %2: one of the rotor texts below.
inline constexpr std::string_view kMotorDrawingDescription = "Coils on: %1. %2";
// %1: a coil line, %2: its pin.
inline constexpr std::string_view kMotorCoilOn = "line %1 (pin %2)";
inline constexpr std::string_view kMotorNoCoilOn = "none";
// %1: degrees.
inline constexpr std::string_view kMotorRotorAt = "Rotor pointing at %1 degrees.";
inline constexpr std::string_view kMotorRotorUnknown = "Rotor position unknown.";
inline constexpr std::string_view kMotorZero = "&Zero";
inline constexpr std::string_view kMotorZeroDescription =
    "Sets Steps, Angle and Revolutions to 0 where the rotor is now";
inline constexpr std::string_view kMotorStepsPerRev = "Steps per &revolution:";
inline constexpr std::string_view kMotorStepsPerRevDescription =
    "The motor's full steps per turn of its shaft: 200 for 1.8 degrees, 2048 for a geared "
    "28BYJ-48";
// Offered in the view, in this order; --steps-per-rev adds its own.
inline constexpr int kStepsPerRevChoices[] = {200, 400, 48, 2048};

// Placeholders are Qt's %1, %2...: the comment above each text says what each one is. They are
// filled in one pass, so nothing in what is put in (a command name) is read as one again.

// Why the parallel port could not be had, and what to do about it: what happened, a line break,
// what to do (on standard error the break is a blank).
// %1: the address asked for ("0x378").
inline constexpr std::string_view kPortNotFoundAt = "No parallel port at address %1 was found.";
// %1: the port asked for ("parport1").
inline constexpr std::string_view kPortNotFoundNamed = "No parallel port %1 was found.";
inline constexpr std::string_view kPortNoneKnown =
    "The kernel knows no parallel port: enable the port in the computer's firmware setup and "
    "load its driver with: sudo modprobe parport_pc";
// %1: the ports the kernel has (kPortListed, joined), %2: one of them to try ("parport1").
inline constexpr std::string_view kPortOthersKnown =
    "The kernel has %1. To use one, start Ravelin with --port and its name or address, "
    "for example: ravelin --port %2";
// One port in a list: "parport1 at 0xd010". %1: its name, %2: its address.
inline constexpr std::string_view kPortListed = "%1 at %2";
// Follows kPortNotFoundAt or kPortNotFoundNamed when entries of the kernel's list were not as the
// kernel writes them ("parport01"). %1: the list's folder, %2: the entries.
inline constexpr std::string_view kPortSkipped =
    " Entries in %1 that the kernel did not write were skipped: %2.";
// %1: the list's folder, %2: the system's reason.
inline constexpr std::string_view kPortListUnreadable =
    "Could not read the kernel's list of parallel ports in %1: %2.\nRavelin needs it to find the "
    "port: make %1 readable for your user, then start Ravelin again.";
// %1: the device file, %2: what is there (one of the kFound texts).
inline constexpr std::string_view kPortNotADevice =
    "%1 is not a parallel port device: it is %2. Ravelin did not use it.\nThe ppdev driver makes "
    "/dev/parportN as character devices of major number 99: remove what is at %1 and load the "
    "driver with: sudo modprobe ppdev";
inline constexpr std::string_view kFoundSymlink = "a symbolic link";
inline constexpr std::string_view kFoundRegularFile = "a regular file";
inline constexpr std::string_view kFoundDirectory = "a directory";
inline constexpr std::string_view kFoundFifo = "a FIFO";
inline constexpr std::string_view kFoundSocket = "a socket";
// %1: the device's major number, %2: its minor.
inline constexpr std::string_view kFoundBlockDevice = "block device %1:%2";
inline constexpr std::string_view kFoundCharDevice = "character device %1:%2";
inline constexpr std::string_view kFoundUnknown = "of an unknown kind";
// %1 in the texts of a port that was found: its device file ("/dev/parport0").
inline constexpr std::string_view kPortNoDevice =
    "The ppdev module is not loaded: %1 does not exist.\nLoad it with: sudo modprobe ppdev";
inline constexpr std::string_view kPortPermission =
    "Permission denied on %1.\nAdd your user to group lp (sudo usermod -aG lp $USER), then "
    "log out and in again.";
// %2: kPortHeldOpenBy when processes are seen with the device open, else nothing.
inline constexpr std::string_view kPortBusy =
    "The parallel port %1 is in use by another program.%2\nClose that program, then "
    "start Ravelin again.";
// %2: the kernel device that holds the port, %3: as %2 of kPortBusy.
inline constexpr std::string_view kPortBusyDevice =
    "The parallel port %1 is in use by another program (kernel device %2).%3\n"
    "Close that program, then start Ravelin again.";
inline constexpr std::string_view kPortBusyPrinter =
    "The parallel port %1 is in use by the printer driver (%2).%3\nKeep the "
    "print system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin "
    "again.";
// %1: the holders (kPortHolder, joined).
inline constexpr std::string_view kPortHeldOpenBy = " Held open by: %1.";
// %1: a process's command name, %2: its process id.
inline constexpr std::string_view kPortHolder = "%1 (pid %2)";
// %2: the system's reason.
inline constexpr std::string_view kPortOther = "Could not open the parallel port %1: %2.";
// %1: why the port could not be had (one of the texts above).
inline constexpr std::string_view kPortNotice =
    "%1\n\nThe panel works without the port, but no coil pattern reaches the motor.";
// %1: the system's reason.
inline constexpr std::string_view kPortWriteFailed =
    "Could not write to the parallel port: %1. The coil lines may not show the pattern on "
    "the panel.";

// The command line speaks as GNU programs do.
// %1: the command as it was typed.
inline constexpr std::string_view kUsageLine = "Usage: %1 [OPTION]...";
inline constexpr std::string_view kProgramSummary =
    "Control panel for a four-coil stepper motor on the parallel port.";
inline constexpr std::string_view kPortOptionValue = "device-or-address";
inline constexpr std::string_view kPortOptionHelp =
    "drive this parallel port: its device (/dev/parport1 or parport1) or its base address "
    "(0xd010 or decimal); without it, the port at 0x378";
inline constexpr std::string_view kMotorViewOptionHelp = "open the motor view at start";
inline constexpr std::string_view kStepsPerRevOptionValue = "N";
inline constexpr std::string_view kStepsPerRevOptionHelp =
    "full steps per revolution of the motor in the motor view, 1 to 100000 (default 200)";
// %1: the value given.
inline constexpr std::string_view kStepsPerRevArgBad =
    "--steps-per-rev %1: not a whole number from 1 to 100000";
inline constexpr std::string_view kStepsPerRevArgTwice = "--steps-per-rev is given more than once";
inline constexpr std::string_view kHelpOptionHelp = "display this help and exit";
inline constexpr std::string_view kVersionOptionHelp = "output version information and exit";
// After the name and version line and the copyright line of --version.
inline constexpr std::string_view kVersionLicence =
    "License MIT: <https://spdx.org/licenses/MIT.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";
// %1 in these: the value as given.
inline constexpr std::string_view kPortArgNoSuchDevice = "--port %1: no such parallel port";
inline constexpr std::string_view kPortArgNotAPort =
    "--port %1: not a parallel port (give /dev/parportN, parportN or a base address)";
inline constexpr std::string_view kPortArgNoAddress =
    "--port %1: no parallel port has that address";
inline constexpr std::string_view kPortArgTwice = "--port is given more than once";
inline constexpr std::string_view kUnexpectedArgument = "Unexpected argument '%1'";
// An option the parser does not know, as typed ("-port", "--prot").
inline constexpr std::string_view kUnknownOption = "Unknown option '%1'";
// A refused --port ends with the ports there are, so the next try can be right.
// %1: what was wrong (one of the texts above, or the parser's), %2: the ports, as in
// kPortOthersKnown.
inline constexpr std::string_view kPortArgRefused = "%1. Parallel ports: %2. See --help.";
// %1: what was wrong.
inline constexpr std::string_view kCommandLineRefused = "%1. See --help.";
inline constexpr std::string_view kNoPortsListed = "none known to the kernel";
// In place of the ports of a refused command line. %1: the system's reason.
inline constexpr std::string_view kPortsUnreadable = "the kernel's list could not be read (%1)";

} // namespace ravelin::res
