// The drive: the six operations that change the coil pattern or start and stop automatic
// stepping, and the step thread they run on. Every step and every port write happens on that
// thread, at absolute deadlines, whatever the GUI thread is doing; the GUI thread asks for an
// operation and is told, paced by its own wake-ups, what there is to show. The panel and message
// boxes are reached through DriveHost, always on the GUI thread; the port through PortWriter,
// always on the step thread. It never touches a window itself.
#pragma once

#include "drive/DriveState.h"
#include "drive/PortWriter.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <optional>
#include <thread>
#include <variant>

namespace ravelin {

// What the drive has to tell the operator, as data; the host words it and shows it in a box.
struct TimerRefused {};  // Run Motor could not start the step timer
struct PortWriteFailed { // a pattern did not reach the port
  int error = 0;         // errno of the write
};
using DriveFailure = std::variant<TimerRefused, PortWriteFailed>;

// All of these are called on the GUI thread, and only by the drive's GUI-side operations.
class DriveHost {
public:
  virtual ~DriveHost() = default;
  virtual void LoadPanel() = 0;               // Drive::Shown() into the controls
  [[nodiscard]] virtual bool SavePanel() = 0; // the controls into Drive::Shown(), validated
  // A modal box owned by the panel, with one OK button.
  virtual void ShowFailure(const DriveFailure& failure) = 0;
  // Also read on the step thread, under the drive's lock.
  virtual std::chrono::steady_clock::time_point Now() const {
    return std::chrono::steady_clock::now();
  }
  // A Move has ended, after its last step or early, with that many of its timer steps made.
  virtual void MoveEnded(std::int64_t stepsDone) { (void)stepsDone; }
};

// Whether the step thread runs at real-time priority, and how it got it.
enum class StepPriority { Normal, RealtimeByLimit, RealtimeByRtkit };

// The mutex around the drive's state. It lends the step thread's priority to the GUI thread
// while that holds it, so that a real-time step never waits behind a GUI thread that a busy
// machine has preempted.
class PriorityInheritingMutex {
public:
  PriorityInheritingMutex();
  ~PriorityInheritingMutex();
  PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
  PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;
  void lock();
  void unlock();

private:
  pthread_mutex_t mutex_;
};

class Drive {
public:
  // The descriptor of a new CLOCK_MONOTONIC timerfd, or -1; tests refuse one this way.
  using OpenTimer = int (*)();
  static int OpenTimerFd();

  // Starts the step thread. Without one (the system gave none), the operations run on the
  // calling thread and Run Motor is refused as with no timer.
  Drive(DriveHost& host, PortWriter& port, OpenTimer openTimer = &OpenTimerFd);
  // Ends the steps and the thread; no byte is written after.
  ~Drive();
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;

  // Where the bytes go from the next write on: the motor view puts a tap between the drive and
  // the port while it is open and takes it away when it closes, so that a closed view costs
  // nothing. Written on the step thread, so port must be safe to write from there. Returns
  // LastWritten at the switch: every byte after it goes to the new port.
  std::optional<std::uint8_t> SetPort(PortWriter& port);
  // The last byte that got through to the port (or would have, with none): what it holds.
  std::optional<std::uint8_t> LastWritten() const;

  // The panel's copy of the state, on the GUI thread: what the controls load and save. The
  // controls own intervalMs, stepMode and direction (a save hands them to the drive); the drive
  // owns the rest (a load takes them from the drive).
  DriveState& Shown() { return shown_; }
  // The drive's state as it is now, from any thread.
  DriveState State() const;

  // The operations, from the GUI thread. Those that write return once the byte is written, and
  // the panel shows the result before they return.
  void AdvanceStep();
  void ToggleBit(int bit);
  void ResetOutputs();
  void StartRun();
  // Stops stepping; a failure the hold-off kept back is told now.
  void StopRun();
  // Tells a failure that the running hold-off kept back, if there is one: the panel calls it
  // once stepping has stopped, before it closes, so that no failure goes untold.
  void TellHeldFailure();
  // A save of the controls, handed to the drive; false when a field was refused.
  bool SavePanel();
  // Stops the step timer, and the steps with it, with the running flag left as it is: the
  // panel is closing, or its save refused a close.
  void HaltSteps();

