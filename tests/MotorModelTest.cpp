#include "drive/MotorModel.h"
#include "drive/MotorTap.h"

#include "DriveFakes.h"

#include <gtest/gtest.h>

#include <thread>

#include <vector>

namespace ravelin {
namespace {

using namespace std::chrono_literals;
using testing::RecordingPort;
using Flag = MotorFlag;

struct Write {
  std::uint8_t byte;
  bool fails = false;
};

std::vector<Write> Bytes(std::initializer_list<std::uint8_t> bytes) {
  std::vector<Write> writes;
  for (auto b : bytes)
    writes.push_back({b});
  return writes;
}

// The first byte, then the row played count times over.
std::vector<Write> Turning(std::uint8_t first, std::initializer_list<std::uint8_t> row, int count) {
  std::vector<Write> writes{{first}};
  for (int i = 0; i < count; ++i)
    for (auto b : row)
      writes.push_back({b});
  return writes;
}

MotorFlags Flags(std::initializer_list<MotorFlag> flags) {
  MotorFlags all;
  for (auto f : flags)
    all.Set(f);
  return all;
}

struct ModelCase {
  const char* name;
  int stepsPerRev;
  std::vector<Write> writes;
  double steps;
  double angle;
  MotorFlags flags;
};

// clang-format off
const ModelCase kCases[] = {
    {"NothingSeenYet", 200, {}, 0, 0, Flags({Flag::PositionUnknown})},
    {"TheFirstByteSetsTheReference", 200, Bytes({9}), 0, 0, {}},
    {"NoFieldFirstLeavesItUnknown", 200, Bytes({0, 5, 10, 15}), 0, 0,
     Flags({Flag::PositionUnknown, Flag::NoHoldingTorque})},
    {"NoFieldThenAFieldSetsTheReference", 200, Bytes({0, 5, 12}), 0, 0, {}},
    // The drive's own rows, each back to its first pattern.
    {"FullForwardTwoCoils", 200, Bytes({3, 6, 12, 9, 3}), 4, 7.2, {}},
    {"FullReverseOneCoil", 200, Bytes({1, 8, 4, 2, 1}), -4, 352.8, {}},
    {"HalfForward", 200, Bytes({1, 3, 2, 6, 4, 12, 8, 9, 1}), 4, 7.2, {}},
    {"HalfReverse", 200, Bytes({1, 9, 8, 12, 4, 6, 2, 3, 1}), -4, 352.8, {}},
    {"FullForwardThenHalfReverse", 200, Bytes({3, 6, 12, 9, 1, 9, 8}), 2.5, 4.5, {}},
    {"SamePatternAgainIsNoMove", 200, Bytes({6, 6, 6}), 0, 0, {}},
    {"SameFieldFromAnotherPatternIsNoMove", 200, Bytes({2, 7}), 0, 0, {}},
    // Three coils pull as the middle one.
    {"ThreeCoilsFullStep", 200, Bytes({1, 7, 14, 13, 11}), 4, 7.2, {}},
    {"ThreeCoilsHalfStep", 200, Bytes({3, 7}), 0.5, 0.9, {}},
    {"OneCoilToANeighbourPairIsAHalfStep", 200, Bytes({8, 9}), 0.5, 0.9, {}},
    {"Jump135ForwardIsMadeAndFlagged", 200, Bytes({1, 6}), 1.5, 2.7,
     Flags({Flag::JumpedPastFullStep})},
    {"Jump135BackIsMadeAndFlagged", 200, Bytes({1, 12}), -1.5, 357.3,
     Flags({Flag::JumpedPastFullStep})},
    {"TheFlagLastsOneByte", 200, Bytes({1, 6, 4}), 2, 3.6, {}},
    {"Jump180KeepsThePosition", 200, Bytes({1, 4}), 0, 0, Flags({Flag::OppositeJump})},
    {"Jump180BetweenPairs", 200, Bytes({3, 12}), 0, 0, Flags({Flag::OppositeJump})},
    {"Jump180BetweenThreeCoils", 200, Bytes({7, 13}), 0, 0, Flags({Flag::OppositeJump})},
    {"AfterA180TheRotorMovesFromWhereItStayed", 200, Bytes({1, 4, 6}), 1.5, 2.7,
     Flags({Flag::JumpedPastFullStep})},
    {"NoFieldHoldsNothingAndKeepsThePosition", 200, Bytes({3, 6, 0}), 1, 1.8,
     Flags({Flag::NoHoldingTorque})},
    {"OppositeCoilsCancel", 200, Bytes({3, 5}), 0, 0, Flags({Flag::NoHoldingTorque})},
    {"AllFourCancel", 200, Bytes({3, 15}), 0, 0, Flags({Flag::NoHoldingTorque})},
    {"AfterNoFieldTheRotorMovesFromWhereItWas", 200, Bytes({1, 0, 10, 2}), 1, 1.8, {}},
    {"BitsFourToSevenAreNotWired", 200, Bytes({0x11, 0xF3, 0x80}), 0.5, 0.9,
     Flags({Flag::NoHoldingTorque})},
    // 201 bytes: a reference and 200 full steps.
    {"AFullTurnForwardWrapsTo0", 200, Turning(3, {6, 12, 9, 3}, 50), 200, 0, {}},
    {"AFullTurnAndAStepBack", 200, Turning(1, {8, 4, 2, 1}, 50), -200, 0, {}},
    {"OneStepBackWrapsBelow360", 200, Bytes({3, 9}), -1, 358.2, {}},
    {"OneStepPerRevAFullStepIsATurn", 1, Bytes({3, 6, 12}), 2, 0, {}},
    {"OneStepPerRevAHalfStepIsHalfATurn", 1, Bytes({1, 3}), 0.5, 180, {}},
    {"OneStepPerRevBack", 1, Bytes({1, 9}), -0.5, 180, {}},
    {"GearedOutputShaft", 2048, Bytes({3, 6, 12}), 2, 720.0 / 2048, {}},
    {"GearedOutputShaftBack", 2048, Bytes({1, 9}), -0.5, 360 - 180.0 / 2048, {}},
    {"GearedFullTurn", 2048, Turning(1, {3, 2, 6, 4, 12, 8, 9, 1}, 512), 2048, 0, {}},
    // A write that failed is no move: the rotor is still where the last byte through put it.
    {"AFailedWriteIsNoMove", 200, {{3}, {6, true}, {12}}, 0, 0, Flags({Flag::OppositeJump})},
    {"AFailedWriteThenTheSameByteGetsThrough", 200, {{3}, {6, true}, {6}}, 1, 1.8, {}},
    {"AFailedFirstWriteLeavesItUnknown", 200, {{3, true}}, 0, 0, Flags({Flag::PositionUnknown})},
    {"AFailedNoFieldKeepsTheHold", 200, {{3}, {0, true}}, 0, 0, {}},
};
// clang-format on

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class MotorModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(MotorModelTest, FollowsTheBytesThatGotThrough) {
  const ModelCase& c = GetParam();
  MotorModel model(c.stepsPerRev);
  RecordingPort port;
  MotorTap tap(port);
  for (const Write& w : c.writes) {
    port.failing = w.fails;
    (void)tap.Write(w.byte);
    tap.Drain(model);
  }
  EXPECT_EQ(port.bytes.size(), c.writes.size()); // every byte was still handed to the port
  EXPECT_DOUBLE_EQ(model.Steps(), c.steps);
  EXPECT_NEAR(model.AngleDegrees(), c.angle, 1e-9);
  EXPECT_GE(model.AngleDegrees(), 0);
  EXPECT_LT(model.AngleDegrees(), 360);
  EXPECT_DOUBLE_EQ(model.Revolutions(), c.steps / c.stepsPerRev);
  EXPECT_EQ(model.Flags(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(Sequences, MotorModelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The step thread writes while the GUI thread drains: nothing is lost while there is room, the
// order holds, and a full ring counts what it could not keep instead of waiting.
TEST(MotorTapTest, KeepsEveryByteInOrderAcrossThreadsAndCountsWhatFoundNoRoom) {
  DroppingPortWriter port;
  MotorTap tap(port);
  // Forward full steps: every byte one step on from the one before.
  constexpr std::uint8_t kRow[] = {3, 6, 12, 9};
  constexpr std::size_t kWritten = 200'000;
  std::thread writer([&] {
    for (std::size_t i = 0; i < kWritten; ++i)
      (void)tap.Write(kRow[i % 4]);
  });
  MotorModel model;
  std::size_t drained = 0;
  while (drained + tap.Lost() < kWritten)
    drained += tap.Drain(model);
  writer.join();
  EXPECT_EQ(drained + tap.Lost(), kWritten);
  if (tap.Lost() == 0) {
    EXPECT_DOUBLE_EQ(model.Steps(), static_cast<double>(kWritten - 1));
  }

  // No reader at all: the ring holds its size, and the rest is counted.
  MotorTap full(port);
  for (std::size_t i = 0; i < MotorTap::kKept + 10; ++i)
    (void)full.Write(kRow[i % 4]);
  EXPECT_EQ(full.Lost(), 10u);
  MotorModel first;
  EXPECT_EQ(full.Drain(first), MotorTap::kKept);
  EXPECT_DOUBLE_EQ(first.Steps(), static_cast<double>(MotorTap::kKept - 1));
  (void)full.Write(3);
  full.Discard();
  EXPECT_EQ(full.Drain(first), 0u);
}

TEST(MotorFieldTest, EveryPatternHasNoFieldOrAnEighthOfATurn) {
  // Index: the pattern; -1 where the coils cancel.
  const int octants[16] = {-1, 0, 2, 1, 4, -1, 3, 2, 6, 7, -1, 0, 5, 6, 4, -1};
  for (int pattern = 0; pattern < 16; ++pattern)
    EXPECT_EQ(FieldOctant(static_cast<CoilPattern>(pattern)).value_or(-1), octants[pattern])
        << "pattern " << pattern;
}

TEST(MotorSpeedTest, NetStepsOfTheLastSecond) {
  MotorModel model(200);
  const auto t0 = MotorModel::Clock::time_point{} + 100s;
  model.See(3, t0); // the reference counts no step
  for (int i = 1; i <= 4; ++i)
    model.See(FULL_STEP_TABLE[kForward][i % 4], t0 + i * 10ms);
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t0 + 500ms), 4);
  EXPECT_DOUBLE_EQ(model.Rpm(t0 + 500ms), 4 * 60.0 / 200);
  // Two back half a second later: net 2 while the first four are within the second.
  model.See(9, t0 + 540ms);
  model.See(12, t0 + 550ms);
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t0 + 1000ms), 2);
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t0 + 1045ms), -2); // the forward ones have left it
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t0 + 1550ms), 0);  // nothing moved for a second
  // Patterns that move nothing are no speed.
  model.See(3, t0 + 1600ms);
  model.See(0, t0 + 1610ms);
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t0 + 1620ms), 0);
}

