// How evenly the steps reach the port: the real panel offscreen against a bare timerfd loop
// at the same periods, then what running and idling cost in CPU time.
// Usage: ravelin_step_timing [steps per period] [cpu seconds]
#include "Timing.h"

#include "panel/MotorPanelDlg.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

using namespace ravelin;
using bench::NowMs;

struct Panel {
  explicit Panel(int intervalMs) : dlg(port) {
    dlg.Create();
    dlg.Item<QLineEdit>(res::IDC_INTERVAL)->setText(QString::number(intervalMs));
  }
  void Run() { dlg.Item<QAbstractButton>(res::IDC_RUN)->click(); }
  void Stop() { dlg.Item<QAbstractButton>(res::IDC_STOP)->click(); }
  bench::StampingPort port;
  CMotorPanelDlg dlg;
};

std::vector<double> PanelSteps(int intervalMs, std::size_t steps) {
  Panel panel(intervalMs);
  QEventLoop loop;
  panel.port.onWrite = [&] {
    if (panel.port.times.size() >= steps)
      loop.quit();
  };
  panel.Run();
  loop.exec();
  panel.Stop();
  return panel.port.times;
}

std::vector<double> BareSteps(int intervalMs, std::size_t steps) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  itimerspec spec{};
  spec.it_interval.tv_sec = intervalMs / 1000;
  spec.it_interval.tv_nsec = (intervalMs % 1000) * 1'000'000L;
  spec.it_value = spec.it_interval;
  timerfd_settime(fd, 0, &spec, nullptr);
  std::vector<double> times;
  pollfd p{fd, POLLIN, 0};
  while (times.size() < steps) {
    poll(&p, 1, -1);
    std::uint64_t expiries = 0;
    if (read(fd, &expiries, sizeof expiries) == sizeof expiries)
      times.push_back(NowMs());
  }
  close(fd);
  return times;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Percent of one core while the event loop runs for the given time.
double CpuPercent(double seconds) {
  const double cpu0 = CpuMs(), wall0 = NowMs();
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  return (CpuMs() - cpu0) / (NowMs() - wall0) * 100;
}

void Print(const char* what, int intervalMs, const bench::PeriodStats& s) {
  std::printf("%-6s %5d ms %6zu %9.2f %+10.4f %11.3f %9.3f %10.3f\n", what, intervalMs, s.steps,
              s.stepsPerSecond, s.meanErrorPercent, s.medianAbsErrorMs, s.p99AbsErrorMs, s.shortestMs);
}

} // namespace

int main(int argc, char** argv) {
  const std::size_t steps = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 501;
  const double cpuSeconds = argc > 2 ? std::strtod(argv[2], nullptr) : 10;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  res::InstallResources();

  std::printf("Step timing, %zu steps per period, %ld cores\n", steps, sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("%-6s %8s %6s %9s %10s %11s %9s %10s\n", "", "interval", "steps", "steps/s",
              "mean err %", "median |e|", "p99 |e|", "shortest");
  for (int interval : {10, 55, 100}) {
    const auto panel = bench::StatsOf(PanelSteps(interval, steps), interval);
    const auto bare = bench::StatsOf(BareSteps(interval, steps), interval);
    Print("panel", interval, panel);
    Print("bare", interval, bare);
    std::printf("       p99 ratio panel/bare: %.2f\n",
                bare.p99AbsErrorMs > 0 ? panel.p99AbsErrorMs / bare.p99AbsErrorMs : 0.0);
  }

  {
    Panel panel(10);
    panel.Run();
    std::printf("CPU running at 10 ms for %.0f s: %.3f %% of one core\n", cpuSeconds, CpuPercent(cpuSeconds));
    panel.Stop();
    std::printf("CPU idle panel for %.0f s:        %.3f %% of one core\n", cpuSeconds, CpuPercent(cpuSeconds));
  }
  return 0;
}
