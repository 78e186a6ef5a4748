#include "framework/Platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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

// Turns the maximized state away from a fixed-size window. It watches the native window from
// its creation on, without forcing one early: made before Qt is done with a box, the native
// window leaves the keyboard focus behind when the box closes with no window manager.
class StateGuard final : public QObject {
public:
  explicit StateGuard(QWidget* window) : QObject(window), window_(window) {
    if (window->windowHandle())
      Watch(window->windowHandle());
    else
      window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WinIdChange && window_->windowHandle()) {
      window_->removeEventFilter(this);
      Watch(window_->windowHandle());
    }
    return false;
  }

private:
  void Watch(QWindow* handle) {
    connect(handle, &QWindow::windowStateChanged, this, [this, handle] { Refuse(handle); });
  }

  void Refuse(QWindow* handle) {
    // A full screen window smaller than the screen is valid on Wayland (the compositor centres
    // it), and turning it away there could start a tug of war with a kiosk compositor.
    const Qt::WindowStates refused =
        OnWayland() ? Qt::WindowStates(Qt::WindowMaximized)
                    : Qt::WindowStates(Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!HasFixedSize(window_) || !(handle->windowStates() & refused))
      return;
    handle->setWindowStates(handle->windowStates() & ~refused);
    window_->setWindowState(window_->windowState() & ~refused);
    if (OnWayland() && handle->isVisible()) {
      // The request has gone to the compositor already, and Qt will acknowledge its answer
      // and draw at the fixed size, which a compositor may end the program for (weston:
      // "xdg_surface geometry does not match the configured maximized state"). A fresh surface
      // in the normal state leaves the old request with no window to apply to. The native
      // window is replaced rather than the widget hidden: hiding would end a box's exec().
      handle->destroy();
      handle->setVisible(true);
    }
  }

  QWidget* window_;
};

} // namespace

bool CanMoveFromMenu() { return !OnWayland(); }

Qt::WindowFlags DialogFrameFlags(DialogFrame frame) {
  // Customized: only the hints named here, so no window manager is asked for more.
  Qt::WindowFlags flags = (frame.appWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint;
  if (frame.sysMenu)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

void KeepNormalState(QWidget* window) { new StateGuard(window); }

void CentreOnceFramed(QWidget* window, std::function<void()> centre) {
  new FrameWatch(window, std::move(centre));
}

} // namespace framework
