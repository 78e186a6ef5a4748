// The display's pace played through any timing: steps with pauses, bursts, stops. The fallback
// deadline is fired whenever the next step comes after it, as the event loop would; what is
// counted is how often it fires, how often the picture is painted, how late a text is, and
// which texts are shown.
#include "framework/Throttle.h"

#include <gtest/gtest.h>

#include <vector>

namespace framework {
namespace {

constexpr Throttle::Ns kMs = 1'000'000;
constexpr Throttle::Ns kSecond = 1'000'000'000;
constexpr Throttle::Ns kPeriod = kSecond / 29; // at most 30 paints in any second

struct Played {
  int firings = 0;                  // wake-ups of the thread for the picture alone, while running
  std::vector<Throttle::Ns> paints; // when the picture was painted
  std::vector<std::size_t> painted; // which steps' texts a step painted at once
  Throttle::Ns latestText = 0;      // the longest a text was neither painted nor replaced
};

// Steps at the given times; the fallback fires when its deadline passes before the next one.
Played Play(const std::vector<Throttle::Ns>& steps) {
  Throttle pace(kPeriod);
  Played out;
  auto fire = [&](Throttle::Ns until) {
    if (const auto deadline = pace.Deadline(); deadline && *deadline <= until) {
      EXPECT_TRUE(pace.Expired(*deadline));
      out.paints.push_back(*deadline);
      return 1;
    }
    return 0;
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    out.firings += fire(steps[i]);
    if (pace.Changed(steps[i])) {
      out.paints.push_back(steps[i]);
      out.painted.push_back(i);
    }
  }
  fire(steps.back() + 10 * kPeriod); // the run stops: nothing follows, the last text is painted
  EXPECT_FALSE(pace.Deadline());
  // Each text is either replaced by the next step or painted, within a period of its coming.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Throttle::Ns next = i + 1 < steps.size() ? steps[i + 1] : steps[i] + 10 * kPeriod;
    Throttle::Ns shownBy = next;
    for (Throttle::Ns p : out.paints)
      if (p >= steps[i] && p < shownBy)
        shownBy = p;
    out.latestText = std::max(out.latestText, shownBy - steps[i]);
  }
  return out;
}

// Steps every interval, with the given extra delays before some of them (index -> delay).
std::vector<Throttle::Ns> Steps(int count, Throttle::Ns interval,
                                const std::vector<std::pair<int, Throttle::Ns>>& pauses = {}) {
  std::vector<Throttle::Ns> t;
  Throttle::Ns now = 5 * kMs;
  for (int i = 0; i < count; ++i) {
    for (const auto& [at, delay] : pauses)
      if (at == i)
        now += delay;
    t.push_back(now);
    now += interval;
  }
  return t;
}

struct Case {
  const char* name;
  std::vector<Throttle::Ns> steps;
  int firings;
};

TEST(ThrottleTest, TheFallbackFiresOnlyWhenNoStepComesWithinAPeriod) {
  // Hiccups of 11 to 19 ms once locked the old fallback in for good. A pause past a period
  // leaves a text waiting, which the fallback must paint, once; then steps go on without it.
  std::vector<std::pair<int, Throttle::Ns>> hiccups;
  for (int i = 7; i < 1000; i += 13)
    hiccups.push_back({i, (11 + i % 9) * kMs});
  std::vector<Throttle::Ns> jittered; // just under a period apart, late and early by turns
  for (int i = 0; i < 300; ++i)
    jittered.push_back(5 * kMs + i * 32 * kMs + (i % 2 ? 400'000 : -400'000));
  const Case cases[] = {
      {"10 ms", Steps(1000, 10 * kMs), 0},
      {"10 ms with hiccups of 11-19 ms", Steps(1000, 10 * kMs, hiccups), 0},
      {"10 ms with pauses of 50 and 100 ms",
       Steps(1000, 10 * kMs, {{99, 50 * kMs}, {499, 100 * kMs}}), 2},
      {"32 ms, jittered by 0.4 ms", jittered, 0},
      {"55 ms", Steps(200, 55 * kMs), 0},
      {"100 ms with a pause", Steps(100, 100 * kMs, {{50, 30 * kMs}}), 0},
      {"one step", Steps(1, 10 * kMs), 0},
      {"a burst of three", Steps(3, 1 * kMs), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played played = Play(c.steps);
    EXPECT_EQ(played.firings, c.firings);
    for (std::size_t i = 30; i < played.paints.size(); ++i)
      EXPECT_GE(played.paints[i] - played.paints[i - 30], kSecond) << "31 paints within a second";
    EXPECT_LE(played.latestText, kPeriod);
  }
}

TEST(ThrottleTest, AStepCycleIsShownInEachOfItsPhases) {
  // Full steps at 10 ms repeat every 4 steps; a display painted every 4th step would stand
  // still while the motor turns. Half steps repeat every 8.
  for (const Throttle::Ns interval : {10 * kMs, 11 * kMs, 17 * kMs}) {
    for (const std::size_t cycle : {4u, 8u}) {
      SCOPED_TRACE(::testing::Message() << interval / kMs << " ms, cycle " << cycle);
      std::vector<bool> shown(cycle);
      for (std::size_t step : Play(Steps(400, interval)).painted)
        shown[step % cycle] = true;
      for (std::size_t phase = 0; phase < cycle; ++phase)
        EXPECT_TRUE(shown[phase]) << "phase " << phase;
    }
  }
}

TEST(ThrottleTest, TheFirstChangeAfterAQuietPeriodIsPaintedAtOnce) {
  Throttle pace(kPeriod);
  EXPECT_TRUE(pace.Changed(0));
  EXPECT_FALSE(pace.Changed(10 * kMs));
  EXPECT_EQ(pace.Deadline(), 10 * kMs + kPeriod);
  EXPECT_TRUE(pace.Changed(kPeriod)); // a period after the last paint: at once, and nothing waits
  EXPECT_FALSE(pace.Deadline());
  EXPECT_FALSE(pace.Expired(2 * kPeriod));
  EXPECT_TRUE(pace.Changed(10 * kPeriod)); // after a quiet while, at once again
  EXPECT_FALSE(pace.Changed(10 * kPeriod + kMs));
}

} // namespace
} // namespace framework
