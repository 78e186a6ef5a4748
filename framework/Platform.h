// What the window system in use lets a dialog's window do, and the few repairs a fixed-size
// dialog needs where Qt alone does not keep it right: the frame it asks for, its normal state,
// and its centring once the window manager's frame is known. Nothing here knows of templates.
#pragma once

#include <Qt>

#include <functional>

class QWidget;

namespace framework {

// False on Wayland: a compositor moves a window only from a pointer press it still sees held,
// and a menu item is chosen after that press has ended, so "Move" there could do nothing.
bool CanMoveFromMenu();

// False on Wayland: the compositor places every window, and tells a program nothing of where
// its windows stand (to Qt each stands at 0,0), so no room beside another can be reckoned.
bool CanPlaceWindows();

// A dialog's frame: a title, and the system menu and close button when it has a system menu.
// Never minimize or maximize buttons; an application window keeps its taskbar entry.
struct DialogFrame {
  bool appWindow = false; // its own taskbar entry, not its owner's
  bool sysMenu = false;
};
Qt::WindowFlags DialogFrameFlags(DialogFrame frame);

// Keeps a fixed-size window usable whatever state is asked of it (the title bar's buttons, a
// program call, the compositor's shortcuts). Under X11 it stays out of the maximized and full
// screen states, at its size. On Wayland it takes the size the compositor gives it, never less
// than its own (it has no maximum there), and a window without a layout keeps its content at
// its own size in the middle. From the first call on, every top-level window of the program on
// Wayland, of fixed size or not, leaves full screen when asked to be maximized and full screen
// at once.
void KeepFixedSize(QWidget* window);

// Calls centre once, when the window has been shown and the window manager's frame around it
// is known: a centring done before the frame exists uses the bare client size.
void CentreOnceFramed(QWidget* window, std::function<void()> centre);

// Where the toolkit's own teardown can hang, ends the process here with exitCode, once what was
// written to standard output and error is flushed; elsewhere returns exitCode. Called once the
// program has given back all it holds (its windows closed, the port released). Qt 6.4 on
// Wayland: the display waits for its event thread, which can sit in wl_display_read_events for
// good, as the reader that prepared a read with it never reads again.
int EndBeforeToolkitTeardown(int exitCode);

} // namespace framework
