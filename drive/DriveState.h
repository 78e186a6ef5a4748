// The state of the motor drive and the two step sequences it plays. Plain data: the operations
// that change it live on Drive.
#pragma once

#include <cstdint>
#include <string>

namespace ravelin {

// Bit k of a coil pattern is coil line k, wired to data line Dk of the port. Bits 4 to 7 stay 0.
using CoilPattern = std::uint8_t;

// Both equal the position of the checked radio button in its group; a save with none checked
// gives -1, so they stay plain signed integers rather than enums.
using StepMode = std::int32_t;  // 0 half step, anything else full step
using Direction = std::int32_t; // 0 forward, 1 reverse

inline constexpr StepMode kHalfStep = 0;
inline constexpr StepMode kFullStep = 1;
inline constexpr Direction kForward = 0;
inline constexpr Direction kReverse = 1;

inline constexpr unsigned STEP_TIMER_ID = 1;
inline constexpr std::uint16_t LPT_DATA_PORT = 0x378;

inline constexpr int kHalfStepLength = 8;
inline constexpr int kFullStepLength = 4;

// Indexed by direction, then step index.
inline constexpr CoilPattern HALF_STEP_TABLE[2][kHalfStepLength] = {
    {1, 3, 2, 6, 4, 12, 8, 9},
    {1, 9, 8, 12, 4, 6, 2, 3},
};
// The reverse row energises one coil at a time, the forward row two: not mirror images.
inline constexpr CoilPattern FULL_STEP_TABLE[2][kFullStepLength] = {
    {3, 6, 12, 9},
    {1, 8, 4, 2},
};

struct DriveState {
  CoilPattern portByte = 0;
  bool running = false;
  std::int32_t stepIndex = 0;
  std::int32_t intervalMs = 55;
  std::string bitDisplay = "0 0 0 0";
  StepMode stepMode = kFullStep;
  Direction direction = kForward;
};

} // namespace ravelin
