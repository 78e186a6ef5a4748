// Stands between the drive and its port while the motor is watched: every byte that got
// through is kept, with the time of its write, for the motor model. The bytes are written on the
// step thread and the model lives on the GUI thread, so they pass through a ring of fixed size
// with one writer and one reader: the step thread never waits or allocates, and a GUI thread
// that stalls loses no byte until the ring is full (then the writes that find no room are
// counted). A failed write is no move, but it is kept too, so that the model hears of it.
#pragma once

#include "drive/MotorModel.h"
#include "drive/PortWriter.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ravelin {

class MotorTap final : public PortWriter {
public:
  // 40 s of steps at the shortest interval.
  static constexpr std::size_t kKept = 4096;

  explicit MotorTap(PortWriter& port) : port_(port) {}

  // On the step thread.
  std::optional<PortError> Write(std::uint8_t byte) override {
    auto error = port_.Write(byte);
    Keep(byte, MotorModel::Clock::now(), error);
    return error;
  }

  // On the GUI thread: every write kept since the last drain goes to the model, in order, with
  // its time: a byte seen, or a write that failed. How many.
  std::size_t Drain(MotorModel& model) {
    const std::uint64_t head = head_.load(std::memory_order_acquire);
    std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t count = static_cast<std::size_t>(head - tail);
    for (; tail != head; ++tail) {
      const Written& w = ring_[tail % kKept];
      if (w.failed)
        model.Failed(w.byte, w.at, w.error);
      else
        model.See(w.byte, w.at);
    }
    tail_.store(tail, std::memory_order_release);
    return count;
  }
  // On the GUI thread: what is kept is dropped unseen.
  void Discard() { tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release); }
  // The writes made while the ring was full: the model did not hear of them.
  std::uint64_t Lost() const { return lost_.load(std::memory_order_relaxed); }

private:
  struct Written {
    std::uint8_t byte = 0;
    bool failed = false;
    int error = 0; // errno of a failed write
    MotorModel::Clock::time_point at;
  };

  void Keep(std::uint8_t byte, MotorModel::Clock::time_point at,
            const std::optional<PortError>& error) {
    const std::uint64_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= kKept) {
      lost_.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    ring_[head % kKept] = {byte, error.has_value(), error ? error->error : 0, at};
    head_.store(head + 1, std::memory_order_release);
  }

  PortWriter& port_;
  std::array<Written, kKept> ring_{};
  std::atomic<std::uint64_t> head_{0}; // written by the step thread only
  std::atomic<std::uint64_t> tail_{0}; // written by the GUI thread only
  std::atomic<std::uint64_t> lost_{0};
};

} // namespace ravelin
