/*
 * Answers size queries with fixed numbers, without asking the window system.
 */
#include "framework/SystemMetrics.h"

#include "framework/Ids.h"

namespace framework {

int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXICON:
  case SM_CYICON:
    return 32;
  default:
    return 0;
  }
}

} // namespace framework
