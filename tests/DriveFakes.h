// A host that records every call the drive makes, in order, and a port that records every byte.
#pragma once

#include "drive/Drive.h"

#include <cerrno>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ravelin::testing {

class RecordingPort final : public PortWriter {
public:
  std::optional<PortError> Write(std::uint8_t byte) override {
    bytes.push_back(byte);
    if (!pattern.empty() && pattern[(bytes.size() - 1) % pattern.size()])
      return PortError{EIO};
    if (failing)
      return PortError{ENODEV};
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bool failing = false;
  std::vector<bool> pattern; // repeated: true fails the write (with EIO)
};

class FakeHost final : public DriveHost {
public:
  void LoadPanel() override { calls.push_back("load"); }
  bool SavePanel() override {
    calls.push_back("save");
    return saveSucceeds;
  }
  bool StartStepTimer(unsigned timerId, int periodMs) override {
    calls.push_back("start " + std::to_string(timerId) + " " + std::to_string(periodMs));
    return timerStarts;
  }
  void KillStepTimer(unsigned timerId) override { calls.push_back("kill " + std::to_string(timerId)); }
  void Tell(const DriveNotice& notice) override {
    calls.push_back("tell");
    notices.push_back(notice);
    ++open;
    if (whileOpen)
      whileOpen(); // what goes on under a modal box: timer steps
    --open;
  }
  std::chrono::steady_clock::time_point Now() const override { return now; }
  void MoveEnded(std::int64_t stepsDone) override {
    calls.push_back("move ended " + std::to_string(stepsDone));
  }

  std::vector<std::string> calls;
  std::vector<DriveNotice> notices;
  bool saveSucceeds = true;
  bool timerStarts = true;
  std::function<void()> whileOpen;
  std::chrono::steady_clock::time_point now{}; // moved on by hand
  int open = 0;    // boxes open now
  int mostOpen = 0; // the most that were open at once, as whileOpen saw
};

} // namespace ravelin::testing
