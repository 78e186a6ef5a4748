/*
 * Moves values between fields and controls, one call per value, in the direction that the
 * exchange's SaveAndValidate gives. The calls share one CDataExchange: once Refuse has marked it
 * failed, the calls after it return at once. A range check gets no id and relies on the control
 * prepared last, so it must directly follow the DDX call for its value. Loads of numbers,
 * std::string texts and radio groups first ask the control's LoadMemo whether there is anything to
 * do.
 */
#include "framework/DataExchange.h"

#include "framework/ControlList.h"
#include "framework/Controls.h"
#include "framework/DialogInteger.h"
#include "framework/FrameworkTexts.h"
#include "framework/MessageBox.h"

#include <QLineEdit>

#include <algorithm>
#include <span>

namespace framework {
namespace {

void LoadText(QWidget* control, const QString& text) {
  // An unchanged value leaves the caret and a half-typed selection where they are.
  if (GetWindowText(control) != text)
    SetWindowText(control, text);
}

// Into storage kept from the last text where it is plain ASCII, as a display's text is: a load
// of a changing display allocates nothing.
void Convert(const std::string& value, QString& into) {
  // Where char is signed, a byte such as 0xC3 is negative and would pass as ASCII without the
  // cast.
  const bool ascii = std::all_of(value.begin(), value.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    into = QString::fromStdString(value);
    return;
  }
  into.resize(static_cast<qsizetype>(value.size()));
  QChar* out = into.data();
  for (char c : value)
    *out++ = QChar(static_cast<char16_t>(c));
}

// The radio buttons of a group count their changes; the sum changes with any of them.
std::uint64_t RevisionOf(std::span<AutoRadioButton* const> radios) {
  // An empty group sums to 0, which is still a count, so a radio load can always be kept in its
  // memo.
  std::uint64_t sum = 0;
  for (const AutoRadioButton* radio : radios)
    sum += radio->Revision();
  return sum;
}

} // namespace

QWidget* CDataExchange::PrepareCtrl(unsigned id) {
  QWidget* control = controls_.Find(id);
  if (!control)
    qFatal("data exchange with a control %u that the dialog does not have", id);
  lastControl_ = control;
  // Otherwise a later Refuse would select the text of an edit box prepared earlier.
  lastEdit_ = nullptr;
  return control;
}

QLineEdit* CDataExchange::PrepareEditCtrl(unsigned id) {
  auto* edit = controls_.Get<QLineEdit>(id);
  lastControl_ = edit;
  lastEdit_ = edit;
  return edit;
}

void CDataExchange::Refuse(const QString& message) {
  RunMessageBox(owner_, message, std::nullopt, BoxIcon::Exclamation);
  failed_ = true;
  if (!lastControl_)
    return;
  lastControl_->setFocus(Qt::OtherFocusReason);
  if (lastEdit_)
    lastEdit_->selectAll();
}

void DDX_Text(CDataExchange* pDX, unsigned id, int& value) {
  if (pDX->Failed())
    return;
  QLineEdit* edit = pDX->PrepareEditCtrl(id);
  if (!pDX->SaveAndValidate()) {
    const ControlList& controls = pDX->Controls();
    // Never null here: PrepareEditCtrl has already ended the program for an unknown id.
    LoadMemo& memo = *controls.MemoOf(id);
    if (memo.Holds(controls.RevisionOf(id), value))
      return;
    LoadText(edit, QString::number(value));
    // The count is read again because setting the text may itself have raised it; the count from
    // before the load would then never match. A control without a count keeps nothing, so its next
    // load compares texts again.
    memo.Keep(controls.RevisionOf(id), value);
    return;
  }
  // A text that does not parse leaves value as it was.
  if (const auto number = ParseDialogInteger(edit->text()))
    value = *number;
  else
    pDX->Refuse(texts::Tr(texts::kParseInt));
}

void DDX_Text(CDataExchange* pDX, unsigned id, QString& value) {
  if (pDX->Failed())
    return;
  // This overload keeps no memo, so a load compares the shown text each time.
  QWidget* control = pDX->PrepareCtrl(id);
  if (pDX->SaveAndValidate())
    value = GetWindowText(control);
  else
    LoadText(control, value);
}

void DDX_Text(CDataExchange* pDX, unsigned id, std::string& value) {
  if (pDX->Failed())
    return;
  QWidget* control = pDX->PrepareCtrl(id);
  if (pDX->SaveAndValidate()) {
    value = GetWindowText(control).toStdString();
    return;
  }
  const ControlList& controls = pDX->Controls();
  LoadMemo& memo = *controls.MemoOf(id);
  if (memo.Holds(controls.RevisionOf(id), value))
    return;
  Convert(value, memo.scratch);
  LoadText(control, memo.scratch);
  memo.Keep(controls.RevisionOf(id), value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (!pDX->SaveAndValidate() || pDX->Failed())
    return;
  // Both bounds are allowed: with 1 to 10, 0 and 11 are refused. The value has already been stored
  // by then.
  if (value < minValue || value > maxValue)
    pDX->Refuse(
        texts::Tr(texts::kParseIntRange).arg(QString::number(minValue), QString::number(maxValue)));
}

void DDX_Radio(CDataExchange* pDX, unsigned id, int& value) {
  if (pDX->Failed())
    return;
  pDX->PrepareCtrl(id);
  const auto radios = pDX->Controls().RadioGroup(id);
  if (pDX->SaveAndValidate()) {
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
      if (radios[i]->isChecked())
        value = static_cast<int>(i);
    return;
  }
  LoadMemo& memo = *pDX->Controls().MemoOf(id);
  if (memo.Holds(RevisionOf(radios), value))
    return;
  for (std::size_t i = 0; i < radios.size(); ++i) {
    // Positions count from 0, so 1 checks the second radio button; -1 matches none and clears them
    // all.
    const bool checked = static_cast<int>(i) == value;
    if (radios[i]->isChecked() != checked) // a radio already so is left alone
      radios[i]->setChecked(checked);
  }
  memo.Keep(RevisionOf(radios), value);
}

} // namespace framework
