// ravelin --call: one call to the panel that runs with --remote on this session bus, or one read
// of its properties, printed plainly for scripts. Runs without a window or the port.
#pragma once

#include "app/CommandLine.h"

namespace ravelin {

// command: the name the program was started by, for the usage line. Returns the exit status:
// 0, 1 when the panel refused the call (its reason on standard error) or cannot be reached, 2
// for a call the interface does not have.
int CallRemotePanel(const CallRemote& call, const QString& command);

} // namespace ravelin
