#include "framework/Platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace framework {
namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool HasFixedSize(const QWidget* window) { return window->minimumSize() == window->maximumSize(); }

// Watches a shown window until its frame is known, then centres it once and goes.
class FrameWatch final : public QObject {
public:
  FrameWatch(QWidget* window, std::function<void()> centre)
      : QObject(window), window_(window), centre_(std::move(centre)) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_)
      return false;
    switch (event->type()) {
    case QEvent::Hide:
      deleteLater();
      break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::UpdateRequest:
      // The window manager tells the frame only after the window is mapped; the first move
      // into the frame is the first sign of it.
      if (window_->isVisible() && window_->frameGeometry().size() != window_->size()) {
        window_->removeEventFilter(this);
        deleteLater();
        centre_();
      }
      break;
    default:
      break;
    }
    return false;
  }

private:
  QWidget* window_;
  std::function<void()> centre_;
};

// What every top-level window of the program needs on Wayland, whatever its size; one filter on
// the application sees them all, windows made later included.
//
// Asked to be maximized and full screen at once (by the compositor's shortcuts, one while the
// other holds), a window leaves full screen, and weston then goes on with the maximized size.
// Left both, a window taken out of the maximized state (its shortcut again) is configured as
// full screen with no size, "the client chooses", and weston ends the client at its next frame,
// whatever size that has ("larger than the configured fullscreen state (0 x 0)"). Leaving the
// maximized state instead would reach that very configuration.
//
// A window of its own that has an owner (not a dialog, not a box) is not made the owner's child
// on the compositor's side: weston activates the last child of a window that is clicked in its
// place, so a click on the owner left the keyboard in the other window. Its owner still closes
// it; only the compositor's stacking and activation treat it as a window beside the owner.
class WindowRules final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowStateChange && type != QEvent::Show) || !watched->isWidgetType())
      return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
      return false;
    if (type == QEvent::Show) {
      // Before the compositor's window is made: the parent is told only then.
      if (window->windowType() == Qt::Window && window->parentWidget() && window->windowHandle())
        window->windowHandle()->setTransientParent(nullptr);
      return false;
    }
    if (IsMaximizedAndFullScreen(window))
      // Queued: the state is asked for once the compositor's own change has been taken in.
      QMetaObject::invokeMethod(
          this,
          [window = QPointer<QWidget>(window)] {
            if (window && IsMaximizedAndFullScreen(window))
              window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
          },
          Qt::QueuedConnection);
    return false;
  }

private:
  static bool IsMaximizedAndFullScreen(const QWidget* window) {
    constexpr Qt::WindowStates both = Qt::WindowMaximized | Qt::WindowFullScreen;
    return (window->windowState() & both) == both;
  }
};

void GuardEveryWindow() {
  static QPointer<WindowRules> guard; // one for each application object in turn
  if (guard || !OnWayland() || !QCoreApplication::instance())
    return;
  guard = new WindowRules(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(guard);
}

// Keeps a fixed-size window usable in every state a window system may ask of it.
//
// Under X11 (and offscreen) the maximized and full screen states are turned away: the window
// manager then keeps the window at its size. The guard watches the native window from its
// creation on, without forcing one early: made before Qt is done with a box, the native window
// leaves the keyboard focus behind when the box closes with no window manager.
//
// On Wayland the compositor's state is accepted instead. A compositor that configures the
// maximized state ends a client whose next frame has another size (weston: "xdg_surface
// geometry does not match the configured maximized state"), and Qt applies a configured size
// only up to the window's maximum, before it tells the program of the new state. So the window
// has no maximum there, at no moment the event loop could apply a configuration in: it takes
// any size from its own up, and its content stays at its own size in the middle. Turning the
// state away could only be done by replacing the native window, and that destroyed the title
// bar inside its own mouse handling when its maximize button was clicked.
class StateGuard final : public QObject {
public:
  explicit StateGuard(QWidget* window) : QObject(window), window_(window) {
    if (OnWayland()) {
      DropMaximum();
      window->installEventFilter(this);
    } else if (window->windowHandle()) {
      Watch(window->windowHandle());
    } else {
      window->installEventFilter(this);
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_)
      return false;
    if (!OnWayland()) {
      if (event->type() == QEvent::WinIdChange && window_->windowHandle()) {
        window_->removeEventFilter(this);
        Watch(window_->windowHandle());
      }
      return false;
    }
    DropMaximum(); // a size fixed again by a direct call since the last event
    if (event->type() == QEvent::LayoutRequest && window_->layout() && LargerThanItsOwn()) {
      // In a size the compositor gave it, a box that fixed its size again would shrink the
      // window there and then (setFixedSize resizes), and weston ends a client whose next frame
      // leaves the configured size. Its layout has already taken the request (before filters).
      return true;
    }
    switch (event->type()) {
    case QEvent::Resize:
      CentreContent();
      [[fallthrough]];
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::Polish: {
      // A box fixes its size again as it handles these (QMessageBox as it is shown and laid
      // out): the event is handled here, and the maximum goes before the event loop can apply
      // a configured size. A queued drop came too late under load.
      static_cast<QObject*>(window_)->event(event);
      DropMaximum();
      return true;
    }
    default:
      break;
    }
    return false;
  }

private:
  void Watch(QWindow* handle) {
    connect(handle, &QWindow::windowStateChanged, this, [this, handle] { Refuse(handle); });
  }

  void Refuse(QWindow* handle) {
    constexpr Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!HasFixedSize(window_) || !(handle->windowStates() & refused))
      return;
    handle->setWindowStates(handle->windowStates() & ~refused);
    window_->setWindowState(window_->windowState() & ~refused);
  }

  bool LargerThanItsOwn() const {
    const QSize own = window_->minimumSize();
    return window_->width() > own.width() || window_->height() > own.height();
  }

  void DropMaximum() {
    if (window_->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }

  // Controls placed by the template keep their size and places among themselves; a window with
  // a layout (a message box) lays itself out in whatever size it has.
  void CentreContent() {
    if (window_->layout())
      return;
    const QSize content = window_->minimumSize();
    const QPoint offset(std::max(0, (window_->width() - content.width()) / 2),
                        std::max(0, (window_->height() - content.height()) / 2));
    if (offset == offset_)
      return;
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow())
        child->move(child->pos() + offset - offset_);
    offset_ = offset;
  }

  QWidget* window_;
  QPoint offset_; // by which the content is moved from its place in the template
};

} // namespace

bool CanMoveFromMenu() { return !OnWayland(); }

bool CanPlaceWindows() { return !OnWayland(); }

Qt::WindowFlags DialogFrameFlags(DialogFrame frame) {
  // Customized: only the hints named here, so no window manager is asked for more.
  Qt::WindowFlags flags =
      (frame.appWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (frame.sysMenu)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

void KeepFixedSize(QWidget* window) {
  GuardEveryWindow();
  new StateGuard(window);
}

void CentreOnceFramed(QWidget* window, std::function<void()> centre) {
  new FrameWatch(window, std::move(centre));
}

int EndBeforeToolkitTeardown(int exitCode) {
  if (!OnWayland())
    return exitCode;
  // Nothing is left for the compositor: the windows are gone, and it drops the connection
  // with all that was made on it once the process has ended.
  std::fflush(nullptr);
  ::_exit(exitCode);
}

} // namespace framework
