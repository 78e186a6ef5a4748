// CDialog: a dialog built from a template, with data exchange, the dialog manager's keys,
// window timers, message boxes and a system menu, run modally on a nested event loop.
// It knows nothing of what its controls mean; derived dialogs give them meaning.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/EventMap.h"
#include "framework/Ids.h"

#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QEventLoop;
class QFont;
class QKeyEvent;
class QWidget;

namespace framework {

class CDataExchange;
class DialogWindow;
class WindowTimer;

enum class BoxIcon { None, Exclamation };

// A modal box with one OK button; no caption means the application's name. Returns IDOK.
int RunMessageBox(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                  BoxIcon icon);

struct BaseUnits {
  // The average width is kept unrounded: rounded down, it would shrink every rectangle of a
  // substitute face below what its texts need.
  double x = 0; // average width of A-Z and a-z in pixels
  int y = 0;    // character height in pixels
};
BaseUnits BaseUnitsOf(const QFont& font);
QRect DluToPixels(const DluRect& rect, BaseUnits units);

// The system menu's model: "Move", "Close" and whatever the dialog appends.
class CMenu {
public:
  enum Flags { MF_STRING = 0, MF_SEPARATOR = 0x800 };
  struct Item {
    bool separator = false;
    unsigned id = 0;
    QString text;
  };
  bool AppendMenu(unsigned flags, unsigned id = 0, const QString& text = {});
  const std::vector<Item>& Items() const { return items_; }

private:
  friend class CDialog;
  std::vector<Item> items_;
};

class CDialog {
public:
  explicit CDialog(int templateId, CDialog* parent = nullptr);
  virtual ~CDialog();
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

  int MessageBox(const QString& text, const std::optional<QString>& caption = std::nullopt,
                 BoxIcon icon = BoxIcon::None);

  // Starts or replaces timer id; each expiry is one Timer event. 0 when it cannot be made.
  unsigned SetTimer(int id, unsigned periodMs);
  bool KillTimer(int id);

  CMenu* GetSystemMenu(bool revert);
  void ShowSystemMenu(QPoint globalPos);

  void SetIcon(const QIcon& icon, bool big);
  QIcon GetIcon(bool big) const { return big ? bigIcon_ : smallIcon_; }
  QIcon QueryDragIcon();
  bool IsIconic() const;
  QRect GetClientRect() const;
  void CenterWindow();

  QWidget* Window() const;
  QWidget* GetDlgItem(int id) const;
  // The control as its widget type; a wrong id or kind is a programming error and fails loudly.
  template <class W>
  W* Item(int id) const;
  unsigned HelpContext() const { return kHelpContextBase + static_cast<unsigned>(templateId_); }
  BaseUnits Units() const { return units_; }
  // The controls from the one at firstId up to the next group start, in template order.
  std::vector<int> GroupOf(int firstId) const;

  // The dialog whose window is w or holds it.
  static CDialog* FromWidget(QWidget* w);

protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  // The derived dialog's event map; false when no row matched.
  virtual bool OnEvent(Event& e);

private:
  friend class DialogWindow;
  friend class CDataExchange;

  struct Control {
    const ControlTemplate* tmpl;
    QWidget* widget;
  };

  void BuildControls();
  void DispatchDefault(Event& e);
  bool HandleDialogKey(QWidget* focus, QKeyEvent* key);
  void MoveTabFocus(QWidget* focus, bool backwards);
  void MoveGroupFocus(QWidget* focus, bool backwards);
  void ClickRadio(int id);
  int IndexOf(QWidget* w) const;
  // First and last template index of the group that holds the control at index.
  std::pair<int, int> GroupRange(int index) const;
  QWidget* DefaultButton() const;

  int templateId_;
  CDialog* parent_;
  const DialogTemplate* template_ = nullptr;
  DialogWindow* window_ = nullptr; // owned; deleted by DestroyWindow
  std::vector<Control> controls_;
  std::map<int, std::unique_ptr<WindowTimer>> timers_;
  CMenu systemMenu_;
  bool systemMenuTaken_ = false;
  QIcon bigIcon_;
  QIcon smallIcon_;
  BaseUnits units_;
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;
  int result_ = -1;
  Event* current_ = nullptr;
  bool defaultWanted_ = false;
};

template <class W>
W* CDialog::Item(int id) const {
  auto* w = dynamic_cast<W*>(GetDlgItem(id));
  if (!w)
    qFatal("dialog %d has no control %d of the expected kind", templateId_, id);
  return w;
}

} // namespace framework
