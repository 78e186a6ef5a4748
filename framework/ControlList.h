// A dialog's controls as built from its template, resolved once: each id to its widget, and
// each control to the group it belongs to. The dialog manager, the data exchange and the
// dialog itself all look controls up here.
#pragma once

#include "framework/DialogTemplate.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class QPushButton;
class QWidget;

namespace framework {

class AutoRadioButton;
class Revised;

struct Control {
  const ControlTemplate* tmpl;
  QWidget* widget;
};

// What the last load put into a control, and the control's count of changes just after it: a
// load of the same value into a control that nothing has changed since is left out.
struct LoadMemo {
  bool Holds(std::optional<std::uint64_t> now, int value) const {
    return kept && now == revision && number == value;
  }
  bool Holds(std::optional<std::uint64_t> now, const std::string& value) const {
    return kept && now == revision && text == value;
  }
  void Keep(std::optional<std::uint64_t> now, int value) {
    kept = now.has_value();
    revision = now.value_or(0);
    number = value;
  }
  void Keep(std::optional<std::uint64_t> now, const std::string& value) {
    kept = now.has_value();
    revision = now.value_or(0);
    text = value; // its storage is reused: no allocation for a text no longer than the last
  }

  bool kept = false;
  std::uint64_t revision = 0;
  int number = 0;
  std::string text;
  QString scratch; // storage a text load converts into, kept for the next one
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

  // The control's count of changes; none for a control that keeps no count.
  std::optional<std::uint64_t> RevisionOf(unsigned id) const;
  // What the last load put into the control of that id; null when the dialog has none.
  LoadMemo* MemoOf(unsigned id) const;

private:
  [[noreturn]] void WrongControl(unsigned id) const;

  std::vector<Control> controls_;
  std::unordered_map<unsigned, int> indexOfId_;
  std::vector<std::pair<int, int>> groupOf_; // per template index
  // Per group start index, the radio buttons of that group.
  std::unordered_map<int, std::vector<AutoRadioButton*>> radios_;
  QPushButton* defaultButton_ = nullptr;
  std::vector<const Revised*> revised_; // per template index, null for a control without a count
  mutable std::vector<LoadMemo> memos_; // per template index
};

template <class W>
W* ControlList::Get(unsigned id) const {
  auto* w = dynamic_cast<W*>(Find(id));
  if (!w)
    WrongControl(id);
  return w;
}

} // namespace framework
