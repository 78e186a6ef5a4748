// Opens a file with the desktop's handler for its type, through xdg-open, and says when it
// could not be shown: xdg-open missing, no handler, or a handler that failed to start. Nothing
// waits: xdg-open's exit reaches the event loop like any other event.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace framework {

struct DesktopHandler {
  QString program = QStringLiteral("xdg-open");
  // A handler still running after this has shown the file: xdg-open may run a browser in its
  // own foreground for as long as the browser is open, and its exit then says nothing of the
  // opening.
  std::chrono::milliseconds settled{5000};
};

// failed is called at most once, from the event loop.
void OpenWithDesktop(const QString& path, std::function<void()> failed,
                     const DesktopHandler& handler = {});

} // namespace framework
