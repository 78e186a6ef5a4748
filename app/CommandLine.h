// The command line, read before the toolkit starts: the port to drive (--port), the motor
// view (--motor-view, --steps-per-rev), remote control (--remote), a call to a panel under
// remote control (--call METHOD [ARGUMENT], the last option: what follows is the method's),
// --verbose, --help and --version. A value that names no port the kernel has ends the program
// before anything is opened; only the kernel's list of ports is read.
#pragma once

#include "drive/GpioPort.h"
#include "drive/MotorModel.h"
#include "drive/PpdevPort.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace ravelin {

struct RunPanel {
  PortChoice port;                // 0x378 unless --port says otherwise
  std::optional<GpioChoice> gpio; // --port gpio:...: these lines in place of the port
  bool openMotorView = false;
  int stepsPerRev = kDefaultStepsPerRev;
  bool remote = false;
  bool verbose = false; // one line on standard error: at what priority the motor steps
};
struct CallRemote {
  QString method; // empty or "help": the list of methods
  QStringList arguments;
};
struct EndProgram {
  int exitStatus = 0;
  QString out;   // for standard output: help or version
  QString error; // one line for standard error, without the program's name
};
using CommandLine = std::variant<RunPanel, EndProgram, CallRemote>;

inline constexpr int kBadCommandLine = 2;

// arguments start with the program's own path; the kernel's ports and their device files are
// looked for where location says. command, the name the program was started by, goes into the
// help text's usage line.
// A --port gpio:... is looked up on the chips where gpio says, through gpioSystem: a chip or
// line that is not there, or not four distinct lines, ends the program before any line is
// requested.
CommandLine ReadCommandLine(const QStringList& arguments, const PortLocation& location,
                            const QString& command, const GpioLocation& gpio = {},
                            GpioSystem& gpioSystem = RealGpioSystem());

} // namespace ravelin
