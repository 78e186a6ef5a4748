#include "framework/Paint.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"

#include <QPalette>
#include <QWidget>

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

CPaintDC::CPaintDC(CDialog& dialog) : painter_(dialog.Window()) {}

void CPaintDC::DrawIcon(int x, int y, const QIcon& icon) {
  const int w = GetSystemMetrics(SM_CXICON);
  const int h = GetSystemMetrics(SM_CYICON);
  icon.paint(&painter_, QRect(x, y, w, h));
}

void SendIconEraseBkgnd(CDialog& dialog, CPaintDC& dc) {
  const QWidget* window = dialog.Window();
  dc.Painter().fillRect(window->rect(), window->palette().window());
}

} // namespace framework
