#include "drive/Drive.h"
#include "drive/MotorTap.h"

#include "DriveFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

namespace ravelin {
namespace {

using namespace std::chrono_literals;
using testing::FakeHost;
using testing::RecordingPort;

// Long enough that no timer step comes within a test: the steps are taken by hand.
constexpr int kNoExpiryMs = 3'600'000;

class DriveTest : public ::testing::Test {
protected:
  // What each step of the drive did: the byte, the bit display, and the host's calls.
  std::vector<std::uint8_t> Steps(int count) {
    port.bytes.clear();
    for (int i = 0; i < count; ++i)
      drive.AdvanceStep();
    return port.bytes.Copy();
  }
  // The radios as a save hands them to the drive.
  void Choose(StepMode mode, Direction direction) {
    drive.Shown().stepMode = mode;
    drive.Shown().direction = direction;
    ASSERT_TRUE(drive.SavePanel());
  }
  // Running, with no expiry to come.
  void Run() {
    drive.Shown().intervalMs = kNoExpiryMs;
    drive.StartRun();
    ASSERT_TRUE(drive.State().running);
  }

  FakeHost host;
  RecordingPort port;
  Drive drive{host, port};
};

TEST_F(DriveTest, StartsFromTheDefaultsWithoutTouchingThePort) {
  const DriveState& s = drive.State();
  EXPECT_EQ(s.portByte, 0);
  EXPECT_FALSE(s.running);
  EXPECT_EQ(s.stepIndex, 0);
  EXPECT_EQ(s.intervalMs, 55);
  EXPECT_EQ(s.bitDisplay, "0 0 0 0");
  EXPECT_EQ(s.stepMode, kFullStep);
  EXPECT_EQ(s.direction, kForward);
  EXPECT_TRUE(port.bytes.empty());
  EXPECT_TRUE(host.calls.empty());
}

struct SequenceCase {
  const char* name;
  StepMode mode;
  Direction direction;
  int startIndex;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> displays;
  int endIndex;
};

// A row reads as its name where gtest lists or reports it, not as a dump of its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class SequenceTest : public DriveTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, StepsThroughTheRow) {
  const auto& c = GetParam();
  // The start index by half steps, which reach every index of either row.
  Choose(kHalfStep, kForward);
  Steps(c.startIndex);
  ASSERT_EQ(drive.State().stepIndex, c.startIndex);
  Choose(c.mode, c.direction);
  port.bytes.clear();
  std::vector<std::string> displays;
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    drive.AdvanceStep();
    displays.push_back(drive.State().bitDisplay);
  }
  EXPECT_EQ(port.bytes, c.bytes);
  if (!c.displays.empty()) {
    EXPECT_EQ(displays, c.displays);
  }
  EXPECT_EQ(drive.State().stepIndex, c.endIndex);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SequenceTest,
    ::testing::Values(
        SequenceCase{"FullForwardWrapsAfterFour", kFullStep, kForward, 0, {3, 6, 12, 9, 3},
                     {"0 0 1 1", "0 1 1 0", "1 1 0 0", "1 0 0 1", "0 0 1 1"}, 1},
        SequenceCase{"FullReverse", kFullStep, kReverse, 0, {1, 8, 4, 2, 1},
                     {"0 0 0 1", "1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1"}, 1},
        SequenceCase{"HalfForward", kHalfStep, kForward, 0, {1, 3, 2, 6, 4, 12, 8, 9, 1}, {}, 1},
        SequenceCase{"HalfReverse", kHalfStep, kReverse, 0, {1, 9, 8, 12, 4, 6, 2, 3, 1}, {}, 1},
        SequenceCase{"HalfFromIndexFive", kHalfStep, kForward, 5, {12, 8, 9, 1}, {}, 1},
        // Past the end of the full-step row, the step starts the row again.
        SequenceCase{"FullFromHalfIndexSix", kFullStep, kForward, 6, {3, 6}, {}, 2},
        SequenceCase{"FullReverseFromIndexSeven", kFullStep, kReverse, 7, {1}, {}, 1},
        // Any mode other than half step plays the full-step row.
        SequenceCase{"ModeSevenIsFullStep", 7, kForward, 0, {3, 6}, {}, 2},
        // Neither radio checked: never outside the table.
        SequenceCase{"DirectionMinusOne", kFullStep, -1, 0, {1, 8}, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DriveTest, SwitchesOfDirectionAndModeKeepTheIndex) {
  Choose(kHalfStep, kForward);
  EXPECT_EQ(Steps(3), (std::vector<std::uint8_t>{1, 3, 2}));
  EXPECT_EQ(drive.State().stepIndex, 3);
  Choose(kHalfStep, kReverse);
  EXPECT_EQ(Steps(1), (std::vector<std::uint8_t>{12})); // reverse row, position 3

  Choose(kFullStep, kForward); // index 4 is past the full-step row
  EXPECT_EQ(Steps(2), (std::vector<std::uint8_t>{3, 6}));
  Choose(kHalfStep, kForward); // index 2 is valid in the longer row
  EXPECT_EQ(Steps(1), (std::vector<std::uint8_t>{2}));

  // The fourth full step wraps the index to 0 at once, not at the next step: half step then
  // starts its row from the beginning.
  Choose(kFullStep, kForward);
  drive.ResetOutputs(); // back to index 0
  EXPECT_EQ(Steps(4), (std::vector<std::uint8_t>{3, 6, 12, 9}));
  EXPECT_EQ(drive.State().stepIndex, 0);
  Choose(kHalfStep, kForward);
  EXPECT_EQ(Steps(1), (std::vector<std::uint8_t>{1}));
}

// The write comes first, on the step thread; the panel shows it once it has gone out.
TEST_F(DriveTest, EveryOutputWritesThePortThenLoadsThePanel) {
  struct OrderedPort : PortWriter {
    explicit OrderedPort(FakeHost& h) : host(h) {}
    std::optional<PortError> Write(std::uint8_t b) override {
      host.calls.push_back("write " + std::to_string(b));
      return std::nullopt;
    }
    FakeHost& host;
  } ordered{host};
  Drive d{host, ordered};
  d.AdvanceStep();
  d.ToggleBit(3);
  d.ToggleBit(3);
  d.ResetOutputs();
  d.ResetOutputs(); // writes 0 even when the byte is already 0
  EXPECT_EQ(host.calls, (std::vector<std::string>{"write 3", "load", "write 11", "load", "write 3",
                                                  "load", "write 0", "load", "write 0", "load"}));
}

TEST_F(DriveTest, TogglesAndResetActOnlyWhileIdle) {
  drive.ToggleBit(3);
  EXPECT_EQ(drive.State().bitDisplay, "1 0 0 0");
  drive.ToggleBit(0);
  EXPECT_EQ(drive.State().bitDisplay, "1 0 0 1");
  EXPECT_EQ(port.bytes, (std::vector<std::uint8_t>{8, 9}));

  Run();
  Steps(2); // a single step is taken while running
  host.calls.clear();
  drive.ToggleBit(1);
  drive.ResetOutputs();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(port.bytes.size(), 2u);
  EXPECT_EQ(drive.State().portByte, 6);
  EXPECT_EQ(drive.State().stepIndex, 2);

  drive.StopRun();
  drive.ResetOutputs();
  EXPECT_EQ(drive.State().bitDisplay, "0 0 0 0");
  EXPECT_EQ(port.bytes.back(), 0);
  EXPECT_EQ(drive.State().stepIndex, 0);
}

TEST_F(DriveTest, StartRunSavesThenStartsTheTimerAtEntryZero) {
  Steps(3);
  port.bytes.clear();
  host.calls.clear();
  Run();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
  EXPECT_EQ(drive.State().intervalMs, kNoExpiryMs); // read at Run
  EXPECT_EQ(drive.State().stepIndex, 0);
  EXPECT_TRUE(port.bytes.empty()); // the first pattern waits for the first expiry

  Steps(2);
  host.calls.clear();
  drive.StartRun(); // a restart goes back to entry 0
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
  EXPECT_EQ(Steps(1), (std::vector<std::uint8_t>{3}));
}

TEST_F(DriveTest, StartRunWithARefusedSaveChangesNothing) {
  for (bool running : {false, true}) {
    if (running)
      Run();
    Steps(2);
    host.calls.clear();
    host.saveSucceeds = false;
    drive.StartRun();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
    EXPECT_EQ(drive.State().running, running);
    EXPECT_EQ(drive.State().stepIndex, 2);
    host.saveSucceeds = true;
  }
}

TEST(DriveTimerTest, ARefusedTimerIsToldAndLeavesTheDriveIdle) {
  FakeHost host;
  RecordingPort port;
  Drive drive(host, port, &testing::NoTimer);
  drive.StartRun();
  ASSERT_EQ(host.failures.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<TimerRefused>(host.failures[0]));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "tell"}));
  EXPECT_FALSE(drive.State().running);
  drive.ToggleBit(0); // the buttons still work
  EXPECT_EQ(port.bytes, std::vector<std::uint8_t>{1});
}