// What the view warns of, counted: no torque, a jump past a full step, the opposite field; an
// unknown position before the first field is none, and Zero and Restart start the count again.
TEST(MotorModelControlsTest, CountsTheWarningsSinceZero) {
  MotorModel model;
  const auto t = MotorModel::Clock::now();
  // The first 0 has no field before it to lose; 5 (coils cancel) after 6 loses it, 3 -> 12 is
  // the opposite field, the last 0 loses the field of 9.
  for (std::uint8_t b : {0, 3, 6, 5, 3, 12, 9, 0})
    model.See(b, t);
  EXPECT_EQ(model.Warnings(), 3u);
  std::uint64_t kinds = 0;
  for (auto kind : {MotorWarning::NoHoldingTorque, MotorWarning::JumpedPastFullStep,
                    MotorWarning::OppositeJump})
    kinds += static_cast<std::uint64_t>(model.WarningCount(kind));
  EXPECT_EQ(model.Warnings(), kinds) << "every reader counts alike";
  model.Zero();
  EXPECT_EQ(model.Warnings(), 0u);
  model.See(3, t);
  model.See(0, t);
  EXPECT_EQ(model.Warnings(), 1u);
  model.Restart(); // a view that opens again sees from here; the count is since Zero
  EXPECT_EQ(model.Warnings(), 1u);
}