  // A step as the step timer makes it, by hand: it counts toward a Move.
  void TimerStep();
  // StartRun for exactly steps (> 0) timer steps, then StopRun as if Stop Motor were pressed:
  // the last step stops the timer on the step thread, and the GUI thread saves and tells the
  // end at its next look. Stop Motor, a new Run or the panel's Close end it early (EndMove).
  // False when the run did not start, as StartRun refuses it.
  bool StartMove(std::int64_t steps);
  // Ends a Move in progress (or one that ended and was not told yet), and tells the host how
  // far it got.
  void EndMove();
  bool Moving() const;

  // Readable (an eventfd) when the drive has something to show and the GUI thread asked to be
  // woken for it with Listen. The GUI thread watches it.
  int ChangesFd() const { return changesFd_; }
  // Whether a write since the last ShowChanges waits to be shown.
  bool HasChanges() const;
  // The GUI thread shows what the drive did: the panel loaded with the latest state, then a
  // failure that waits. False when nothing had changed.
  bool ShowChanges();
  // The GUI thread wants to hear of the next change through ChangesFd. False, and nothing
  // asked, when a change already waits: show it first.
  bool Listen();

  // The step thread's kernel thread id (0 without one), for a priority asked for elsewhere.
  int StepThreadId() const;
  StepPriority Priority() const;
  // RealtimeKit made the step thread real-time.
  void GrantedByRtkit();
  // The steps that came later than their deadline by more than the tolerance, and so re-phased
  // the timer.
  std::uint64_t LateSteps() const;

private:
  enum class Op { None, Step, TimerStep, Toggle, Reset, Start, Stop, Halt, Quit };
  struct Command {
    Op op = Op::None;
    std::int64_t value = 0; // the bit, or the steps of a Move (0: no end)
    bool done = false;
    bool result = false;
  };
  using Lock = std::unique_lock<PriorityInheritingMutex>;

  // Runs on the step thread, or inline with no thread; the lock is held.
  bool Execute(Command& command);
  void StepLoop();
  void AdvanceStepLocked();
  void WriteOutputsLocked();
  bool StartTimerLocked(int intervalMs);
  void StopTimerLocked();
  void StepDue();
  void WakeGuiLocked();
  // Hands the command to the step thread and waits until it has run.
  bool Run(Op op, std::int64_t value = 0);
  // A timer step toward a Move; the last one stops the run.
  void CountMoveStepLocked();
  bool StartRunning(std::int64_t moveSteps);
  bool MoveEndWaits() const;
  void ShowOneFailure(const DriveFailure& failure);

  DriveHost& host_;
  OpenTimer openTimer_;
  DriveState shown_; // GUI thread only

  mutable PriorityInheritingMutex mutex_;
  std::condition_variable_any done_;
  // Under mutex_:
  PortWriter* port_;
  DriveState state_;
  Command* command_ = nullptr;
  bool changed_ = false;                // a write not shown yet
  bool wantWake_ = false;               // the GUI thread listens on changesFd_
  std::optional<DriveFailure> failure_; // for the GUI thread to show
  std::optional<std::uint8_t> lastWritten_;
  // A failed write is told once, and again only after a write has got through with no box open.
  bool writeFailureShown_ = false;
  bool telling_ = false; // a box of the drive's is open or on its way: no other opens over it
  std::optional<int> heldWriteError_; // a failure not told yet: the last box closed too recently
  std::chrono::steady_clock::time_point quietUntil_ = std::chrono::steady_clock::time_point::min();
  bool moving_ = false;
  bool moveEnded_ = false;    // by its last step, and not told yet
  std::int64_t moveLeft_ = 0; // timer steps the Move has still to make
  std::int64_t moveDone_ = 0;
  bool timerArmed_ = false;
  std::int64_t periodNs_ = 0;
  std::int64_t deadlineNs_ = 0;
  std::uint64_t lateSteps_ = 0;
  int threadId_ = 0;
  StepPriority priority_ = StepPriority::Normal;

  int timerFd_ = -1;   // the step thread's; made at the first Run
  int commandFd_ = -1; // wakes the step thread for a command
  int changesFd_ = -1; // wakes the GUI thread
  std::thread thread_;
};

// While the motor runs, how long after a port-failure box has closed the next one waits.
inline constexpr std::chrono::seconds kWriteFailureHoldOff{5};
// A step later than its deadline by more than this starts the grid again from itself, so the
// next comes a whole interval after it: never two steps closer than the interval less this.
inline constexpr std::int64_t kLateStepNs = 500'000;
// The real-time priority the step thread asks for: above every normal thread, below the
// audio servers' and the kernel's threaded interrupts.
inline constexpr int kStepThreadPriority = 10;

} // namespace ravelin
