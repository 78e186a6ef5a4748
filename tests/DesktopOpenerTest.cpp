// The desktop's handler as OpenWithDesktop hears it: stand-ins for xdg-open that note what they
// were given and end as xdg-open does when it opened the file, found no handler, or ran a
// browser that failed, or that is still running.
#include "framework/DesktopOpener.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace framework {
namespace {

using namespace std::chrono_literals;

class StandIn {
public:
  // script: what the stand-in does after noting its arguments.
  explicit StandIn(const char* script) {
    QFile file(Program());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n%2\n")
                   .arg(dir_.filePath(QStringLiteral("given")), QString::fromUtf8(script))
                   .toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  QString Program() const { return dir_.filePath(QStringLiteral("xdg-open")); }
  QString Given() const {
    QFile file(dir_.filePath(QStringLiteral("given")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
  }

private:
  QTemporaryDir dir_;
};

TEST(OpenWithDesktopTest, SaysWhenTheFileCouldNotBeShown) {
  struct Case {
    const char* name;
    const char* script;
    bool failed;
  } cases[] = {
      {"opened", "exit 0", false},
      {"no handler for the type (xdg-open's 3)", "exit 3", true},
      {"the handler failed (xdg-open's 4)", "exit 4", true},
      {"xdg-open killed", "kill -9 $$", true},
      // A browser in xdg-open's foreground: it showed the file, whatever comes after.
      {"still running once settled", "sleep 1; exit 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn standIn(c.script);
    int failures = 0;
    OpenWithDesktop(QStringLiteral("/usr/share/doc/ravelin/guide-about-box.html"),
                    [&] { ++failures; }, {standIn.Program(), 300ms});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !standIn.Given().isEmpty(); }, 5000));
    EXPECT_EQ(standIn.Given(), "/usr/share/doc/ravelin/guide-about-box.html");
    QTest::qWait(c.failed ? 0 : 1500); // past the end of the one that keeps running
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures == (c.failed ? 1 : 0); }, 5000));
    EXPECT_EQ(failures, c.failed ? 1 : 0);
  }
}

TEST(OpenWithDesktopTest, SaysSoWhenThereIsNoXdgOpen) {
  int failures = 0;
  OpenWithDesktop(QStringLiteral("/tmp/guide.html"), [&] { ++failures; },
                  {QStringLiteral("/nonexistent/xdg-open")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return failures == 1; }, 5000));
}

TEST(OpenWithDesktopTest, TheEventLoopRunsOnWhileTheHandlerDecides) {
  StandIn standIn("sleep 0.3; exit 3");
  int failures = 0;
  int ticksBefore = -1;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  OpenWithDesktop(QStringLiteral("/tmp/guide.html"), [&] {
    ++failures;
    ticksBefore = ticks;
  }, {standIn.Program()});
  EXPECT_EQ(failures, 0); // returned before the handler ended
  ASSERT_TRUE(QTest::qWaitFor([&] { return failures == 1; }, 5000));
  EXPECT_GT(ticksBefore, 0); // the timer ran while it was waited for
}

} // namespace
} // namespace framework
