// The system's own texts, beside its ids and templates. Plain data, without any window toolkit:
// the panel and the application word their messages with them.
#pragma once

#include <string>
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

// Why the parallel port could not be had, and what to do about it: what happened, a line break,
// what to do (on standard error the break is a blank). {dev} is the device file, {error} the
// system's reason.
inline constexpr std::string_view kPortNotFoundAt =
    "No parallel port at address {address} was found.";
inline constexpr std::string_view kPortNotFoundNamed = "No parallel port {name} was found.";
inline constexpr std::string_view kPortNoneKnown =
    "The kernel knows no parallel port: enable the port in the computer's firmware setup and "
    "load its driver with: sudo modprobe parport_pc";
inline constexpr std::string_view kPortOthersKnown =
    "The kernel has {ports}. To use one, start Ravelin with --port and its name or address, "
    "for example: Ravelin --port {example}";
// One port in a list: "parport1 at 0xd010".
inline constexpr std::string_view kPortListed = "{name} at {address}";
inline constexpr std::string_view kPortNoDevice =
    "The ppdev module is not loaded: {dev} does not exist.\nLoad it with: sudo modprobe ppdev";
inline constexpr std::string_view kPortPermission =
    "Permission denied on {dev}.\nAdd your user to group lp (sudo usermod -aG lp $USER), then "
    "log out and in again.";
// {holders}: kPortHeldOpenBy when processes are seen with the device open, else nothing.
inline constexpr std::string_view kPortBusy =
    "The parallel port {dev} is in use by another program.{holders}\nClose that program, then "
    "start Ravelin again.";
inline constexpr std::string_view kPortBusyDevice =
    "The parallel port {dev} is in use by another program (kernel device {active}).{holders}\n"
    "Close that program, then start Ravelin again.";
inline constexpr std::string_view kPortBusyPrinter =
    "The parallel port {dev} is in use by the printer driver ({active}).{holders}\nKeep the "
    "print system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin "
    "again.";
inline constexpr std::string_view kPortHeldOpenBy = " Held open by: {holders}.";
inline constexpr std::string_view kPortHolder = "{command} (pid {pid})";
inline constexpr std::string_view kPortOther = "Could not open the parallel port {dev}: {error}.";
inline constexpr std::string_view kPortNotice =
    "{reason}\n\nThe panel works without the port, but no coil pattern reaches the motor.";
inline constexpr std::string_view kPortWriteFailed =
    "Could not write to the parallel port: {error}. The coil lines may not show the pattern on "
    "the panel.";

// The command line. {value} is the value given to --port, {ports} the ports the kernel has.
inline constexpr std::string_view kUsageLine = "Usage: {app} [options]";
inline constexpr std::string_view kPortOptionValue = "device-or-address";
inline constexpr std::string_view kPortOptionHelp =
    "The parallel port to drive: its device (/dev/parport1 or parport1) or its base address "
    "(0xd010 or decimal). Without it, the port at 0x378.";
inline constexpr std::string_view kHelpOptionHelp = "Shows this help and ends.";
inline constexpr std::string_view kVersionOptionHelp = "Shows the version and ends.";
inline constexpr std::string_view kPortArgNoSuchDevice = "--port {value}: no such parallel port";
inline constexpr std::string_view kPortArgNotAPort =
    "--port {value}: not a parallel port (give /dev/parportN, parportN or a base address)";
inline constexpr std::string_view kPortArgNoAddress =
    "--port {value}: no parallel port has that address";
inline constexpr std::string_view kPortArgTwice = "--port is given more than once";
inline constexpr std::string_view kUnexpectedArgument = "Unexpected argument '{value}'";
// Every refused command line ends with the ports there are, so the next try can be right.
inline constexpr std::string_view kCommandLineRefused =
    "{problem}. Parallel ports: {ports}. See --help.";
inline constexpr std::string_view kNoPortsListed = "none known to the kernel";

// Puts value in place of every "{key}" in text.
inline std::string Substitute(std::string_view text, std::string_view key, std::string_view value) {
  std::string field(1, '{');
  field.append(key).push_back('}');
  std::string out(text);
  for (auto at = out.find(field); at != std::string::npos; at = out.find(field, at + value.size()))
    out.replace(at, field.size(), value);
  return out;
}

} // namespace ravelin::res