TEST(MotorModelControlsTest, ZeroRestartAndStepsPerRev) {
  MotorModel model(200);
  const auto t = MotorModel::Clock::now();
  for (std::uint8_t b : {3, 6, 12})
    model.See(b, t);
  model.Zero();
  EXPECT_EQ(model.Steps(), 0);
  EXPECT_EQ(model.AngleDegrees(), 0);
  model.See(9, t); // from where the rotor is: one more step
  EXPECT_EQ(model.Steps(), 1);
  EXPECT_DOUBLE_EQ(model.StepsPerSecond(t), 3); // Zero leaves the speed alone

  model.SetStepsPerRev(400); // the steps stay; the angle follows
  EXPECT_EQ(model.Steps(), 1);
  EXPECT_DOUBLE_EQ(model.AngleDegrees(), 0.9);
  model.SetStepsPerRev(0);
  EXPECT_EQ(model.StepsPerRev(), kMinStepsPerRev);
  model.SetStepsPerRev(1'000'000);
  EXPECT_EQ(model.StepsPerRev(), kMaxStepsPerRev);

  model.Restart();
  EXPECT_FALSE(model.Seen());
  EXPECT_EQ(model.Flags(), Flags({Flag::PositionUnknown}));
  model.See(12, t);
  EXPECT_EQ(model.Steps(), 0);
  EXPECT_TRUE(model.Known());
}

