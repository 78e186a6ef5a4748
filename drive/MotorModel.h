// The motor model: what the coil patterns that reached the port do to the rotor of a four-coil
// stepper, computed from those bytes alone. It reads nothing from the port or the motor and
// keeps no clock of its own: each byte comes with the time it was written.
#pragma once

#include "drive/DriveState.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace ravelin {

inline constexpr int kDefaultStepsPerRev = 200;
inline constexpr int kMinStepsPerRev = 1;
inline constexpr int kMaxStepsPerRev = 100000;
inline constexpr int kCoilLines = 4;

// Coil line k is data line Dk, which is pin k + 2 of the port's 25-pin connector.
constexpr int ConnectorPin(int coilLine) { return coilLine + 2; }

// The field of a pattern: the sum of its energised coils' directions, coil line k at k x 90
// electrical degrees. In eighths of a turn (45 degrees) from 0 to 7; none when the coils cancel.
std::optional<int> FieldOctant(CoilPattern pattern);

// What a rotor cannot do, as data; the view words it.
enum class MotorFlag : std::uint8_t {
  PositionUnknown = 1u << 0,    // no pattern with a field has reached the port yet
  NoHoldingTorque = 1u << 1,    // the pattern's coils cancel: nothing holds the rotor
  JumpedPastFullStep = 1u << 2, // moved 135 electrical degrees at once
  OppositeJump = 1u << 3,       // a field 180 degrees away: no short way, the position is kept
};

class MotorFlags {
public:
  bool Has(MotorFlag flag) const { return bits_ & static_cast<std::uint8_t>(flag); }
  bool None() const { return bits_ == 0; }
  MotorFlags& Set(MotorFlag flag) {
    bits_ |= static_cast<std::uint8_t>(flag);
    return *this;
  }
  friend bool operator==(MotorFlags, MotorFlags) = default;

private:
  std::uint8_t bits_ = 0;
};

// A move a real rotor may not follow, as it happened: kept so that one that lasted a byte can
// still be read.
enum class MotorWarning : std::uint8_t { NoHoldingTorque, JumpedPastFullStep, OppositeJump };
inline constexpr int kMotorWarnings = 3;

struct MotorWarningSeen {
  std::chrono::steady_clock::time_point at;
  std::uint8_t before; // the pattern the rotor was held by (0 when none had reached the port)
  std::uint8_t after;
  MotorWarning kind;
};

// The rotor's position at a byte, for a plot of the run.
struct MotorPositionSeen {
  std::chrono::steady_clock::time_point at;
  std::int64_t halfSteps; // counted from the first reference ever: Zero does not move it
  bool joined;            // false: the position was forgotten after it: the line ends here
  bool warned;            // a warning came with this byte
};

// A write that did not reach the port: no move.
struct MotorWriteFailure {
  std::chrono::steady_clock::time_point at;
  std::uint8_t byte;
  int error; // errno
};

class MotorModel {
public:
  using Clock = std::chrono::steady_clock;

  explicit MotorModel(int stepsPerRev = kDefaultStepsPerRev) { SetStepsPerRev(stepsPerRev); }

  // A byte reached the port at that time (or would have, with no port). Bits 4 to 7 are not
  // wired to a coil.
  void See(std::uint8_t byte, Clock::time_point at);
  // A byte did not reach the port: nothing moved.
  void Failed(std::uint8_t byte, Clock::time_point at, int error);
  // The rotor's position is forgotten: the next pattern with a field sets it again.
  void Restart();
  // As Restart, but the pattern the port holds and the counts stay: the next pattern with a
  // field is the reference again.
  void ForgetPosition();
  // Steps, angle and revolutions count from here, and the warnings' counts and times; the rotor
  // stays where it is.
  void Zero(Clock::time_point at = Clock::now());
  // Automatic stepping started: the warnings' times count from here.
  void RunStarted(Clock::time_point at) { since_ = at; }
  // Clamped to 1..100000; the position in steps is kept.
  void SetStepsPerRev(int stepsPerRev);

