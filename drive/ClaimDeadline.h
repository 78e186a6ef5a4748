#pragma once

#include "drive/PpdevSystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <pthread.h>
#include <unistd.h>

namespace ravelin {

// PPCLAIM sleeps until the port is free. A signal aimed at the claiming thread alone interrupts
// it when the time is up, so a port taken by someone else in the meantime is a refusal, not a
// hang. The signal is one of the real-time ones, which the rest of the program leaves alone, and
// the thread takes it for the claim even where it had it blocked.
class ClaimDeadline {
public:
  ClaimDeadline(PpdevSystem& system, std::chrono::milliseconds timeout) : signal_(SIGRTMAX) {
    // A zero it_value would disarm the timer and leave the claim without a bound.
    timeout = std::max(timeout, std::chrono::milliseconds(1));
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the ioctl has to come back with EINTR
    sigaction(signal_, &action, &previous_);
    sigset_t only = Only();
    pthread_sigmask(SIG_UNBLOCK, &only, &mask_);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal_;
    event._sigev_un._tid = gettid();
    if (system.TimerCreate(CLOCK_MONOTONIC, &event, &timer_) != 0) {
      error_ = errno;
      return;
    }
    created_ = true;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    itimerspec spec{};
    spec.it_value.tv_sec = seconds.count();
    spec.it_value.tv_nsec =
        std::chrono::duration_cast<std::chrono::nanoseconds>(timeout - seconds).count();
    // Repeats, so an interruption that lands just before the ioctl starts is not the last.
    spec.it_interval = {0, 50'000'000};
    if (timer_settime(timer_, 0, &spec, nullptr) != 0)
      error_ = errno;
    end_ = std::chrono::steady_clock::now() + timeout;
  }
  ~ClaimDeadline() {
    if (created_)
      timer_delete(timer_);
    // A signal still pending would meet the default action, which ends the process, once the
    // old handler is back: it is taken here.
    sigset_t only = Only();
    pthread_sigmask(SIG_BLOCK, &only, nullptr);
    const timespec now{};
    while (sigtimedwait(&only, nullptr, &now) == signal_) {
    }
    sigaction(signal_, &previous_, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }
  ClaimDeadline(const ClaimDeadline&) = delete;
  ClaimDeadline& operator=(const ClaimDeadline&) = delete;

  // errno of the timer that could not be armed; without it nothing would end the claim.
  std::optional<int> NotArmed() const { return error_ ? std::optional<int>(error_) : std::nullopt; }
  bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
  sigset_t Only() const {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_);
    return set;
  }

  const int signal_;
  struct sigaction previous_ {};
  sigset_t mask_{};
  timer_t timer_{};
  bool created_ = false;
  int error_ = 0;
  std::chrono::steady_clock::time_point end_;
};

} // namespace ravelin