// What the view keeps of a run: the warnings with their bytes, counted by kind, and the
// positions for the plot.
struct Seen {
  std::uint8_t before, after;
  MotorWarning kind;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> Record(const MotorModel& model) {
  std::vector<Seen> seen;
  for (const MotorWarningSeen& w : model.LastWarnings())
    seen.push_back({w.before, w.after, w.kind});
  return seen;
}

std::vector<std::int64_t> Plotted(const MotorModel& model) {
  std::vector<std::int64_t> at;
  for (const MotorPositionSeen& p : model.Positions())
    at.push_back(p.halfSteps);
  return at;
}

struct RecordCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<Seen> warnings;
  std::vector<std::int64_t> plotted; // half steps at each point of the plot
  std::vector<bool> marked;          // which of them carry a warning
};

using W = MotorWarning;
constexpr auto kJ = W::JumpedPastFullStep;
constexpr auto kO = W::OppositeJump;
constexpr auto kN = W::NoHoldingTorque;

// A direction switch keeps the drive's index: the row forward up to phase p, then the reverse
// row from p + 1.
template <int N>
std::vector<std::uint8_t> Switched(const CoilPattern (&table)[2][N], int p) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i <= p; ++i)
    bytes.push_back(table[kForward][i]);
  for (int i = 1; i <= 2; ++i)
    bytes.push_back(table[kReverse][(p + i) % N]);
  return bytes;
}
std::vector<std::uint8_t> SwitchedFull(int p) { return Switched(FULL_STEP_TABLE, p); }
std::vector<std::uint8_t> SwitchedHalf(int p) { return Switched(HALF_STEP_TABLE, p); }

