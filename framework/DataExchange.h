// Dialog data exchange: a load moves fields into controls, a save moves them back with
// validation. A save stops at its first failure; the fields after it keep their values.
#pragma once

#include <QString>

#include <string>

class QLineEdit;
class QWidget;

namespace framework {

class CDialog;

class CDataExchange {
public:
  CDataExchange(CDialog& dialog, bool saveAndValidate)
      : m_pDlgWnd(&dialog), m_bSaveAndValidate(saveAndValidate) {}

  QWidget* PrepareCtrl(int id);
  QLineEdit* PrepareEditCtrl(int id);
  // Ends the save: the last edit box prepared gets the focus with its whole text selected.
  void Fail();
  bool Failed() const { return failed_; }

  CDialog* m_pDlgWnd;
  const bool m_bSaveAndValidate;

private:
  QWidget* lastControl_ = nullptr;
  bool lastWasEdit_ = false;
  bool failed_ = false;
};

void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
// value is the position of the checked radio button among the radio buttons of the group
// that starts at id; -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int id, int& value);

} // namespace framework