TEST_F(DriveTest, StopRunSavesStopsAndKeepsByteAndIndex) {
  Run();
  Steps(2);
  host.calls.clear();
  host.saveSucceeds = false; // a failed save does not hold up the stop
  drive.StopRun();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
  EXPECT_FALSE(drive.State().running);
  EXPECT_EQ(drive.State().portByte, 6);
  EXPECT_EQ(drive.State().stepIndex, 2);

  host.calls.clear();
  drive.StopRun(); // idle: a save and nothing to stop
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
  EXPECT_EQ(Steps(1), (std::vector<std::uint8_t>{12}));
}

// A Move is a run of exactly n timer steps that stops as Stop Motor does after the last; every
// other stop or start ends it early, and each end is told once, with the steps made.
TEST_F(DriveTest, AMoveMakesExactlyItsStepsThenStops) {
  struct Case {
    const char* name;
    int steps;
    std::function<void(Drive&)> during; // after two timer steps
    int expiries;                       // timer expiries after that
    std::vector<std::uint8_t> bytes;
    std::string ended;
  };
  const std::vector<Case> cases = {
      {"runs out", 5, {}, 10, {3, 6, 12, 9, 3}, "move ended 5"},
      {"Stop Motor", 5, [](Drive& d) { d.StopRun(); }, 0, {3, 6}, "move ended 2"},
      {"Run Motor restarts unbounded",
       5,
       [](Drive& d) { d.StartRun(); },
       6,
       {3, 6, 3, 6, 12, 9, 3, 6},
       "move ended 2"},
      {"Close", 5, [](Drive& d) { d.EndMove(); }, 0, {3, 6}, "move ended 2"},
      {"Single Step is no timer step",
       3,
       [](Drive& d) { d.AdvanceStep(); },
       5,
       {3, 6, 12, 9},
       "move ended 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    RecordingPort p;
    Drive d{h, p};
    d.Shown().intervalMs = kNoExpiryMs; // the timer steps by hand
    ASSERT_TRUE(d.StartMove(c.steps));
    EXPECT_TRUE(d.Moving());
    for (int i = 0; i < 2; ++i)
      d.TimerStep();
    if (c.during)
      c.during(d);
    for (int i = 0; i < c.expiries && d.State().running; ++i) // a stopped drive has no timer
      d.TimerStep();
    EXPECT_EQ(p.bytes, c.bytes);
    EXPECT_FALSE(d.Moving());
    EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), c.ended), 1);
    EXPECT_EQ(std::count_if(h.calls.begin(), h.calls.end(),
                            [](const std::string& call) { return call.starts_with("move"); }),
              1);
  }
}

