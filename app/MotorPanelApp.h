// CMotorPanelApp: the application. It reads the command line, takes the port, runs the control
// panel as the main window from start to end, and answers help.
#pragma once

#include "drive/PortWriter.h"
#include "drive/PpdevPort.h"
#include "framework/App.h"
#include "framework/EventMap.h"
#include "panel/MotorView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ravelin {

struct OpenedPort {
  std::unique_ptr<PortWriter> writer;
  std::optional<std::string> refusal; // why the port could not be had; the writer drops bytes
};

// The chosen parallel port (by default the one at 0x378) through ppdev; a refusal is also
// written to standard error, on one line.
OpenedPort OpenLptPort(const PortLocation& location);

class CMotorPanelApp : public framework::CWinApp {
public:
  using PortOpener = std::function<OpenedPort(const PortLocation&)>;
  // location: where the kernel's ports are looked for; --port chooses among them.
  explicit CMotorPanelApp(PortOpener openPort = OpenLptPort, PortLocation location = {});

  std::optional<int> ParseCommandLine(const QStringList& arguments) override;
  bool InitInstance() override;
  bool OnCommand(unsigned id) override;

private:
  using Row = framework::EventMapEntry<CMotorPanelApp>;
  static const Row kCommandMap[];

  PortOpener openPort_;
  PortLocation location_;
  MotorViewStart motorView_;
  bool remote_ = false;
  bool verbose_ = false;
};

} // namespace ravelin
