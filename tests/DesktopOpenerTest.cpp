// The desktop's handler as OpenWithDesktop hears it: stand-ins for xdg-open that note what they
// were given and end as xdg-open does when it opened the file, found no handler, or ran a
// browser that failed, or that is still running.
#include "framework/DesktopOpener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <vector>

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

TEST(OpenWithDesktopTest, SaysWhenTheFileCouldNotBeShownAndWhy) {
  struct Case {
    const char* name;
    const char* script;
    bool shown;
    const char* why; // after the stand-in's path
  } cases[] = {
      {"opened", "exit 0", true, ""},
      {"a tool xdg-open needs is missing (its 3)", "exit 3", false,
       " ended with status 3: a tool it needs was not found."},
      {"no program could open it (xdg-open's 4)", "exit 4", false,
       " ended with status 4: no program could open the file."},
      {"a status xdg-open does not give", "exit 9", false, " ended with status 9."},
      {"xdg-open killed", "kill -9 $$", false, " was ended by signal 9."},
      // A browser in xdg-open's foreground: it showed the file, whatever comes after.
      {"still running once settled", "sleep 1; exit 1", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIn standIn(c.script);
    std::vector<DesktopOutcome> outcomes;
    OpenWithDesktop(QStringLiteral("/usr/share/doc/ravelin/guide-about-box.html"),
                    [&](const DesktopOutcome& outcome) { outcomes.push_back(outcome); },
                    {standIn.Program(), 300ms});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !standIn.Given().isEmpty(); }, 5000));
    EXPECT_EQ(standIn.Given(), "/usr/share/doc/ravelin/guide-about-box.html");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 5000));
    // Past the handler's end, the one that keeps running too: its process, the application's
    // child, is gone once its exit has been heard.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return qApp->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty(); }, 5000));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].shown, c.shown);
    EXPECT_EQ(outcomes[0].why, c.shown ? QString() : standIn.Program() + QString::fromUtf8(c.why));
  }
}

// At the end of the program: a handler still running runs on, and its failure is never told.
TEST(OpenWithDesktopTest, AHandlerLetGoRunsOnUnheard) {
  QTemporaryDir dir;
  const QString ended = dir.filePath(QStringLiteral("ended"));
  StandIn standIn(qPrintable(QStringLiteral("sleep 0.5; touch '%1'; exit 4").arg(ended)));
  int told = 0;
  OpenWithDesktop(QStringLiteral("/tmp/guide.html"), [&](const DesktopOutcome&) { ++told; },
                  {standIn.Program()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !standIn.Given().isEmpty(); }, 5000));
  LetGoOfDesktopHandlers();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ended); }, 5000)) << "killed";
  QTest::qWait(300);
  EXPECT_EQ(told, 0);
}

TEST(OpenWithDesktopTest, SaysSoWhenThereIsNoXdgOpen) {
  std::vector<DesktopOutcome> outcomes;
  OpenWithDesktop(QStringLiteral("/tmp/guide.html"),
                  [&](const DesktopOutcome& outcome) { outcomes.push_back(outcome); },
                  {QStringLiteral("/nonexistent/xdg-open")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 5000));
  EXPECT_FALSE(outcomes[0].shown);
  EXPECT_EQ(outcomes[0].why,
            "/nonexistent/xdg-open was not found: it comes with the package xdg-utils.");
}

TEST(OpenWithDesktopTest, TheEventLoopRunsOnWhileTheHandlerDecides) {
  StandIn standIn("sleep 0.3; exit 3");
  int failures = 0;
  int ticksBefore = -1;
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  OpenWithDesktop(QStringLiteral("/tmp/guide.html"),
                  [&](const DesktopOutcome& outcome) {
                    failures += !outcome.shown;
                    ticksBefore = ticks;
                  },
                  {standIn.Program()});
  EXPECT_EQ(failures, 0); // returned before the handler ended
  ASSERT_TRUE(QTest::qWaitFor([&] { return failures == 1; }, 5000));
  EXPECT_GT(ticksBefore, 0); // the timer ran while it was waited for
}

} // namespace
} // namespace framework
