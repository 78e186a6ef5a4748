#include "drive/Drive.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace ravelin {
namespace {

// Like a window timer, shorter periods are raised to this.
constexpr std::int64_t kMinimumPeriodMs = 10;

std::span<const CoilPattern> SequenceRow(StepMode mode, Direction direction) {
  // A direction other than 0 or 1 can only come from a save with neither radio checked; like
  // the step mode, anything but 0 takes the second row rather than reading outside the table.
  const int row = direction == kForward ? 0 : 1;
  if (mode != kHalfStep)
    return FULL_STEP_TABLE[row];
  return HALF_STEP_TABLE[row];
}

// Into the string's own storage: "0 0 0 0" fits in it, so a step allocates nothing.
void FormatBits(CoilPattern pattern, std::string& text) {
  char bits[7];
  for (int bit = 3, at = 0; bit >= 0; --bit, at += 2) {
    bits[at] = (pattern >> bit) & 1 ? '1' : '0';
    if (bit > 0)
      bits[at + 1] = ' ';
  }
  text.assign(bits, sizeof bits);
}

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool ArmAt(int fd, std::int64_t deadlineNs) {
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
  spec.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
  return timerfd_settime(fd, TFD_TIMER_ABSTIME, &spec, nullptr) == 0;
}

void Signal(int eventFd) {
  const std::uint64_t one = 1;
  // A full counter already wakes the reader; the write never blocks.
  (void)!::write(eventFd, &one, sizeof one);
}

void Drain(int eventFd) {
  std::uint64_t count = 0;
  (void)!::read(eventFd, &count, sizeof count);
}

// SCHED_FIFO for the calling thread, as far as the rtprio limit (or root) allows; children it
// starts run as normal processes.
bool AskForRealtime() {
  rlimit limit{};
  int priority = kStepThreadPriority;
  if (getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur > 0)
    priority = std::min(priority, static_cast<int>(limit.rlim_cur));
  sched_param param{};
  param.sched_priority = priority;
  return sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
}

} // namespace

PriorityInheritingMutex::PriorityInheritingMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  pthread_mutex_init(&mutex_, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

PriorityInheritingMutex::~PriorityInheritingMutex() { pthread_mutex_destroy(&mutex_); }
void PriorityInheritingMutex::lock() { pthread_mutex_lock(&mutex_); }
void PriorityInheritingMutex::unlock() { pthread_mutex_unlock(&mutex_); }

int Drive::OpenTimerFd() { return timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC); }

Drive::Drive(DriveHost& host, PortWriter& port, OpenTimer openTimer)
    : host_(host), openTimer_(openTimer), port_(&port) {
  commandFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  changesFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (commandFd_ < 0 || changesFd_ < 0)
    return;
  try {
    thread_ = std::thread([this] { StepLoop(); });
  } catch (const std::system_error&) {
    // Steps by hand still work, on this thread.
    return;
  }
  (void)Run(Op::None); // once the thread has its priority and its id
}

Drive::~Drive() {
  if (thread_.joinable()) {
    (void)Run(Op::Quit);
    thread_.join();
  }
  for (int fd : {timerFd_, commandFd_, changesFd_})
    if (fd >= 0)
      ::close(fd);
}

std::optional<std::uint8_t> Drive::SetPort(PortWriter& port) {
  const Lock lock(mutex_);
  port_ = &port;
  return lastWritten_;
}

DriveState Drive::State() const {
  const Lock lock(mutex_);
  return state_;
}

std::optional<std::uint8_t> Drive::LastWritten() const {
  const Lock lock(mutex_);
  return lastWritten_;
}

int Drive::StepThreadId() const {
  const Lock lock(mutex_);
  return threadId_;
}

StepPriority Drive::Priority() const {
  const Lock lock(mutex_);
  return priority_;
}

void Drive::GrantedByRtkit() {
  const Lock lock(mutex_);
  priority_ = StepPriority::RealtimeByRtkit;
}

std::uint64_t Drive::LateSteps() const {
  const Lock lock(mutex_);
  return lateSteps_;
}

