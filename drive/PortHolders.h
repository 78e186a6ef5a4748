// Who holds a busy port: the processes with its device open.
#pragma once

#include "drive/PpdevSystem.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ravelin {

struct PortHolder {
  int pid = 0;
  std::string command;
  bool operator==(const PortHolder&) const = default;
};

// The processes that have the character device `device` (its st_rdev) open, by pid, as far as
// permissions let processDir show: each descriptor's opened file is looked at, not its path.
std::vector<PortHolder> FindHolders(const std::filesystem::path& processDir, dev_t device,
                                    PpdevSystem& system = RealPpdevSystem());

} // namespace ravelin
