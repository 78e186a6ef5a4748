// The framework's own texts, the same for every program built on it.
#pragma once

namespace framework::texts {

inline constexpr char kParseInt[] = "Please enter an integer.";
inline constexpr char kParseIntRange[] = "Please enter an integer between %1 and %2.";
inline constexpr char kFailedToLaunchHelp[] = "Failed to launch help.";
inline constexpr char kMenuMove[] = "&Move";
inline constexpr char kMenuClose[] = "&Close";
inline constexpr char kCannotStartWindowSystem[] = "cannot start the window system: ";
inline constexpr char kNoDisplay[] =
    "cannot open a display: start it from a graphical session (DISPLAY or WAYLAND_DISPLAY)";
// %1: the limit on open files, %2 how many the program needs.
inline constexpr char kTooFewDescriptors[] =
    "too few file descriptors: the limit is %1 open files and at least %2 are needed; raise it "
    "(ulimit -n %2) and start again";

} // namespace framework::texts