TEST_F(DriveTest, AMoveAfterTheLastStepStopsAsStopMotorDoes) {
  drive.Shown().intervalMs = kNoExpiryMs;
  ASSERT_TRUE(drive.StartMove(1));
  host.calls.clear();
  drive.TimerStep();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"load", "save", "move ended 1"}));
  EXPECT_FALSE(drive.State().running);
}

// On the step thread, at a real interval: the last step stops the timer there, and the end is
// told by the GUI thread once it looks.
TEST(DriveMoveTest, AMoveOnTheTimerMakesExactlyItsSteps) {
  FakeHost host;
  RecordingPort port;
  Drive drive(host, port);
  drive.Shown().intervalMs = 10;
  ASSERT_TRUE(drive.StartMove(7));
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (drive.State().running && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms); // five more periods: none comes
  EXPECT_EQ(port.bytes.size(), 7u);
  EXPECT_TRUE(drive.ShowChanges());
  EXPECT_EQ(host.calls.back(), "move ended 7");
  EXPECT_FALSE(drive.Moving());
}

TEST_F(DriveTest, AMoveIsRefusedAsRunMotorIs) {
  EXPECT_FALSE(drive.StartMove(0));
  host.saveSucceeds = false;
  EXPECT_FALSE(drive.StartMove(3));
  FakeHost h;
  RecordingPort p;
  Drive noTimer(h, p, &testing::NoTimer);
  EXPECT_FALSE(noTimer.StartMove(3));
  EXPECT_FALSE(noTimer.Moving());
  EXPECT_FALSE(drive.Moving());
  EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "tell"), 1);
}

