#include "drive/Drive.h"

#include <span>
#include <string>
#include <utility>

namespace ravelin {
namespace {

std::span<const CoilPattern> SequenceRow(StepMode mode, Direction direction) {
  // A direction other than 0 or 1 can only come from a save with neither radio checked; like
  // the step mode, anything but 0 takes the second row rather than reading outside the table.
  const int row = direction == kForward ? 0 : 1;
  if (mode != kHalfStep)
    return FULL_STEP_TABLE[row];
  return HALF_STEP_TABLE[row];
}

std::string FormatBits(CoilPattern pattern) {
  std::string text;
  for (int bit = 3; bit >= 0; --bit) {
    text += (pattern >> bit) & 1 ? '1' : '0';
    if (bit > 0)
      text += ' ';
  }
  return text;
}

} // namespace

void Drive::WriteOutputs() {
  state_.bitDisplay = FormatBits(state_.portByte);
  host_.LoadPanel();
  if (auto error = port_->Write(state_.portByte)) {
    if (!writeFailureShown_ && !telling_) {
      writeFailureShown_ = true;
      heldWriteError_ = error->error;
    }
  } else {
    lastWritten_ = state_.portByte;
    // Under an open box a write that gets through proves nothing the operator has seen.
    if (!telling_)
      writeFailureShown_ = false;
  }
  // A port that fails on and off would raise a box at a step soon after the last one closed,
  // again and again, and the operator could never reach Stop Motor: while running, a failure
  // waits until the last box has been closed for a while, and is told at the first step after.
  if (!state_.running || host_.Now() >= quietUntil_)
    TellHeldFailure();
}

void Drive::TellHeldFailure() {
  if (!heldWriteError_ || telling_)
    return;
  const int error = *std::exchange(heldWriteError_, std::nullopt);
  Tell(PortWriteFailed{error});
  quietUntil_ = host_.Now() + kWriteFailureHoldOff;
}

void Drive::Tell(const DriveNotice& notice) {
  // The box is modal and steps go on under it: one that a step raises while another is open
  // would open inside it, and a port that fails every other write would stack them without end.
  if (telling_)
    return;
  telling_ = true;
  host_.Tell(notice);
  telling_ = false;
}

void Drive::AdvanceStep() {
  const auto row = SequenceRow(state_.stepMode, state_.direction);
  const auto length = static_cast<std::int32_t>(row.size());
  // The index is shared by both modes: after half step it can lie past the shorter full-step
  // row, and such a step starts the row again.
  if (state_.stepIndex < 0 || state_.stepIndex >= length)
    state_.stepIndex = 0;
  state_.portByte = row[static_cast<std::size_t>(state_.stepIndex)];
  if (++state_.stepIndex >= length)
    state_.stepIndex = 0;
  WriteOutputs();
}

void Drive::ToggleBit(int bit) {
  if (state_.running || bit < 0 || bit > 3)
    return;
  state_.portByte ^= static_cast<CoilPattern>(1u << bit);
  WriteOutputs();
}

void Drive::ResetOutputs() {
  if (state_.running)
    return;
  state_.portByte = 0;
  WriteOutputs();
  state_.stepIndex = 0;
}

void Drive::StartRun() {
  EndMove();
  (void)Start();
}

bool Drive::Start() {
  if (!host_.SavePanel())
    return false;
  state_.stepIndex = 0;
  if (state_.running)
    host_.KillStepTimer(STEP_TIMER_ID);
  if (!host_.StartStepTimer(STEP_TIMER_ID, state_.intervalMs)) {
    Tell(TimerRefused{});
    return false;
  }
  state_.running = true;
  return true;
}

void Drive::StopRun() {
  (void)host_.SavePanel();
  if (state_.running)
    host_.KillStepTimer(STEP_TIMER_ID);
  state_.running = false;
  EndMove(); // told once stopped
  // A failure the hold-off kept back would wait for the next write, which may never come.
  TellHeldFailure();
}

void Drive::TimerStep() {
  AdvanceStep();
  if (moving_) {
    ++moveDone_;
    if (--moveLeft_ == 0)
      StopRun(); // tells the end through EndMove, with every step made
  }
}

bool Drive::StartMove(std::int64_t steps) {
  EndMove();
  if (steps <= 0 || !Start())
    return false;
  moving_ = true;
  moveLeft_ = steps;
  moveDone_ = 0;
  return true;
}

void Drive::EndMove() {
  if (!std::exchange(moving_, false))
    return;
  moveLeft_ = 0;
  host_.MoveEnded(std::exchange(moveDone_, 0));
}

} // namespace ravelin