  int StepsPerRev() const { return stepsPerRev_; }
  bool Seen() const { return pattern_.has_value(); }
  CoilPattern Pattern() const { return pattern_.value_or(0); }
  bool Known() const { return rotorOctant_.has_value(); }
  // Net full steps since the reference or Zero; a half step counts 0.5.
  double Steps() const { return static_cast<double>(halfSteps_) / 2; }
  std::int64_t HalfSteps() const { return halfSteps_; }
  // The shaft's angle in degrees, in [0, 360).
  double AngleDegrees() const;
  double Revolutions() const { return Steps() / stepsPerRev_; }
  // Net full steps in the second up to now, per second; negative in reverse.
  double StepsPerSecond(Clock::time_point now) const;
  double Rpm(Clock::time_point now) const { return StepsPerSecond(now) * 60 / stepsPerRev_; }
  // What the last byte did that a real rotor may not follow.
  MotorFlags Flags() const;
  // Warnings since Zero, of every kind: the sum of WarningCount, so that every reader counts
  // alike. An unknown position is no warning.
  std::uint64_t Warnings() const {
    std::uint64_t sum = 0;
    for (auto count : counts_)
      sum += static_cast<std::uint64_t>(count);
    return sum;
  }

  // Warnings of each kind since Zero (or since the model was made).
  std::int64_t WarningCount(MotorWarning kind) const {
    return counts_[static_cast<std::size_t>(kind)];
  }
  // Every warning ever seen, counted: a view tells a new one from this.
  std::uint64_t WarningSerial() const { return serial_; }
  // The last warnings, oldest first; at most kWarningsKept.
  static constexpr std::size_t kWarningsKept = 100;
  const std::deque<MotorWarningSeen>& LastWarnings() const { return lastWarnings_; }
  // When the warnings' times count from: the last Zero or Run, else the first byte seen.
  std::optional<Clock::time_point> Since() const { return since_; }
  // The positions of the last kPlotSpan and the one before it, oldest first, one a byte that
  // moved, warned or lost the position; at most kPositionsKept.
  static constexpr auto kPlotSpan = std::chrono::seconds(10);
  static constexpr std::size_t kPositionsKept = 8192;
  const std::deque<MotorPositionSeen>& Positions() const { return positions_; }
  std::int64_t PlotHalfSteps() const { return plotHalfSteps_; }
  // The last write that failed, if it was the last write.
  const std::optional<MotorWriteFailure>& Failure() const { return failure_; }
  std::int64_t Failures() const { return failures_; }
  // The field the last pattern makes, in eighths of a turn; none without a field.
  std::optional<int> Field() const { return pattern_ ? FieldOctant(*pattern_) : std::nullopt; }

private:
  struct Move {
    Clock::time_point at;
    int halfSteps;
  };
  void Forget(Clock::time_point now);
  void Warn(MotorWarning kind, std::uint8_t before, std::uint8_t after, Clock::time_point at);
  void Plot(Clock::time_point at, bool warned);

  int stepsPerRev_ = kDefaultStepsPerRev;
  std::optional<CoilPattern> pattern_;
  std::optional<int> rotorOctant_; // the field the rotor last followed
  std::int64_t halfSteps_ = 0;
  MotorFlags moveFlags_; // of the last byte's move
  // Only the last second is kept, and at most this many moves of it: a hot loop's second
  // would hold millions.
  static constexpr std::size_t kMovesKept = 4096;
  std::deque<Move> recent_;

  std::array<std::int64_t, kMotorWarnings> counts_{};
  std::uint64_t serial_ = 0;
  std::deque<MotorWarningSeen> lastWarnings_;
  std::optional<Clock::time_point> since_;
  std::int64_t plotHalfSteps_ = 0;
  std::deque<MotorPositionSeen> positions_;
  std::optional<MotorWriteFailure> failure_;
  std::int64_t failures_ = 0;
};

} // namespace ravelin
