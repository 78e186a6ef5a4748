// The Qt window behind a dialog. It hands keys, closing, painting and the context menu to the
// dialog, which decides what they mean.
#pragma once

#include <QDialog>

class QKeyEvent;

namespace framework {

// What a dialog window reports to its dialog.
class DialogWindowEvents {
public:
  virtual ~DialogWindowEvents() = default;
  // True when the key was the dialog's own.
  virtual bool OnDialogKey(QWidget* focus, const QKeyEvent& key) = 0;
  virtual void OnWindowCommand(unsigned id) = 0;    // IDOK, IDCANCEL
  virtual void OnWindowSysCommand(unsigned id) = 0; // the close button is SC_CLOSE
  virtual void OnWindowPaint() = 0;
  virtual void OnWindowSystemMenu(QPoint globalPos) = 0;
};

class DialogWindow final : public QDialog {
public:
  DialogWindow(DialogWindowEvents& events, QWidget* owner) : QDialog(owner), events_(events) {}
  DialogWindowEvents& Events() const { return events_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void accept() override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  DialogWindowEvents& events_;
  // The key press a control's filter offered the dialog and left to the control; only compared.
  const QEvent* offeredKey_ = nullptr;
};

} // namespace framework
