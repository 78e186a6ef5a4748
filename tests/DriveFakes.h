// A host that records every call the drive makes, in order, and a port that records every byte.
#pragma once

#include "drive/Drive.h"

#include <cerrno>

#include <optional>
#include <string>
#include <vector>

namespace ravelin::testing {

class RecordingPort final : public PortWriter {
public:
  std::optional<PortError> Write(std::uint8_t byte) override {
    bytes.push_back(byte);
    if (failing)
      return PortError{ENODEV};
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bool failing = false;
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
  }

  std::vector<std::string> calls;
  std::vector<DriveNotice> notices;
  bool saveSucceeds = true;
  bool timerStarts = true;
};

} // namespace ravelin::testing
