// The cost of one step's own work in a hot loop: AdvanceStep with its panel load and a port
// write on the real panel, which is never shown, so nothing is painted and the caches stay warm.
// It is the floor of a step, not what a step costs the user: ravelin_step_timing measures that.
// The motor view's rows set a step with the view closed against one with no view ever opened.
#include "drive/PortWriter.h"
#include "panel/MotorPanelDlg.h"
#include "panel/MotorView.h"
#include "res/Resources.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace ravelin;

// Stands in for PPWDATA, which needs the device: one system call per byte, as the real port.
class SyscallPort final : public PortWriter {
public:
  SyscallPort() : fd_(open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
  ~SyscallPort() override { close(fd_); }
  std::optional<PortError> Write(std::uint8_t byte) override {
    if (write(fd_, &byte, 1) != 1)
      return PortError{errno};
    return std::nullopt;
  }

private:
  int fd_;
};

template <class Port>
void AdvanceStep(benchmark::State& state) {
  Port port;
  CMotorPanelDlg panel(port);
  panel.Create();
  for (auto _ : state)
    panel.GetDrive().AdvanceStep();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AdvanceStep<DroppingPortWriter>)->Name("AdvanceStep hot, no paint/panel load, port dropped");
BENCHMARK(AdvanceStep<SyscallPort>)->Name("AdvanceStep hot, no paint/panel load, one write(2)");

// The motor view: never opened (the step path as without any view code), opened and closed
// again (its tap taken away), and open (the tap, the model and the pacing of its repaints).
enum class MotorViewAs { NeverOpened, Closed, Open };

template <MotorViewAs view, bool paint>
void AdvanceStepBesideMotorView(benchmark::State& state) {
  DroppingPortWriter port;
  CMotorPanelDlg panel(port);
  panel.Create();
  if (view != MotorViewAs::NeverOpened) {
    MotorView* shown = panel.ShowMotorView();
    if (view == MotorViewAs::Closed)
      shown->close();
  }
  // Every row from the same start: the windows shown and exposed, nothing waiting.
  QCoreApplication::processEvents();
  for (auto _ : state) {
    panel.GetDrive().AdvanceStep();
    // With paint, the events of each step are handled: what gets painted, at most once a frame.
    if constexpr (paint)
      QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AdvanceStepBesideMotorView<MotorViewAs::NeverOpened, false>)
    ->Name("AdvanceStep hot, motor view never opened");
BENCHMARK(AdvanceStepBesideMotorView<MotorViewAs::Closed, false>)
    ->Name("AdvanceStep hot, motor view opened and closed");
BENCHMARK(AdvanceStepBesideMotorView<MotorViewAs::Open, false>)
    ->Name("AdvanceStep hot, motor view open, not painted");
BENCHMARK(AdvanceStepBesideMotorView<MotorViewAs::Closed, true>)
    ->Name("AdvanceStep + events, motor view closed");
BENCHMARK(AdvanceStepBesideMotorView<MotorViewAs::Open, true>)
    ->Name("AdvanceStep + events, motor view open and painted");

void ToggleBit(benchmark::State& state) {
  DroppingPortWriter port;
  CMotorPanelDlg panel(port);
  panel.Create();
  for (auto _ : state)
    panel.GetDrive().ToggleBit(0);
}
BENCHMARK(ToggleBit)->Name("ToggleBit hot, no paint");

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  res::InstallResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
