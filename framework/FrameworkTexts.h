// The framework's own texts, the same for every program built on it; translated where they are
// shown, in context "Framework".
#pragma once

#include "framework/Translation.h"

#include <QtGlobal>

namespace framework::texts {

inline constexpr char kContext[] = "Framework";

inline constexpr char kParseInt[] = QT_TRANSLATE_NOOP("Framework", "Please enter an integer.");
inline constexpr char kParseIntRange[] =
    QT_TRANSLATE_NOOP("Framework", "Please enter an integer between %1 and %2.");
inline constexpr char kFailedToLaunchHelp[] =
    QT_TRANSLATE_NOOP("Framework", "Failed to launch help.");
// Why help could not be shown, after "Failed to launch help."; %1 is the help file's path.
inline constexpr char kNoHelpFile[] =
    QT_TRANSLATE_NOOP("Framework", "There is no help file at %1.");
inline constexpr char kHelpFileIs[] =
    QT_TRANSLATE_NOOP("Framework", "The help file is %1: a web browser can open it.");
// The desktop's handler (%1, xdg-open) and how it ended (%2: its exit status or signal).
inline constexpr char kHandlerMissing[] =
    QT_TRANSLATE_NOOP("Framework", "%1 was not found: it comes with the package xdg-utils.");
inline constexpr char kHandlerNotStarted[] =
    QT_TRANSLATE_NOOP("Framework", "%1 could not be started: %2.");
inline constexpr char kHandlerSignalled[] =
    QT_TRANSLATE_NOOP("Framework", "%1 was ended by signal %2.");
inline constexpr char kHandlerStatus[] = QT_TRANSLATE_NOOP("Framework", "%1 ended with status %2.");
// %3: what the status means.
inline constexpr char kHandlerStatusMeaning[] =
    QT_TRANSLATE_NOOP("Framework", "%1 ended with status %2: %3.");
inline constexpr char kHandlerStatus1[] =
    QT_TRANSLATE_NOOP("Framework", "its command line was not understood");
inline constexpr char kHandlerStatus2[] = QT_TRANSLATE_NOOP("Framework", "the file does not exist");
inline constexpr char kHandlerStatus3[] =
    QT_TRANSLATE_NOOP("Framework", "a tool it needs was not found");
inline constexpr char kHandlerStatus4[] =
    QT_TRANSLATE_NOOP("Framework", "no program could open the file");
inline constexpr char kMenuMove[] = QT_TRANSLATE_NOOP("Framework", "&Move");
inline constexpr char kMenuClose[] = QT_TRANSLATE_NOOP("Framework", "&Close");
inline constexpr char kCannotStartWindowSystem[] =
    QT_TRANSLATE_NOOP("Framework", "cannot start the window system: ");
inline constexpr char kNoDisplay[] = QT_TRANSLATE_NOOP(
    "Framework",
    "cannot open a display: start it from a graphical session (DISPLAY or WAYLAND_DISPLAY)");
// %1: the limit on open files, %2 how many the program needs.
inline constexpr char kTooFewDescriptors[] = QT_TRANSLATE_NOOP(
    "Framework",
    "too few file descriptors: the limit is %1 open files and at least %2 are needed; raise it "
    "(ulimit -n %2) and start again");
// %1: the catalogue's file.
inline constexpr char kCatalogueRefused[] = QT_TRANSLATE_NOOP(
    "Framework", "the translation catalogue %1 is damaged or not this program's and was not used");

// One of these texts in the user's language.
inline QString Tr(std::string_view text) { return Translate(kContext, text); }

} // namespace framework::texts
