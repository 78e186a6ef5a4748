// The system's own texts, beside its ids and templates. Plain data: the drive uses them without
// any window toolkit.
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

// Why the parallel port could not be had, and what to do about it. {dev} is the device file.
inline constexpr std::string_view kPortNotFound =
    "No parallel port at address 0x378 was found. Enable the port in the computer's firmware "
    "setup and load its driver with: sudo modprobe parport_pc";
inline constexpr std::string_view kPortNoDevice =
    "The ppdev module is not loaded: {dev} does not exist. Load it with: sudo modprobe ppdev";
inline constexpr std::string_view kPortPermission =
    "Permission denied on {dev}. Add your user to group lp (sudo usermod -aG lp $USER), then "
    "log out and in again.";
inline constexpr std::string_view kPortBusy =
    "The parallel port {dev} is in use by another program. Close that program, then start "
    "Ravelin again.";
inline constexpr std::string_view kPortOther = "Could not open the parallel port {dev}: {error}.";
inline constexpr std::string_view kPortNotice =
    "{reason}\n\nThe panel works without the port, but no coil pattern reaches the motor.";
inline constexpr std::string_view kPortWriteFailed =
    "Could not write to the parallel port: {error}. The coil lines may not show the pattern on "
    "the panel.";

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
