// The cost of one step's own work in a hot loop: AdvanceStep with its panel load and a port
// write on the real panel, which is never shown, so nothing is painted and the caches stay warm.
// It is the floor of a step, not what a step costs the user: ravelin_step_timing measures that.
#include "drive/PortWriter.h"
#include "panel/MotorPanelDlg.h"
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
