// CDialog: a dialog built from a template and run modally on a nested event loop, with data
// exchange, window timers, message boxes and a system menu. It knows nothing of what its
// controls mean; derived dialogs give them meaning through DoDataExchange and their event map.
#pragma once

#include "framework/ControlList.h"
#include "framework/DialogUnits.h"
#include "framework/DialogWindow.h"
#include "framework/EventMap.h"
#include "framework/Ids.h"
#include "framework/MessageBox.h"
#include "framework/SystemMenu.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QEventLoop;
class QTimer;
class QWidget;

namespace framework {

class CDataExchange;

class CDialog : public DialogWindowEvents {
public:
  // Without a parent, the dialog is owned by the application's main window.
  explicit CDialog(int templateId, CDialog* parent = nullptr);
  ~CDialog() override;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Creates the window, runs OnInitDialog, centres and shows it, and runs until EndDialog.
  // IDOK or IDCANCEL, or -1 when the template is missing.
  int DoModal();
  // The window without the modal run; it is shown when its template says so.
  bool Create();
  void DestroyWindow();
  void EndDialog(int result);
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  bool UpdateData(bool saveAndValidate = true);

  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  // Routes an event: the dialog's map, then the dialog base, then the application.
  void SendEvent(Event e);
  // The same, once the event loop gets to it.
  void PostEvent(Event e);
  // The framework's own handling of the event being dispatched.
  void Default();

  unsigned MessageBox(const QString& text, const std::optional<QString>& caption = std::nullopt,
                      BoxIcon icon = BoxIcon::None);

  // Starts or replaces timer id; each expiry is one Timer event. 0 when it cannot be made.
  unsigned SetTimer(unsigned id, unsigned periodMs);
  bool KillTimer(unsigned id);

  // The menu to add to; revert puts back the window system's own and returns null.
  CMenu* GetSystemMenu(bool revert);
  void ShowSystemMenu(QPoint globalPos);

  void SetIcon(const QIcon& icon, bool big);
  QIcon GetIcon(bool big) const { return big ? bigIcon_ : smallIcon_; }
  QIcon QueryDragIcon();
  bool IsIconic() const;
  QRect GetClientRect() const;
  void CenterWindow();

  // Null before Create and after the window is gone, also when its owner's window took it.
  QWidget* Window() const;
  QWidget* GetDlgItem(unsigned id) const { return controls_.Find(id); }
  // The control as its widget type; a wrong id or kind is a programming error and fails loudly.
  template <class W>
  W* Item(unsigned id) const {
    return controls_.Get<W>(id);
  }
  const ControlList& Controls() const { return controls_; }
  unsigned HelpContext() const { return kHelpContextBase + static_cast<unsigned>(templateId_); }

  // The dialog whose window is w or holds it.
  static CDialog* FromWidget(QWidget* w);

protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  // The derived dialog's event map; false when no row matched.
  virtual bool OnEvent(Event& e);

private:
  bool OnDialogKey(QWidget* focus, const QKeyEvent& key) override;
  void OnWindowCommand(unsigned id) override;
  void OnWindowSysCommand(unsigned id) override;
  void OnWindowPaint() override;
  void OnWindowSystemMenu(QPoint globalPos) override;

  void DispatchDefault(Event& e);
  void ClearRadiosBeside(unsigned id);
  // The window went, by DestroyWindow or with its owner's: what pointed into it goes too.
  void Forget();

  int templateId_;
  CDialog* parent_;
  const DialogTemplate* template_ = nullptr;
  // The dialog owns its window; a Qt parent that goes first takes it along, and this is then
  // null rather than dangling.
  QPointer<DialogWindow> window_;
  ControlList controls_;
  std::map<unsigned, std::unique_ptr<QTimer>> timers_;
  CMenu systemMenu_;
  QIcon bigIcon_;
  QIcon smallIcon_;
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;
  int result_ = -1;
  Event* current_ = nullptr;
};

} // namespace framework