TEST_F(DriveTest, AFailedWriteIsToldOnceUntilAWriteGetsThrough) {
  port.failing = true;
  drive.AdvanceStep();
  drive.AdvanceStep();
  ASSERT_EQ(host.failures.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<PortWriteFailed>(host.failures[0]));
  EXPECT_EQ(std::get<PortWriteFailed>(host.failures[0]).error, ENODEV);

  port.failing = false;
  drive.AdvanceStep();
  port.failing = true;
  drive.AdvanceStep();
  EXPECT_EQ(host.failures.size(), 2u);
}

// Steps go on under the box: a port that fails every other write must not open a box inside it.
TEST_F(DriveTest, StepsUnderAnOpenBoxNeverOpenAnother) {
  int steps = 0;
  host.whileOpen = [&] {
    host.mostOpen = std::max(host.mostOpen, host.open);
    if (host.open > 1)
      return; // a box inside the box: seen, and not followed further down
    for (int i = 0; i < 100; ++i) {
      port.failing = (++steps % 2) == 1;
      drive.AdvanceStep();
    }
  };
  port.failing = true;
  drive.AdvanceStep();
  EXPECT_EQ(host.failures.size(), 1u);
  EXPECT_EQ(host.mostOpen, 1);
  EXPECT_EQ(port.bytes.size(), 101u); // the steps under the box did reach the port

  // Once the box is closed, the rule is the one above: told again after a write got through.
  host.whileOpen = nullptr;
  port.failing = true;
  drive.AdvanceStep();
  EXPECT_EQ(host.failures.size(), 1u); // the last write under the box failed: nothing new
  port.failing = false;
  drive.AdvanceStep();
  port.failing = true;
  drive.AdvanceStep();
  EXPECT_EQ(host.failures.size(), 2u);
}

// A port that fails on and off while running: a new box right after the last one closed would
// come back at every other step, and the operator could never reach Stop Motor.
TEST_F(DriveTest, WhileRunningABoxThatClosedHoldsOffTheNextForAWhile) {
  Run();
  port.failing = true;
  drive.AdvanceStep();
  ASSERT_EQ(host.failures.size(), 1u);

  for (int i = 0; i < 200; ++i) { // two seconds of steps at 10 ms, every other write failing
    host.Advance(10ms);
    port.failing = i % 2 == 0;
    drive.AdvanceStep();
  }
  EXPECT_EQ(host.failures.size(), 1u);
  host.Advance(kWriteFailureHoldOff);
  drive.AdvanceStep(); // gets through, and still tells the failure that waited
  EXPECT_EQ(host.failures.size(), 2u);

  // By hand, each failure after a write got through is told at once, as before.
  drive.StopRun();
  for (bool fails : {true, false, true, false}) {
    port.failing = fails;
    drive.ToggleBit(0);
  }
  EXPECT_EQ(host.failures.size(), 4u);
}

