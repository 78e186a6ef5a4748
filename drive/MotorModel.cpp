#include "drive/MotorModel.h"

#include <algorithm>

namespace ravelin {
namespace {

constexpr auto kSpeedWindow = std::chrono::seconds(1);

// Coil line k's direction in units of cos and sin of k x 90 degrees.
constexpr int kCoilX[kCoilLines] = {1, 0, -1, 0};
constexpr int kCoilY[kCoilLines] = {0, 1, 0, -1};

} // namespace

std::optional<int> FieldOctant(CoilPattern pattern) {
  int x = 0;
  int y = 0;
  for (int line = 0; line < kCoilLines; ++line) {
    if (pattern & (1u << line)) {
      x += kCoilX[line];
      y += kCoilY[line];
    }
  }
  if (x == 0 && y == 0)
    return std::nullopt;
  // x and y are each -1, 0 or 1 here: eight directions.
  constexpr int kOctantOf[3][3] = {{5, 4, 3}, {6, -1, 2}, {7, 0, 1}}; // [x + 1][y + 1]
  return kOctantOf[x + 1][y + 1];
}

void MotorModel::See(std::uint8_t byte, Clock::time_point at) {
  const CoilPattern pattern = byte & 0x0F;
  const std::optional<CoilPattern> before = pattern_;
  pattern_ = pattern;
  failure_.reset();
  moveFlags_ = {};
  if (!since_)
    since_ = at;
  const std::optional<int> field = FieldOctant(pattern);
  if (!field) {
    // Nothing pulls the rotor: it stays. Only the first such byte after a field is a warning.
    if (before && FieldOctant(*before)) {
      Warn(MotorWarning::NoHoldingTorque, *before, pattern, at);
      Plot(at, true);
    }
    return;
  }
  if (!rotorOctant_) {
    rotorOctant_ = field; // the reference: no step counted
    Plot(at, false);
    return;
  }
  // The short way, in half steps: -3..4, where 4 has no short way.
  int move = (*field - *rotorOctant_ + 8) % 8;
  if (move > 4)
    move -= 8;
  const std::uint8_t from = before.value_or(0);
  if (move == 4) {
    moveFlags_.Set(MotorFlag::OppositeJump);
    Warn(MotorWarning::OppositeJump, from, pattern, at);
    Plot(at, true);
    return;
  }
  const bool jumped = move == 3 || move == -3;
  if (jumped) {
    moveFlags_.Set(MotorFlag::JumpedPastFullStep);
    Warn(MotorWarning::JumpedPastFullStep, from, pattern, at);
  }
  rotorOctant_ = field;
  if (move == 0)
    return;
  halfSteps_ += move;
  plotHalfSteps_ += move;
  Plot(at, jumped);
  Forget(at);
  if (recent_.size() == kMovesKept)
    recent_.pop_front();
  recent_.push_back({at, move});
}

void MotorModel::Failed(std::uint8_t byte, Clock::time_point at, int error) {
  failure_ = MotorWriteFailure{at, byte, error};
  ++failures_;
}

void MotorModel::Warn(MotorWarning kind, std::uint8_t before, std::uint8_t after,
                      Clock::time_point at) {
  ++counts_[static_cast<std::size_t>(kind)];
  ++serial_;
  if (lastWarnings_.size() == kWarningsKept)
    lastWarnings_.pop_front();
  lastWarnings_.push_back({at, before, after, kind});
}

void MotorModel::Plot(Clock::time_point at, bool warned) {
  // The newest position from before the span stays: the line comes in at its height, however
  // long the rotor stood there.
  while (!positions_.empty() && (positions_.size() >= kPositionsKept ||
                                 (positions_.size() >= 2 && at - positions_[1].at > kPlotSpan)))
    positions_.pop_front();
  positions_.push_back({at, plotHalfSteps_, true, warned});
}

void MotorModel::Restart() {
  pattern_.reset();
  ForgetPosition();
  recent_.clear();
  halfSteps_ = 0;
}

void MotorModel::ForgetPosition() {
  rotorOctant_.reset();
  // A gap in the plot: the next reference is not joined to what came before.
  if (!positions_.empty())
    positions_.back().joined = false;
  moveFlags_ = {};
}

void MotorModel::Zero(Clock::time_point at) {
  halfSteps_ = 0;
  counts_ = {};
  lastWarnings_.clear();
  since_ = at;
}

void MotorModel::SetStepsPerRev(int stepsPerRev) {
  stepsPerRev_ = std::clamp(stepsPerRev, kMinStepsPerRev, kMaxStepsPerRev);
}

double MotorModel::AngleDegrees() const {
  // In whole half steps first, so that the angle wraps exactly at a full turn.
  const std::int64_t perTurn = 2 * static_cast<std::int64_t>(stepsPerRev_);
  const std::int64_t within = ((halfSteps_ % perTurn) + perTurn) % perTurn;
  return static_cast<double>(within) * 360 / static_cast<double>(perTurn);
}

void MotorModel::Forget(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front().at >= kSpeedWindow)
    recent_.pop_front();
}

double MotorModel::StepsPerSecond(Clock::time_point now) const {
  int halfSteps = 0;
  for (const Move& move : recent_)
    if (now - move.at < kSpeedWindow)
      halfSteps += move.halfSteps;
  return static_cast<double>(halfSteps) / 2;
}

MotorFlags MotorModel::Flags() const {
  MotorFlags flags = moveFlags_;
  if (!rotorOctant_)
    flags.Set(MotorFlag::PositionUnknown);
  if (pattern_ && !FieldOctant(*pattern_))
    flags.Set(MotorFlag::NoHoldingTorque);
  return flags;
}

} // namespace ravelin
