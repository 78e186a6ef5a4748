// The motor model: what the coil patterns that reached the port do to the rotor of a four-coil
// stepper, computed from those bytes alone. It reads nothing from the port or the motor and
// keeps no clock of its own: each byte comes with the time it was written.
#pragma once

#include "drive/DriveState.h"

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

class MotorModel {
public:
  using Clock = std::chrono::steady_clock;

  explicit MotorModel(int stepsPerRev = kDefaultStepsPerRev) { SetStepsPerRev(stepsPerRev); }

  // A byte reached the port at that time (or would have, with no port). Bits 4 to 7 are not
  // wired to a coil.
  void See(std::uint8_t byte, Clock::time_point at);
  // The rotor's position is forgotten: the next pattern with a field sets it again.
  void Restart();
  // Steps, angle and revolutions count from here; the rotor stays where it is.
  void Zero();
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
  // Bytes since Zero (or Restart) that a real rotor may not have followed: no holding torque,
  // a jump past a full step, or the opposite field. An unknown position is no warning.
  std::uint64_t Warnings() const { return warnings_; }

private:
  struct Move {
    Clock::time_point at;
    int halfSteps;
  };
  void Forget(Clock::time_point now);

  int stepsPerRev_ = kDefaultStepsPerRev;
  std::optional<CoilPattern> pattern_;
  std::optional<int> rotorOctant_; // the field the rotor last followed
  std::int64_t halfSteps_ = 0;
  MotorFlags moveFlags_;           // of the last byte's move
  std::uint64_t warnings_ = 0;
  // Only the last second is kept, and at most this many moves of it: a hot loop's second
  // would hold millions.
  static constexpr std::size_t kMovesKept = 4096;
  std::deque<Move> recent_;
};

} // namespace ravelin