// A failure held back while running waits for a step after the hold-off: when stepping stops
// first, the stop tells it, once the timer is gone.
TEST_F(DriveTest, AFailureHeldBackWhileRunningIsToldWhenRunningStops) {
  Run();
  for (bool fails : {true, false, true}) { // told; gets through; held, a step after the box
    host.Advance(10ms);
    port.failing = fails;
    drive.AdvanceStep();
  }
  ASSERT_EQ(host.failures.size(), 1u);
  host.calls.clear();
  drive.StopRun();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "tell"}));
  ASSERT_EQ(host.failures.size(), 2u);
  EXPECT_EQ(std::get<PortWriteFailed>(host.failures[1]).error, ENODEV);
  drive.TellHeldFailure(); // told once
  drive.StopRun();
  EXPECT_EQ(host.failures.size(), 2u);
}

// The steps on the drive's own thread, at a real interval.
class StepThreadTest : public ::testing::Test {
protected:
  static bool WaitFor(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  static bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) == 1;
  }
  void RunAt(int intervalMs) {
    drive->Shown().intervalMs = intervalMs;
    drive->StartRun();
  }

  FakeHost host;
  RecordingPort port;
  std::unique_ptr<Drive> drive = std::make_unique<Drive>(host, port);
};

TEST_F(StepThreadTest, RunStepsThroughTheRowUntilStopAndNoByteComesAfter) {
  RunAt(10);
  ASSERT_TRUE(WaitFor([&] { return port.bytes.size() >= 9; }));
  drive->StopRun();
  const auto written = port.bytes.Copy();
  for (std::size_t i = 0; i < written.size(); ++i)
    EXPECT_EQ(written[i], FULL_STEP_TABLE[kForward][i % 4]) << "step " << i;
  std::this_thread::sleep_for(60ms); // six periods
  EXPECT_EQ(port.bytes.size(), written.size());
  EXPECT_TRUE(drive->ShowChanges()); // the panel shows the last of them
  EXPECT_EQ(drive->Shown().portByte, written.back());
}

TEST_F(StepThreadTest, DestroyingTheDriveEndsTheSteps) {
  RunAt(10);
  ASSERT_TRUE(WaitFor([&] { return port.bytes.size() >= 2; }));
  drive.reset();
  const auto n = port.bytes.size();
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(port.bytes.size(), n);
}

// A write that took long (as a late wake-up would) is never followed by a step less than an
// interval after it, and the missed periods are not made up in a burst.
TEST_F(StepThreadTest, AfterALateStepTheNextComesAWholeIntervalLater) {
  struct SlowPort final : PortWriter {
    std::optional<PortError> Write(std::uint8_t) override {
      const std::lock_guard lock(mutex);
      at.push_back(std::chrono::steady_clock::now());
      if (at.size() == 4)
        std::this_thread::sleep_for(35ms);
      return std::nullopt;
    }
    std::size_t Count() {
      const std::lock_guard lock(mutex);
      return at.size();
    }
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> at;
  } slow;
  Drive d(host, slow);
  d.Shown().intervalMs = 10;
  d.StartRun();
  ASSERT_TRUE(WaitFor([&] { return slow.Count() >= 10; }));
  d.StopRun();
  EXPECT_GE(d.LateSteps(), 1u);
  const std::lock_guard lock(slow.mutex);
  for (std::size_t i = 1; i < slow.at.size(); ++i)
    EXPECT_GE(slow.at[i] - slow.at[i - 1], 10ms - std::chrono::nanoseconds(kLateStepNs))
        << "step " << i;
  // The one after the slow write: a whole interval after it ended.
  EXPECT_GE(slow.at[4] - slow.at[3], 45ms);
}

