// CMotorPanelApp: the application. It reads the command line, takes the port, runs the control
// panel as the main window from start to end, and answers help.
#pragma once

#include "drive/CoilOutputs.h"
#include "drive/GpioPort.h"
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
  CoilOutputs outputs;                // the port's data lines unless GPIO lines were chosen
};

// The chosen parallel port (by default the one at 0x378) through ppdev; a refusal is also
// written to standard error, on one line.
OpenedPort OpenLptPort(const PortLocation& location);
// Four lines of a GPIO chip (--port gpio:...), as the port: the same, with the same refusals.
OpenedPort OpenGpioLines(const GpioLocation& location);

class CMotorPanelApp : public framework::CWinApp {
public:
  using PortOpener = std::function<OpenedPort(const PortLocation&)>;
  using GpioOpener = std::function<OpenedPort(const GpioLocation&)>;
  // location: where the kernel's ports are looked for; --port chooses among them. gpio: where
  // the GPIO chips are, for a --port gpio:...
  CMotorPanelApp(); // the real program's: the kernel's ports and chips where they are
  explicit CMotorPanelApp(PortOpener openPort); // and there, the real chips
  CMotorPanelApp(PortOpener openPort, PortLocation location, GpioOpener openGpio = OpenGpioLines,
                 GpioLocation gpio = {}, GpioSystem& gpioSystem = RealGpioSystem());

  std::optional<int> ParseCommandLine(const QStringList& arguments) override;
  bool InitInstance() override;
  bool OnCommand(unsigned id) override;

private:
  using Row = framework::EventMapEntry<CMotorPanelApp>;
  static const Row kCommandMap[];

  void Install(); // resources, help and translations, for either constructor

  PortOpener openPort_;
  PortLocation location_;
  GpioOpener openGpio_;
  GpioLocation gpioLocation_;
  GpioSystem& gpioSystem_;
  bool gpio_ = false; // the lines of gpioLocation_ in place of the port
  MotorViewStart motorView_;
  bool remote_ = false;
  bool verbose_ = false;
};

} // namespace ravelin
