// The panel stepping at 10 ms for a long time, through every mode and direction, with toggles
// and resets in between. It checks that every run plays its row in order from entry 0, that no
// expiry is lost beyond those merged into a late step (or given up to one), that no byte sets bits
// 4 to 7, and that memory stays flat; it counts periods shorter than half the interval. Usage:
// ravelin_soak SECONDS
#include "Timing.h"

#include "drive/DriveState.h"
#include "panel/MotorPanelDlg.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

namespace {

using namespace ravelin;
using bench::NowMs;

constexpr int kIntervalMs = 10;
constexpr double kSegmentMs = 5000;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

std::span<const CoilPattern> Row(StepMode mode, Direction direction) {
  if (mode == kHalfStep)
    return HALF_STEP_TABLE[direction];
  return FULL_STEP_TABLE[direction];
}

struct Totals {
  long steps = 0;
  long merged = 0;
  long lost = 0;
  long outOfOrder = 0;
  long highBits = 0;
  long bursts = 0;
};

} // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 1800;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  res::InstallResources();

  bench::StampingPort port;
  CMotorPanelDlg panel(port);
  if (!panel.Create())
    return 1;
  auto click = [&](int id) { panel.Item<QAbstractButton>(id)->click(); };
  panel.Item<QLineEdit>(res::IDC_INTERVAL)->setText(QString::number(kIntervalMs));

  Totals totals;
  long rssBaseline = 0, rssPeak = 0;
  const double end = NowMs() + seconds * 1000;
  const double warmUpEnd = NowMs() + std::min(5000.0, seconds * 100);
  int segment = 0;
  while (NowMs() < end) {
    const StepMode mode = (segment / 2) % 2 ? kHalfStep : kFullStep;
    const Direction direction = segment % 2 ? kReverse : kForward;
    click(mode == kHalfStep ? res::IDC_HALF_STEP : res::IDC_FULL_STEP);
    click(direction == kReverse ? res::IDC_REVERSE : res::IDC_FORWARD);

    const std::size_t first = port.bytes.size();
    const double started = NowMs();
    click(res::IDC_RUN);
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(std::min(kSegmentMs, std::max(0.0, end - NowMs()))), &loop,
                       &QEventLoop::quit);
    loop.exec();
    click(res::IDC_STOP);
    const double stopped = NowMs();

    const auto row = Row(mode, direction);
    double previous = started;
    long mergedHere = 0;
    // A step handed over late starts the period again from then: the time it came late by is
    // given up, not owed as expiries.
    double givenUpMs = 0;
    for (std::size_t i = first; i < port.bytes.size(); ++i) {
      if (port.bytes[i] != row[(i - first) % row.size()])
        ++totals.outOfOrder;
      const double periods = (port.times[i] - previous) / kIntervalMs;
      if (periods < 0.5)
        ++totals.bursts;
      mergedHere += std::max(0L, std::lround(periods) - 1);
      givenUpMs +=
          std::max(0.0, port.times[i] - previous -
                            kIntervalMs * static_cast<double>(std::max(1L, std::lround(periods))));
      previous = port.times[i];
    }
    const long steps = static_cast<long>(port.bytes.size() - first);
    const long expiries = static_cast<long>((stopped - started - givenUpMs) / kIntervalMs);
    totals.steps += steps;
    totals.merged += mergedHere;
    // The last expiry may fall between the stop and its step; more than that is a loss.
    totals.lost += std::max(0L, expiries - steps - mergedHere - 1);

    // Between runs, the manual controls: toggles and a reset, which the drive takes while idle.
    click(res::IDC_BIT0 + segment % 4);
    click(res::IDC_BIT3);
    click(res::IDC_RESET);
    for (std::uint8_t b : port.bytes)
      if (b & 0xF0)
        ++totals.highBits;
    port.bytes.clear();
    port.times.clear();

    const long rss = ResidentKb();
    if (NowMs() >= warmUpEnd && rssBaseline == 0)
      rssBaseline = rss;
    rssPeak = std::max(rssPeak, rss);
    ++segment;
  }

  const long rssEnd = ResidentKb();
  const long growthKb = rssBaseline ? rssEnd - rssBaseline : 0;
  std::printf(
      "soak: %.0f s at %d ms, %d runs, %ld steps, %ld expiries merged, %ld lost, %ld out of "
      "order, %ld periods under half the interval, %ld bytes with bits 4-7 set\n",
      seconds, kIntervalMs, segment, totals.steps, totals.merged, totals.lost, totals.outOfOrder,
      totals.bursts, totals.highBits);
  std::printf(
      "soak: resident memory %ld kB after warm-up, %ld kB at the end (%+ld kB), peak %ld kB\n",
      rssBaseline, rssEnd, growthKb, rssPeak);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back in its quarantine: growth says nothing here.
  const bool flat = true;
  std::printf("soak: memory not judged under AddressSanitizer\n");
#else
  const bool flat = growthKb < 2048;
#endif
  // Short periods are told but not judged: a step that was late makes the next gap short on a
  // busy machine, while the expiries themselves stay on time.
  const bool ok = totals.steps > 0 && totals.lost == 0 && totals.outOfOrder == 0 &&
                  totals.highBits == 0 && flat;
  std::printf("soak: %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}