// clang-format off
const RecordCase kRecordCases[] = {
    // Full step, two coils forward to one coil back: a jump past a full step at phases 0 and 2,
    // a half step on at 1 and 3.
    {"FullSwitchAtPhase0", SwitchedFull(0), {{3, 8, kJ}}, {0, -3, -5}, {false, true, false}},
    {"FullSwitchAtPhase1", SwitchedFull(1), {}, {0, 2, 3, 1}, {false, false, false, false}},
    {"FullSwitchAtPhase2", SwitchedFull(2), {{12, 2, kJ}}, {0, 2, 4, 1, -1},
     {false, false, false, true, false}},
    {"FullSwitchAtPhase3", SwitchedFull(3), {}, {0, 2, 4, 6, 7, 5},
     {false, false, false, false, false, false}},
    // Half step: the reverse row's pattern lands 1, 3, 3 or 1 half steps away.
    {"HalfSwitchAtPhase0", SwitchedHalf(0), {}, {0, -1, -2}, {false, false, false}},
    {"HalfSwitchAtPhase1", SwitchedHalf(1), {{3, 8, kJ}}, {0, 1, -2, -3},
     {false, false, true, false}},
    {"HalfSwitchAtPhase2", SwitchedHalf(2), {{2, 12, kJ}}, {0, 1, 2, 5, 4},
     {false, false, false, true, false}},
    {"HalfSwitchAtPhase3", SwitchedHalf(3), {}, {0, 1, 2, 3, 4, 3},
     {false, false, false, false, false, false}},
    {"HalfSwitchAtPhase5", SwitchedHalf(5), {{12, 2, kJ}}, {0, 1, 2, 3, 4, 5, 2, 1},
     {false, false, false, false, false, false, true, false}},
    {"HalfSwitchAtPhase6", SwitchedHalf(6), {{8, 3, kJ}},
     {0, 1, 2, 3, 4, 5, 6, 9, 8}, {false, false, false, false, false, false, false, true, false}},
    // Run starts the row at its first entry again: from 12 back to 3 is half a turn of field,
    // and the rotor, left where 12 held it, takes 6 as a step back.
    {"RunRestartFromPhase2", {3, 6, 12, 3, 6}, {{12, 3, kO}}, {0, 2, 4, 4, 2},
     {false, false, false, true, false}},
    {"RunRestartFromPhase1IsAStepBack", {3, 6, 3}, {}, {0, 2, 0}, {false, false, false}},
    {"OppositePairs", {1, 4, 3, 12, 2, 8, 6, 9}, {{1, 4, kO}, {3, 12, kO}, {2, 8, kO}, {6, 9, kO}},
     // 4 to 3 is a half step back from where 1 left it; each pair's second byte keeps it.
     {0, 0, 1, 1, 2, 2, 3, 3}, {false, true, false, true, false, true, false, true}},
    // Only the first pattern with no field after one with a field is a warning.
    {"NoFieldOnce", {3, 0, 0, 5, 3, 10, 6}, {{3, 0, kN}, {3, 10, kN}}, {0, 0, 0, 2},
     {false, true, true, false}},
    {"NoFieldFirstIsNoWarning", {0, 15, 3}, {}, {0}, {false}},
};
// clang-format on

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class MotorRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(MotorRecordTest, KeepsTheWarningsAndThePositions) {
  const RecordCase& c = GetParam();
  MotorModel model(200);
  const auto t0 = MotorModel::Clock::time_point{} + 100s;
  for (std::size_t i = 0; i < c.bytes.size(); ++i)
    model.See(c.bytes[i], t0 + i * 10ms);
  EXPECT_EQ(Record(model), c.warnings);
  EXPECT_EQ(model.WarningSerial(), c.warnings.size());
  for (W kind : {kJ, kO, kN})
    EXPECT_EQ(model.WarningCount(kind),
              std::count_if(c.warnings.begin(), c.warnings.end(),
                            [&](const Seen& s) { return s.kind == kind; }));
  EXPECT_EQ(Plotted(model), c.plotted);
  std::vector<bool> marked;
  for (const MotorPositionSeen& p : model.Positions())
    marked.push_back(p.warned);
  EXPECT_EQ(marked, c.marked);
  // Times count from the first byte.
  if (!model.LastWarnings().empty()) {
    EXPECT_GE(model.LastWarnings().front().at - *model.Since(), 10ms);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, MotorRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MotorRecordControlsTest, ZeroForgetRunAndAFailedWrite) {
  MotorModel model(200);
  RecordingPort port;
  MotorTap tap(port);
  const auto t0 = MotorModel::Clock::time_point{} + 100s;
  model.See(1, t0);
  model.See(4, t0 + 1s);
  model.See(6, t0 + 2s); // 135 degrees from where 1 left it
  EXPECT_EQ(model.WarningCount(kO), 1);
  EXPECT_EQ(model.WarningCount(kJ), 1);
  EXPECT_EQ(model.LastWarnings().back().at - *model.Since(), 2s);

  // Run: the times count from it; the counts stay.
  model.RunStarted(t0 + 3s);
  model.See(3, t0 + 4s); // a half step back
  model.See(12, t0 + 5s);
  EXPECT_EQ(model.LastWarnings().back().at - *model.Since(), 2s);
  EXPECT_EQ(model.WarningCount(kO), 2);

  // Zero: counts, list and times start again; the plot goes on where it was.
  const std::int64_t plotted = model.PlotHalfSteps();
  model.Zero(t0 + 6s);
  EXPECT_EQ(model.WarningCount(kO), 0);
  EXPECT_TRUE(model.LastWarnings().empty());
  EXPECT_EQ(model.WarningSerial(), 3u);
  EXPECT_EQ(model.PlotHalfSteps(), plotted);

  // Forget Position: the pattern stays, the next one with a field is the reference, the plot
  // line ends where the position was forgotten.
  model.ForgetPosition();
  EXPECT_TRUE(model.Seen());
  EXPECT_FALSE(model.Known());
  EXPECT_FALSE(model.Positions().back().joined);
  model.See(12, t0 + 7s); // a 180 from 3 would be a warning; as a reference it is none
  EXPECT_TRUE(model.Known());
  EXPECT_TRUE(model.LastWarnings().empty());
  EXPECT_TRUE(model.Positions().back().joined);

  // The plot keeps the last ten seconds, and the position before them that the line comes in
  // from, however long the rotor stood there.
  model.See(6, t0 + 30s);
  ASSERT_EQ(model.Positions().size(), 2u);
  EXPECT_EQ(model.Positions().front().at, t0 + 7s);
  model.See(12, t0 + 35s);
  ASSERT_EQ(model.Positions().size(), 3u);
  model.See(6, t0 + 45s);
  ASSERT_EQ(model.Positions().size(), 3u);
  EXPECT_EQ(model.Positions().front().at, t0 + 30s);

  // A failed write shows until a write gets through.
  port.failing = true;
  (void)tap.Write(12);
  EXPECT_EQ(tap.Drain(model), 1u);
  ASSERT_TRUE(model.Failure().has_value());
  EXPECT_EQ(model.Failure()->byte, 12);
  EXPECT_EQ(model.Failures(), 1);
  EXPECT_EQ(model.Pattern(), 6);
  port.failing = false;
  (void)tap.Write(6);
  EXPECT_EQ(tap.Drain(model), 1u);
  EXPECT_FALSE(model.Failure().has_value());
  EXPECT_EQ(model.Failures(), 1);
}

} // namespace
} // namespace ravelin
