// CMotorPanelApp: the application. It takes the port, runs the control panel as the main
// window from start to end, and answers help.
#pragma once

#include "drive/PortWriter.h"
#include "framework/App.h"
#include "framework/EventMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ravelin {

struct OpenedPort {
  std::unique_ptr<PortWriter> writer;
  std::optional<std::string> refusal; // why the port could not be had; the writer drops bytes
};

// The parallel port at 0x378 through ppdev; a refusal is also written to standard error.
OpenedPort OpenLptPort();

class CMotorPanelApp : public framework::CWinApp {
public:
  using PortOpener = std::function<OpenedPort()>;
  explicit CMotorPanelApp(PortOpener openPort = OpenLptPort);

  bool InitInstance() override;
  bool OnCommand(unsigned id) override;

private:
  using Row = framework::EventMapEntry<CMotorPanelApp>;
  static const Row kCommandMap[];

  PortOpener openPort_;
};

} // namespace ravelin
