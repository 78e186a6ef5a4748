/*
 * Keeps one process-wide pointer to the installed resources; it does not own them, so the module
 * must outlive its use.
 */
#include "framework/Resources.h"

#include <QtGlobal>

namespace framework {
namespace {
const ResourceModule* g_module = nullptr;
}

void AfxSetResourceModule(const ResourceModule* module) { g_module = module; }

const ResourceModule& AfxGetResourceModule() {
  if (!g_module)
    qFatal("no resource module installed");
  return *g_module;
}

} // namespace framework