TEST_F(StepThreadTest, TheGuiIsWokenForChangesOnlyWhenItListens) {
  ASSERT_TRUE(drive->Listen());
  EXPECT_FALSE(Readable(drive->ChangesFd(), 0));
  RunAt(10);
  ASSERT_TRUE(Readable(drive->ChangesFd(), 10000));
  EXPECT_TRUE(drive->HasChanges()); // and the wake-up is taken
  EXPECT_FALSE(drive->Listen());    // something waits: shown first
  EXPECT_TRUE(drive->ShowChanges());
  EXPECT_EQ(host.calls.back(), "load");

  // Not listening: the steps go on and nothing wakes the GUI thread.
  const auto n = port.bytes.size();
  ASSERT_TRUE(WaitFor([&] { return port.bytes.size() >= n + 3; }));
  EXPECT_FALSE(Readable(drive->ChangesFd(), 0));
  EXPECT_TRUE(drive->HasChanges());
  drive->StopRun();
  EXPECT_TRUE(drive->ShowChanges());
  EXPECT_FALSE(drive->ShowChanges()); // nothing new since
  EXPECT_TRUE(drive->Listen());
}

// A failure on the step thread becomes a box on the GUI thread, once, while steps go on.
TEST_F(StepThreadTest, AFailedTimerStepIsToldByTheGuiThread) {
  port.failing = true;
  host.whileOpen = [&] {
    const auto n = port.bytes.size();
    EXPECT_TRUE(WaitFor([&] { return port.bytes.size() >= n + 3; })); // under the box
    EXPECT_TRUE(drive->ShowChanges()); // a load under the box, and no second box
  };
  RunAt(10);
  ASSERT_TRUE(WaitFor([&] { return drive->HasChanges(); }));
  EXPECT_TRUE(drive->ShowChanges());
  drive->StopRun();
  ASSERT_EQ(host.failures.size(), 1u);
  EXPECT_EQ(std::get<PortWriteFailed>(host.failures[0]).error, ENODEV);
}

// The motor view's tap: the bytes the step thread wrote, in order, to a model on another thread.
TEST_F(StepThreadTest, TheTapHandsEveryByteToTheModelInOrder) {
  MotorTap tap(port);
  drive->SetPort(tap);
  MotorModel model;
  RunAt(10);
  std::size_t seen = 0;
  ASSERT_TRUE(WaitFor([&] {
    seen += tap.Drain(model);
    return seen >= 20;
  }));
  drive->StopRun();
  seen += tap.Drain(model);
  EXPECT_EQ(seen, port.bytes.size());
  EXPECT_DOUBLE_EQ(model.Steps(), static_cast<double>(seen - 1)); // forward full steps
  EXPECT_EQ(tap.Lost(), 0u);
}

// A view opened mid-way starts from the byte the port held at the switch, then hears of every
// write after it, the failed ones as failures.
TEST_F(StepThreadTest, TheTapTakesOverAfterTheHeldByteAndCarriesTheFailures) {
  EXPECT_FALSE(drive->LastWritten().has_value());
  drive->ToggleBit(2); // 0100
  port.failing = true;
  drive->ToggleBit(0); // 0101, not through
  MotorTap tap(port);
  EXPECT_EQ(drive->SetPort(tap), std::optional<std::uint8_t>(0x04));
  drive->ToggleBit(1); // 0111, not through
  port.failing = false;
  drive->ToggleBit(0); // 0110
  MotorModel model;
  EXPECT_EQ(tap.Drain(model), 2u);
  EXPECT_EQ(model.Failures(), 1);
  EXPECT_FALSE(model.Failure().has_value()); // a write got through since
  EXPECT_EQ(model.Pattern(), 0x06);
  EXPECT_EQ(drive->LastWritten(), std::optional<std::uint8_t>(0x06));
}

} // namespace
} // namespace ravelin
