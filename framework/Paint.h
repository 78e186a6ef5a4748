// Painting a dialog by hand, for the few dialogs that draw something themselves.
#pragma once

#include <QIcon>
#include <QPainter>

namespace framework {

class CDialog;

// Paints on the dialog's window; only while the dialog handles its Paint event.
class CPaintDC {
public:
  explicit CPaintDC(CDialog& dialog);
  QPainter& Painter() { return painter_; }
  void DrawIcon(int x, int y, const QIcon& icon);

private:
  QPainter painter_;
};

// Fills the background under a minimized window's icon.
void SendIconEraseBkgnd(CDialog& dialog, CPaintDC& dc);

} // namespace framework
