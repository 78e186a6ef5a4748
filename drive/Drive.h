// The drive: the six operations that change the coil pattern or start and stop automatic
// stepping. It owns the DriveState; the panel, the step timer and message boxes are reached
// through DriveHost, the port through PortWriter. It never touches a window itself.
#pragma once

#include "drive/DriveState.h"
#include "drive/PortWriter.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

namespace ravelin {

// What the drive has to tell the operator, as data; the host words it and shows it in a box.
struct TimerRefused {};        // Run Motor could not start the step timer
struct PortWriteFailed {       // a pattern did not reach the port
  int error = 0;               // errno of the write
};
using DriveNotice = std::variant<TimerRefused, PortWriteFailed>;

class DriveHost {
public:
  virtual ~DriveHost() = default;
  virtual void LoadPanel() = 0;          // DriveState fields into the controls
  [[nodiscard]] virtual bool SavePanel() = 0; // controls into the fields, validated
  // False when the timer could not be created.
  [[nodiscard]] virtual bool StartStepTimer(unsigned timerId, int periodMs) = 0;
  virtual void KillStepTimer(unsigned timerId) = 0;
  // A modal box owned by the panel, with one OK button.
  virtual void Tell(const DriveNotice& notice) = 0;
  virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }
  // A Move has ended, after its last step or early, with that many of its timer steps made.
  virtual void MoveEnded(std::int64_t stepsDone) { (void)stepsDone; }
};

class Drive {
public:
  Drive(DriveHost& host, PortWriter& port) : host_(host), port_(&port) {}

  // Where the bytes go from now on: the motor view puts a tap between the drive and the port
  // while it is open and takes it away when it closes, so that a closed view costs nothing.
  void SetPort(PortWriter& port) { port_ = &port; }

  // The last byte that got through to the port (or would have, with none): what it holds.
  std::optional<std::uint8_t> LastWritten() const { return lastWritten_; }

  DriveState& State() { return state_; }
  const DriveState& State() const { return state_; }

  void WriteOutputs();
  void AdvanceStep();
  void ToggleBit(int bit);
  void ResetOutputs();
  void StartRun();
  // Stops stepping; a failure the hold-off kept back is told now.
  void StopRun();
  // Tells a failure that the running hold-off kept back, if there is one: the panel calls it
  // once stepping has stopped, before it closes, so that no failure goes untold.
  void TellHeldFailure();

  // The step timer's expiry: a step, and the end of a Move after its last step.
  void TimerStep();
  // StartRun for exactly steps (> 0) timer steps, then StopRun as if Stop Motor were pressed.
  // Stop Motor, a new Run or the panel's Close end it early (EndMove). False when the run did
  // not start, as StartRun refuses it.
  bool StartMove(std::int64_t steps);
  // Ends a Move in progress, if there is one, and tells the host how far it got.
  void EndMove();
  bool Moving() const { return moving_; }

private:
  void Tell(const DriveNotice& notice);
  bool Start();

  DriveHost& host_;
  PortWriter* port_;
  DriveState state_;
  std::optional<std::uint8_t> lastWritten_;
  // A failed write is told once, and again only after a write has got through with no box open.
  bool writeFailureShown_ = false;
  bool telling_ = false; // a box of the drive's is open: no other opens over it
  std::optional<int> heldWriteError_; // a failure not told yet: the last box closed too recently
  std::chrono::steady_clock::time_point quietUntil_ = std::chrono::steady_clock::time_point::min();
  bool moving_ = false;
  std::int64_t moveLeft_ = 0; // timer steps the Move has still to make
  std::int64_t moveDone_ = 0;
};

// While the motor runs, how long after a port-failure box has closed the next one waits.
inline constexpr std::chrono::seconds kWriteFailureHoldOff{5};

} // namespace ravelin
