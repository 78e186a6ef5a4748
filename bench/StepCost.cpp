// The cost of one step's own work in a hot loop: AdvanceStep with its panel load and a port
// write on the real panel, which is never shown, so nothing is painted and the caches stay warm.
// It is the floor of a step, not what a step costs the user: ravelin_step_timing measures that.
// The motor view's rows set a step with the view closed against one with no view ever opened.
// Each also counts the heap allocations a step makes (every malloc, Qt's and ours alike), and
// one more measures the bit display's paint alone, offscreen.
#include "drive/PortWriter.h"
#include "framework/Controls.h"
#include "panel/MotorPanelDlg.h"
#include "panel/MotorView.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
long allocations = 0; // the benchmarks run on one thread
}

extern "C" void* malloc(std::size_t size) {
  ++allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  ++allocations;
  return __libc_realloc(p, size);
}

namespace {

using namespace ravelin;

void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/step"] =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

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
  panel.GetDrive().AdvanceStep(); // each pattern once, before counting
  const long before = allocations;
  for (auto _ : state)
    panel.GetDrive().AdvanceStep();
  state.SetItemsProcessed(state.iterations());
  CountAllocations(state, before);
}
BENCHMARK(AdvanceStep<DroppingPortWriter>)
    ->Name("AdvanceStep hot: handed to the step thread, written, the panel loaded; port dropped");
BENCHMARK(AdvanceStep<SyscallPort>)
    ->Name("AdvanceStep hot: handed to the step thread, one write(2), the panel loaded");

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
  panel.GetDrive().ToggleBit(0);
  const long before = allocations;
  for (auto _ : state)
    panel.GetDrive().ToggleBit(0);
  CountAllocations(state, before);
}
BENCHMARK(ToggleBit)->Name("ToggleBit hot, no paint");

// The display's picture alone, drawn and handed to the (offscreen) window: what each paint
// costs when its turn comes, texts changing as in a run.
void PaintBitDisplay(benchmark::State& state) {
  DroppingPortWriter port;
  CMotorPanelDlg panel(port);
  panel.Create();
  QWidget* display = panel.GetDlgItem(res::IDC_PORT_BITS);
  const QString texts[] = {"0 0 1 1", "0 1 1 0", "1 1 0 0", "1 0 0 1"};
  for (const QString& text : texts)
    framework::SetWindowText(display, text);
  QCoreApplication::processEvents();
  std::size_t i = 0;
  const long before = allocations;
  for (auto _ : state) {
    framework::SetWindowText(display, texts[i++ % 4]);
    display->repaint();
  }
  state.counters["allocs/paint"] =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(PaintBitDisplay)->Name("the bit display's paint, offscreen");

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