void Drive::StepLoop() {
  const bool realtime = AskForRealtime();
  pthread_setname_np(pthread_self(), "ravelin-step");
  {
    const Lock lock(mutex_);
    threadId_ = static_cast<int>(::syscall(SYS_gettid));
    priority_ = realtime ? StepPriority::RealtimeByLimit : StepPriority::Normal;
  }
  // timerFd_ is made and used on this thread only.
  for (;;) {
    pollfd fds[2] = {{commandFd_, POLLIN, 0}, {timerFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0)
      continue; // EINTR
    bool expired = false;
    if (fds[1].revents & POLLIN) {
      std::uint64_t expiries = 0;
      expired = ::read(timerFd_, &expiries, sizeof expiries) == sizeof expiries && expiries > 0;
    }
    if (fds[0].revents & POLLIN)
      Drain(commandFd_);

    const Lock lock(mutex_);
    if (Command* command = std::exchange(command_, nullptr)) {
      // A Stop, Halt or new Run comes before an expiry of the old timer: no byte after a stop.
      if (command->op == Op::Start || command->op == Op::Stop || command->op == Op::Halt)
        expired = false;
      const bool quit = command->op == Op::Quit;
      command->result = Execute(*command);
      command->done = true;
      done_.notify_all();
      if (quit)
        return;
    }
    if (expired && timerArmed_)
      StepDue();
  }
}

void Drive::StepDue() {
  AdvanceStepLocked();
  CountMoveStepLocked();
  if (!timerArmed_)
    return; // the Move's last step
  // Missed periods are not made up: the next deadline is the next point of the grid, unless
  // this step was written late, when the grid starts again from it. Taken after the write, so
  // the next step is never less than an interval after a late one, however long the write was.
  const std::int64_t due = deadlineNs_;
  const std::int64_t written = MonotonicNs();
  deadlineNs_ = due + periodNs_;
  if (written - due > kLateStepNs) {
    deadlineNs_ = written + periodNs_;
    ++lateSteps_;
  }
  timerArmed_ = ArmAt(timerFd_, deadlineNs_);
}

void Drive::CountMoveStepLocked() {
  if (!moving_)
    return;
  ++moveDone_;
  if (--moveLeft_ > 0)
    return;
  // As Stop Motor: no step after; the GUI thread saves and tells the end when it looks.
  StopTimerLocked();
  state_.running = false;
  moving_ = false;
  moveEnded_ = true;
}

bool Drive::Run(Op op, std::int64_t value) {
  Command command{op, value};
  Lock lock(mutex_);
  if (!thread_.joinable()) {
    // No step thread: by hand on this one, and no timer.
    if (op == Op::Start) {
      state_.stepIndex = 0;
      return false;
    }
    return Execute(command);
  }
  command_ = &command;
  Signal(commandFd_);
  done_.wait(lock, [&] { return command.done; });
  return command.result;
}

bool Drive::Execute(Command& command) {
  switch (command.op) {
  case Op::None:
    break;
  case Op::Step:
    AdvanceStepLocked();
    break;
  case Op::TimerStep:
    AdvanceStepLocked();
    CountMoveStepLocked();
    break;
  case Op::Toggle:
    if (state_.running || command.value < 0 || command.value > 3)
      break;
    state_.portByte ^= static_cast<CoilPattern>(1u << static_cast<int>(command.value));
    WriteOutputsLocked();
    break;
  case Op::Reset:
    if (state_.running)
      break;
    state_.portByte = 0;
    WriteOutputsLocked();
    state_.stepIndex = 0;
    break;
  case Op::Start:
    state_.stepIndex = 0;
    if (state_.running)
      StopTimerLocked();
    if (!StartTimerLocked(state_.intervalMs))
      return false;
    state_.running = true;
    moving_ = command.value > 0;
    moveLeft_ = command.value;
    moveDone_ = 0;
    moveEnded_ = false;
    return true;
  case Op::Stop:
    if (state_.running)
      StopTimerLocked();
    state_.running = false;
    break;
  case Op::Halt:
  case Op::Quit:
    StopTimerLocked();
    break;
  }
  return true;
}

bool Drive::StartTimerLocked(int intervalMs) {
  if (timerFd_ < 0)
    timerFd_ = openTimer_();
  if (timerFd_ < 0)
    return false;
  periodNs_ = std::max<std::int64_t>(intervalMs, kMinimumPeriodMs) * 1'000'000;
  deadlineNs_ = MonotonicNs() + periodNs_;
  timerArmed_ = ArmAt(timerFd_, deadlineNs_);
  return timerArmed_;
}

void Drive::StopTimerLocked() {
  timerArmed_ = false;
  if (timerFd_ < 0)
    return;
  const itimerspec stop{};
  timerfd_settime(timerFd_, 0, &stop, nullptr);
  std::uint64_t expiries = 0;
  (void)!::read(timerFd_, &expiries, sizeof expiries); // one that came meanwhile is dropped
}

void Drive::AdvanceStepLocked() {
  const auto row = SequenceRow(state_.stepMode, state_.direction);
  const auto length = static_cast<std::int32_t>(row.size());
  // The index is shared by both modes: after half step it can lie past the shorter full-step
  // row, and such a step starts the row again.
  if (state_.stepIndex < 0 || state_.stepIndex >= length)
    state_.stepIndex = 0;
  state_.portByte = row[static_cast<std::size_t>(state_.stepIndex)];
  if (++state_.stepIndex >= length)
    state_.stepIndex = 0;
  WriteOutputsLocked();
}

// The byte goes out first; the panel shows it when the GUI thread next looks.
void Drive::WriteOutputsLocked() {
  FormatBits(state_.portByte, state_.bitDisplay);
  changed_ = true;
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
  if (heldWriteError_ && !telling_ && (!state_.running || host_.Now() >= quietUntil_)) {
    failure_ = PortWriteFailed{*std::exchange(heldWriteError_, std::nullopt)};
    telling_ = true; // the box is on its way: none opens over it
  }
  WakeGuiLocked();
}

void Drive::WakeGuiLocked() {
  if (!wantWake_)
    return;
  wantWake_ = false;
  Signal(changesFd_);
}

bool Drive::HasChanges() const {
  Drain(changesFd_);
  const Lock lock(mutex_);
  return changed_ || failure_;
}

bool Drive::Listen() {
  const Lock lock(mutex_);
  if (changed_ || failure_)
    return false;
  wantWake_ = true;
  return true;
}

bool Drive::ShowChanges() {
  std::optional<DriveFailure> failure;
  {
    const Lock lock(mutex_);
    if (!changed_ && !failure_ && !moveEnded_)
      return false;
    changed_ = false;
    shown_.portByte = state_.portByte;
    shown_.running = state_.running;
    shown_.stepIndex = state_.stepIndex;
    shown_.bitDisplay = state_.bitDisplay;
    failure = std::exchange(failure_, std::nullopt);
  }
  host_.LoadPanel();
  if (MoveEndWaits()) {
    (void)SavePanel(); // as Stop Motor does
    EndMove();
  }
  if (failure) {
    // The step thread marked the box as open when it decided on it.
    host_.ShowFailure(*failure);
    const Lock lock(mutex_);
    telling_ = false;
    quietUntil_ = host_.Now() + kWriteFailureHoldOff;
  }
  return true;
}

void Drive::ShowOneFailure(const DriveFailure& failure) {
  // The box is modal and steps go on under it: one that a step raises while another is open
  // would open inside it, and a port that fails every other write would stack them without end.
  {
    const Lock lock(mutex_);
    if (telling_)
      return;
    telling_ = true;
  }
  host_.ShowFailure(failure);
  const Lock lock(mutex_);
  telling_ = false;
}

bool Drive::SavePanel() {
  const bool saved = host_.SavePanel();
  // Whatever the save stored before a field was refused is the drive's, as it would be with
  // one state: an interval out of range is kept, and the radios after it are not read.
  const Lock lock(mutex_);
  state_.intervalMs = shown_.intervalMs;
  state_.stepMode = shown_.stepMode;
  state_.direction = shown_.direction;
  return saved;
}

void Drive::AdvanceStep() {
  (void)Run(Op::Step);
  (void)ShowChanges();
}

void Drive::ToggleBit(int bit) {
  (void)Run(Op::Toggle, bit);
  (void)ShowChanges();
}

void Drive::ResetOutputs() {
  (void)Run(Op::Reset);
  (void)ShowChanges();
}

bool Drive::StartRunning(std::int64_t moveSteps) {
  if (!SavePanel())
    return false;
  if (!Run(Op::Start, moveSteps)) {
    ShowOneFailure(TimerRefused{});
    return false;
  }
  return true;
}

void Drive::StartRun() {
  EndMove();
  (void)StartRunning(0);
}

void Drive::StopRun() {
  (void)SavePanel();
  (void)Run(Op::Stop);
  EndMove(); // told once stopped
  // A failure the hold-off kept back would wait for the next write, which may never come.
  TellHeldFailure();
}

void Drive::TellHeldFailure() {
  int error = 0;
  {
    const Lock lock(mutex_);
    if (!heldWriteError_ || telling_)
      return;
    error = *std::exchange(heldWriteError_, std::nullopt);
    telling_ = true;
  }
  host_.ShowFailure(PortWriteFailed{error});
  const Lock lock(mutex_);
  telling_ = false;
  quietUntil_ = host_.Now() + kWriteFailureHoldOff;
}

void Drive::TimerStep() {
  (void)Run(Op::TimerStep);
  (void)ShowChanges();
}

bool Drive::StartMove(std::int64_t steps) {
  EndMove();
  return steps > 0 && StartRunning(steps);
}

bool Drive::MoveEndWaits() const {
  const Lock lock(mutex_);
  return moveEnded_;
}

void Drive::EndMove() {
  std::int64_t done = 0;
  {
    const Lock lock(mutex_);
    if (!moving_ && !moveEnded_)
      return;
    moving_ = moveEnded_ = false;
    moveLeft_ = 0;
    done = std::exchange(moveDone_, 0);
  }
  host_.MoveEnded(done);
}

bool Drive::Moving() const {
  const Lock lock(mutex_);
  return moving_;
}

void Drive::HaltSteps() { (void)Run(Op::Halt); }

} // namespace ravelin
