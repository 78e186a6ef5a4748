/*
 * Paints a dialog by hand through one painter, open on its window for as long as the CPaintDC
 * lives.
 */
#include "framework/Paint.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/SystemMetrics.h"

#include <QPalette>
#include <QWidget>

namespace framework {

CPaintDC::CPaintDC(CDialog& dialog) : painter_(dialog.Window()) {}

void CPaintDC::DrawIcon(int x, int y, const QIcon& icon) {
  const int w = GetSystemMetrics(SM_CXICON);
  const int h = GetSystemMetrics(SM_CYICON);
  icon.paint(&painter_, QRect(x, y, w, h));
}

void SendIconEraseBkgnd(CDialog& dialog, CPaintDC& dc) {
  const QWidget* window = dialog.Window();
  // Covers the window's whole rectangle, so an icon must be drawn after it.
  dc.Painter().fillRect(window->rect(), window->palette().window());
}

} // namespace framework
