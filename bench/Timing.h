// What the benchmarks and the soak share: a port that time-stamps every byte, and the figures
// drawn from the time stamps.
#pragma once

#include "drive/PortWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

namespace ravelin::bench {

inline double NowMs() {
  timespec t{};
  // Monotonic, so setting the wall clock cannot distort a period.
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// times[i] belongs to bytes[i]. Nothing is locked, so read them only while no other thread can be
// writing.
class StampingPort final : public PortWriter {
public:
  std::optional<PortError> Write(std::uint8_t byte) override {
    // Stamped first, to keep the cost of storing the byte and of onWrite out of this stamp.
    times.push_back(NowMs());
    bytes.push_back(byte);
    if (onWrite)
      onWrite();
    return std::nullopt;
  }
  std::vector<double> times;
  std::vector<std::uint8_t> bytes;
  std::function<void()> onWrite;
};

struct PeriodStats {
  std::size_t steps = 0;
  double stepsPerSecond = 0;
  double meanErrorPercent = 0;
  double medianAbsErrorMs = 0;
  double p99AbsErrorMs = 0;
  double shortestMs = 0;
};

inline PeriodStats StatsOf(const std::vector<double>& times, double intervalMs) {
  PeriodStats s;
  s.steps = times.size();
  // One stamp makes no period: only steps is set and the rest stay zero.
  if (times.size() < 2)
    return s;
  std::vector<double> periods, errors;
  for (std::size_t i = 1; i < times.size(); ++i) {
    periods.push_back(times[i] - times[i - 1]);
    errors.push_back(std::abs(periods.back() - intervalMs));
  }
  const double span = times.back() - times.front();
  // Stamps 0, 10 and 21 hold two periods over 21 ms, about 95.2 steps per second.
  s.stepsPerSecond = static_cast<double>(periods.size()) / (span / 1e3);
  // Signed, so early and late periods cancel: those stamps against 10 ms give +5 percent.
  s.meanErrorPercent = (span / static_cast<double>(periods.size()) - intervalMs) / intervalMs * 100;
  std::sort(errors.begin(), errors.end());
  auto at = [&](double q) {
    // Needs the sorted order. An even count takes the upper middle: of errors 0 and 1, q 0.5 picks
    // index 1.
    return errors[std::min(errors.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(errors.size())))];
  };
  s.medianAbsErrorMs = at(0.5);
  s.p99AbsErrorMs = at(0.99);
  s.shortestMs = *std::min_element(periods.begin(), periods.end());
  return s;
}

} // namespace ravelin::bench
