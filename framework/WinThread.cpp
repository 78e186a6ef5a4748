/*
 * Registers the single application object for its lifetime, so that free functions can reach it.
 */
#include "framework/WinThread.h"

#include <QtGlobal>

namespace framework {
namespace {
CWinThread* g_thread = nullptr;
}

CWinThread::CWinThread() {
  if (g_thread)
    qFatal("a program has one application object");
  g_thread = this;
}

CWinThread::~CWinThread() {
  if (g_thread == this)
    g_thread = nullptr;
}

CWinThread* AfxGetThread() { return g_thread; }
// Null without an application object, and also until SetMainWnd is called.
CDialog* AfxGetMainWnd() { return g_thread ? g_thread->GetMainWnd() : nullptr; }

} // namespace framework
