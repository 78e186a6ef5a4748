// A dialog's controls as built from its template, resolved once: each id to its widget, and
// each control to the group it belongs to. The dialog manager, the data exchange and the
// dialog itself all look controls up here.
#pragma once

#include "framework/DialogTemplate.h"

#include <QtGlobal>

#include <span>
#include <unordered_map>
#include <vector>

class QPushButton;
class QWidget;

namespace framework {

class AutoRadioButton;

struct Control {
  const ControlTemplate* tmpl;
  QWidget* widget;
};

class ControlList {
public:
  ControlList() = default;
  explicit ControlList(std::vector<Control> controls);

  std::span<const Control> All() const { return controls_; }

  // Null when the dialog has no control of that id.
  QWidget* Find(unsigned id) const;
  // The control as its widget type; a wrong id or kind is a programming error and fails loudly.
  template <class W>
  W* Get(unsigned id) const;

  // Template index of w, or -1.
  int IndexOf(const QWidget* w) const;
  // First and last template index of the group that holds the control at index. A group runs
  // from a control with the group style (or the first control) up to the next one.
  std::pair<int, int> GroupRange(int index) const;
  // The radio buttons of the group that starts at firstId, in template order.
  std::span<AutoRadioButton* const> RadioGroup(unsigned firstId) const;
  // The radio buttons of the group that holds the one with this id.
  std::span<AutoRadioButton* const> RadioGroupHolding(unsigned id) const;
  QPushButton* DefaultButton() const { return defaultButton_; }

private:
  [[noreturn]] void WrongControl(unsigned id) const;

  std::vector<Control> controls_;
  std::unordered_map<unsigned, int> indexOfId_;
  std::vector<std::pair<int, int>> groupOf_; // per template index
  // Per group start index, the radio buttons of that group.
  std::unordered_map<int, std::vector<AutoRadioButton*>> radios_;
  QPushButton* defaultButton_ = nullptr;
};

template <class W>
W* ControlList::Get(unsigned id) const {
  auto* w = dynamic_cast<W*>(Find(id));
  if (!w)
    WrongControl(id);
  return w;
}

} // namespace framework
