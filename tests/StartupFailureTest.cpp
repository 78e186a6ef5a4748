// The one line said when the window system cannot be had.
#include "framework/StartupFailure.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace framework {
namespace {

// A message that a display or wl_display could not be reached gives the advice to use a graphical
// session; other messages are quoted as the reason, so a missing plugin is not reported as a
// missing display.
TEST(StartupFailureTest, SaysNoDisplayOnlyWhenThatIsWhy) {
  // Every row passes this text, but it is expected in the line only where the platform list is
  // empty. Its newline must then come out as a space.
  const QString fatal = "This application failed to start because no Qt platform plugin could be "
                        "initialized.\nReinstalling the application may fix this problem.";
  struct Case {
    const char* name;
    // May hold several messages: in the first row the display failure decides the line, although a
    // plugin message follows it.
    QStringList platform;
    // Compared whole. Control characters are expected as visible hex escapes, so the inner
    // carriage return becomes \x0d, while the one ending the message is dropped.
    QString line;
  } cases[] = {
      {"X server not there",
       {"could not connect to display :4711", "Could not load the Qt platform plugin \"xcb\""},
       "Ravelin: cannot open a display: start it from a graphical session (DISPLAY or "
       "WAYLAND_DISPLAY)"},
      {"no Wayland compositor",
       {"Failed to create wl_display (No such file or directory)"},
       "Ravelin: cannot open a display: start it from a graphical session (DISPLAY or "
       "WAYLAND_DISPLAY)"},
      {"a plugin that is missing",
       {"Could not find the Qt platform plugin \"wayland\" in \"\""},
       "Ravelin: cannot start the window system: Could not find the Qt platform plugin \"wayland\" "
       "in \"\""},
      {"nothing said but the fatal",
       {},
       "Ravelin: cannot start the window system: This application failed to start because no Qt "
       "platform plugin could be initialized. Reinstalling the application may fix this problem."},
      // The plugin's name is the user's QT_QPA_PLATFORM.
      {"a reason with control characters",
       {"Could not find the Qt platform plugin \"x\x1b]0;T\x07\rY\"\r"},
       "Ravelin: cannot start the window system: Could not find the Qt platform plugin "
       "\"x\\x1b]0;T\\x07\\x0dY\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StartupFailureLine("Ravelin", c.platform, fatal), c.line);
  }
}

} // namespace
} // namespace framework
