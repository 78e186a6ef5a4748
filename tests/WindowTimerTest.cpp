// The window timer after a late expiry: the next comes a whole period later, never sooner, and
// a stall of several periods gives one expiry, not a burst.
#include "framework/WindowTimer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <thread>
#include <vector>

namespace framework {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(WindowTimerTest, AfterALateExpiryTheNextIsAWholePeriodLater) {
  constexpr auto period = 50ms;
  struct Case {
    const char* name;
    std::chrono::milliseconds busy; // the thread, in the first expiry's handler
  } cases[] = {
      {"late by part of a period", 70ms},
      {"late by several periods", 180ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Clock::time_point> at;
    const auto timer = WindowTimer::Create(period.count(), [&] {
      at.push_back(Clock::now());
      if (at.size() == 1)
        std::this_thread::sleep_for(c.busy);
    });
    ASSERT_TRUE(timer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return at.size() >= 4; }, 10000));
    timer->Disarm();
    EXPECT_GE(at[1] - at[0], c.busy);
    // The second was late; from it on, a period apart at least (a little less only by the
    // handful of microseconds between the timer's read and the handler's clock).
    for (std::size_t i = 2; i < at.size(); ++i)
      EXPECT_GE(at[i] - at[i - 1], period - 2ms) << "expiry " << i;
  }
}

} // namespace
} // namespace framework
