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

// How an opening ended.
struct DesktopOutcome {
  bool shown = false;
  // When not shown, why, in the operator's language: the handler's exit status and what it
  // means, or why the handler could not be started (not installed, say).
  QString why;
};

// settled is called once, from the event loop, as soon as it is known whether the file was
// shown, and never once the handlers are let go.
void OpenWithDesktop(const QString& path, std::function<void(const DesktopOutcome&)> settled,
                     const DesktopHandler& handler = {});

// At the end of the program, and by itself when the application object goes: a handler still
// running is left to run on, unwatched and never killed, and nothing is said of it any more.
void LetGoOfDesktopHandlers();

} // namespace framework
