#include "framework/DataExchange.h"

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/DialogInteger.h"
#include "framework/FrameworkTexts.h"

#include <QLineEdit>
#include <QRadioButton>

namespace framework {
namespace {

void LoadText(QWidget* control, const QString& text) {
  // An unchanged value leaves the caret and a half-typed selection where they are.
  if (GetWindowText(control) != text)
    SetWindowText(control, text);
}

void Refuse(CDataExchange* pDX, const QString& message) {
  pDX->m_pDlgWnd->MessageBox(message, std::nullopt, BoxIcon::Exclamation);
  pDX->Fail();
}

std::vector<QRadioButton*> RadiosOfGroup(CDialog& dialog, int firstId) {
  std::vector<QRadioButton*> radios;
  for (int id : dialog.GroupOf(firstId))
    if (auto* radio = qobject_cast<QRadioButton*>(dialog.GetDlgItem(id)))
      radios.push_back(radio);
  return radios;
}

} // namespace

QWidget* CDataExchange::PrepareCtrl(int id) {
  QWidget* control = m_pDlgWnd->GetDlgItem(id);
  if (!control)
    qFatal("data exchange with a control %d that the dialog does not have", id);
  lastControl_ = control;
  lastWasEdit_ = false;
  return control;
}

QLineEdit* CDataExchange::PrepareEditCtrl(int id) {
  auto* edit = m_pDlgWnd->Item<QLineEdit>(id);
  lastControl_ = edit;
  lastWasEdit_ = true;
  return edit;
}

void CDataExchange::Fail() {
  failed_ = true;
  if (!lastControl_)
    return;
  lastControl_->setFocus(Qt::OtherFocusReason);
  if (lastWasEdit_)
    static_cast<QLineEdit*>(lastControl_)->selectAll();
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed())
    return;
  QLineEdit* edit = pDX->PrepareEditCtrl(id);
  if (!pDX->m_bSaveAndValidate) {
    LoadText(edit, QString::number(value));
    return;
  }
  if (const auto number = ParseDialogInteger(edit->text()))
    value = *number;
  else
    Refuse(pDX, texts::kParseInt);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
  if (pDX->Failed())
    return;
  QWidget* control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    value = GetWindowText(control);
  else
    LoadText(control, value);
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
  QString text = QString::fromStdString(value);
  DDX_Text(pDX, id, text);
  if (pDX->m_bSaveAndValidate && !pDX->Failed())
    value = text.toStdString();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (!pDX->m_bSaveAndValidate || pDX->Failed())
    return;
  if (value < minValue || value > maxValue)
    Refuse(pDX, QString(texts::kParseIntRange).arg(minValue).arg(maxValue));
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed())
    return;
  pDX->PrepareCtrl(id);
  const auto radios = RadiosOfGroup(*pDX->m_pDlgWnd, id);
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
      if (radios[i]->isChecked())
        value = static_cast<int>(i);
    return;
  }
  for (std::size_t i = 0; i < radios.size(); ++i)
    radios[i]->setChecked(static_cast<int>(i) == value);
}

} // namespace framework
