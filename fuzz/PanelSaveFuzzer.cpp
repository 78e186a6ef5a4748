// A full save of the real panel with any text in the interval box: it must not crash, and what
// it leaves in the drive must agree with the rule and the range, as the fuzzers' own reading of
// the rule gives them.
#include "ReferenceInteger.h"

#include "drive/PortWriter.h"
#include "panel/MotorPanelDlg.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct World {
  World() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_panel_save";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    ravelin::res::InstallResources();
    panel = std::make_unique<ravelin::CMotorPanelDlg>(port);
    if (!panel->Create())
      std::abort();
    // Every validation message is answered as soon as it is up.
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (QWidget* box = QApplication::activeModalWidget())
        box->close();
    });
    answer.start();
  }
  std::unique_ptr<QApplication> app;
  ravelin::DroppingPortWriter port;
  std::unique_ptr<ravelin::CMotorPanelDlg> panel;
  QTimer answer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the toolkit's own statics go first at exit.
  static World* world = new World;
  auto& panel = *world->panel;
  ravelin::DriveState& state = panel.GetDrive().Shown();
  state.intervalMs = 55;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  panel.Item<QLineEdit>(ravelin::res::IDC_INTERVAL)->setText(text);

  const bool saved = panel.UpdateData(true);
  const auto number = fuzz::ReferenceInteger(text);
  const bool inRange = number && *number >= 10 && *number <= 1000;
  if (saved != inRange)
    std::abort();
  if (state.intervalMs != number.value_or(55))
    std::abort();
  if (saved && (state.stepMode != ravelin::kFullStep || state.direction != ravelin::kForward))
    std::abort();
  panel.UpdateData(false);
  return 0;
}
