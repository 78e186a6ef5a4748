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

// A dialog's frame: a title, and the system menu and close button when it has a system menu.
// Never minimize or maximize buttons; an application window keeps its taskbar entry.
struct DialogFrame {
  bool appWindow = false; // its own taskbar entry, not its owner's
  bool sysMenu = false;
};
Qt::WindowFlags DialogFrameFlags(DialogFrame frame);

// Keeps a fixed-size window out of the maximized state, whoever asks (the title bar's button, a
// program call, the compositor): it stays at its size and the program keeps running. A full
// screen request on Wayland is left to the compositor, which shows the window at its own size.
void KeepNormalState(QWidget* window);

// Calls centre once, when the window has been shown and the window manager's frame around it
// is known: a centring done before the frame exists uses the bare client size.
void CentreOnceFramed(QWidget* window, std::function<void()> centre);

} // namespace framework
