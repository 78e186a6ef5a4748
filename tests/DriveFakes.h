// A host that records every call the drive makes, in order, and a port that records every byte.
#pragma once

#include "drive/Drive.h"

#include <cerrno>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ravelin::testing {

// The bytes a port saw. Written on the step thread and read on the test's, so each look is
// taken under a lock.
class RecordedBytes {
public:
  RecordedBytes() = default;
  RecordedBytes(const RecordedBytes& other) : bytes_(other.Copy()) {}
  RecordedBytes& operator=(const RecordedBytes&) = delete;

  std::vector<std::uint8_t> Copy() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
  }
  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return bytes_.size();
  }
  bool empty() const { return size() == 0; }
  std::uint8_t operator[](std::size_t i) const {
    const std::lock_guard lock(mutex_);
    return bytes_.at(i);
  }
  std::uint8_t back() const {
    const std::lock_guard lock(mutex_);
    return bytes_.back();
  }
  void clear() {
    const std::lock_guard lock(mutex_);
    bytes_.clear();
  }
  // How many there are with this one.
  std::size_t Add(std::uint8_t byte) {
    const std::lock_guard lock(mutex_);
    bytes_.push_back(byte);
    return bytes_.size();
  }
  friend bool operator==(const RecordedBytes& a, const std::vector<std::uint8_t>& b) {
    return a.Copy() == b;
  }
  friend void PrintTo(const RecordedBytes& r, std::ostream* os) {
    *os << "{";
    for (std::uint8_t b : r.Copy())
      *os << ' ' << int(b);
    *os << " }";
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> bytes_;
};

class RecordingPort final : public PortWriter {
public:
  std::optional<PortError> Write(std::uint8_t byte) override {
    const std::size_t n = bytes.Add(byte);
    {
      const std::lock_guard lock(patternMutex_);
      if (!pattern_.empty() && pattern_[(n - 1) % pattern_.size()])
        return PortError{EIO};
    }
    if (failing)
      return PortError{ENODEV};
    return std::nullopt;
  }
  // Repeated: true fails the write (with EIO); empty fails none.
  void SetPattern(std::vector<bool> pattern) {
    const std::lock_guard lock(patternMutex_);
    pattern_ = std::move(pattern);
  }

  RecordedBytes bytes;
  std::atomic<bool> failing = false;

private:
  std::mutex patternMutex_;
  std::vector<bool> pattern_;
};

class FakeHost final : public DriveHost {
public:
  void LoadPanel() override { calls.push_back("load"); }
  bool SavePanel() override {
    calls.push_back("save");
    return saveSucceeds;
  }
  void ShowFailure(const DriveFailure& failure) override {
    calls.push_back("tell");
    failures.push_back(failure);
    ++open;
    if (whileOpen)
      whileOpen(); // what goes on under a modal box: steps
    --open;
  }
  void MoveEnded(std::int64_t stepsDone) override {
    calls.push_back("move ended " + std::to_string(stepsDone));
  }
  // Read on the step thread too: moved on only while no step can come.
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(now.load());
  }

  std::vector<std::string> calls;
  std::vector<DriveFailure> failures;
  bool saveSucceeds = true;
  std::function<void()> whileOpen;
  void Advance(std::chrono::steady_clock::duration by) { now = now.load() + by; }
  std::atomic<std::chrono::steady_clock::duration> now{}; // moved on by hand
  int open = 0;                                           // boxes open now
  int mostOpen = 0; // the most that were open at once, as whileOpen saw
};

// A timer that cannot be had.
inline int NoTimer() {
  errno = EMFILE;
  return -1;
}

} // namespace ravelin::testing
