// Dialog data exchange: a load moves fields into controls, a save moves them back with
// validation. A save stops at its first failure; the fields after it keep their values.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <string>

class QWidget;

namespace framework {

class ControlList;

class CDataExchange {
public:
  // owner: the window that the validation messages are modal to.
  CDataExchange(const ControlList& controls, QWidget* owner, bool saveAndValidate)
      : controls_(controls), owner_(owner), saveAndValidate_(saveAndValidate) {}

  bool SaveAndValidate() const { return saveAndValidate_; }
  const ControlList& Controls() const { return controls_; }

  // The control an exchange is about to use; a missing one fails loudly.
  QWidget* PrepareCtrl(unsigned id);
  QLineEdit* PrepareEditCtrl(unsigned id);
  // Shows the message, then ends the save: the last control prepared gets the focus, an edit
  // box with its whole text selected.
  void Refuse(const QString& message);
  bool Failed() const { return failed_; }

private:
  const ControlList& controls_;
  QWidget* owner_;
  const bool saveAndValidate_;
  // Used after the message's nested loop, in which the control may go.
  QPointer<QWidget> lastControl_;
  QPointer<QLineEdit> lastEdit_;
  bool failed_ = false;
};

void DDX_Text(CDataExchange* pDX, unsigned id, int& value);
void DDX_Text(CDataExchange* pDX, unsigned id, QString& value);
void DDX_Text(CDataExchange* pDX, unsigned id, std::string& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
// value is the position of the checked radio button among the radio buttons of the group
// that starts at id; -1 when none is checked, and the last checked one when several are.
void DDX_Radio(CDataExchange* pDX, unsigned id, int& value);

} // namespace framework
