/*
 * Resolves a dialog's controls once, in the constructor, into tables with one entry per template
 * index. A lookup by id goes through indexOfId_ to that index and reads the widget, change
 * counter, memo or group range there, so these tables must keep the length and order of controls_.
 * Radio buttons are stored per group under the index of its first control, which both radio
 * lookups reach through GroupRange.
 */
#include "framework/ControlList.h"

#include "framework/Controls.h"

#include <QPushButton>

namespace framework {

ControlList::ControlList(std::vector<Control> controls) : controls_(std::move(controls)) {
  const int count = static_cast<int>(controls_.size());
  auto startsGroup = [&](int i) {
    return i == 0 ||
           controls_[static_cast<std::size_t>(i)].tmpl->styles.testFlag(ControlStyle::Group);
  };
  groupOf_.resize(controls_.size());
  // Five controls with the group style on the fourth give the ranges {0, 2} and {3, 4}.
  for (int first = 0; first < count;) {
    int last = first;
    while (last + 1 < count && !startsGroup(last + 1))
      ++last;
    // Makes the entry even for a group without radio buttons, as the lookups use at(), which
    // throws on a missing key.
    std::vector<AutoRadioButton*>& radios = radios_[first];
    for (int i = first; i <= last; ++i) {
      groupOf_[static_cast<std::size_t>(i)] = {first, last};
      if (auto* radio =
              dynamic_cast<AutoRadioButton*>(controls_[static_cast<std::size_t>(i)].widget))
        radios.push_back(radio);
    }
    first = last + 1;
  }
  for (int i = 0; i < count; ++i) {
    const Control& c = controls_[static_cast<std::size_t>(i)];
    // emplace keeps an existing entry: of controls that share an id, the first in the template is
    // found.
    if (c.tmpl->id != kNoId)
      indexOfId_.emplace(c.tmpl->id, i);
    if (!defaultButton_ && c.tmpl->styles.testFlag(ControlStyle::DefPushButton))
      defaultButton_ = qobject_cast<QPushButton*>(c.widget);
    revised_.push_back(dynamic_cast<const Revised*>(c.widget));
  }
  memos_.resize(controls_.size());
}

std::optional<std::uint64_t> ControlList::RevisionOf(unsigned id) const {
  const auto it = indexOfId_.find(id);
  if (it == indexOfId_.end())
    return std::nullopt;
  const Revised* revised = revised_[static_cast<std::size_t>(it->second)];
  return revised ? std::optional(revised->Revision()) : std::nullopt;
}

LoadMemo* ControlList::MemoOf(unsigned id) const {
  const auto it = indexOfId_.find(id);
  return it == indexOfId_.end() ? nullptr : &memos_[static_cast<std::size_t>(it->second)];
}

QWidget* ControlList::Find(unsigned id) const {
  const auto it = indexOfId_.find(id);
  return it == indexOfId_.end() ? nullptr : controls_[static_cast<std::size_t>(it->second)].widget;
}

void ControlList::WrongControl(unsigned id) const {
  qFatal("the dialog has no control %u of the expected kind", id);
}

int ControlList::IndexOf(const QWidget* w) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].widget == w)
      return static_cast<int>(i);
  return -1;
}

// The index is not checked, so a -1 from IndexOf must be sorted out before the call.
std::pair<int, int> ControlList::GroupRange(int index) const {
  return groupOf_[static_cast<std::size_t>(index)];
}

std::span<AutoRadioButton* const> ControlList::RadioGroup(unsigned firstId) const {
  const auto it = indexOfId_.find(firstId);
  if (it == indexOfId_.end())
    return {};
  const std::vector<AutoRadioButton*>& radios = radios_.at(GroupRange(it->second).first);
  // A group taken from a radio inside it counts from there, as the exchange does.
  std::span<AutoRadioButton* const> all(radios);
  // The id of a control that is no radio button matches none, which ends in an empty span.
  while (!all.empty() && all.front() != controls_[static_cast<std::size_t>(it->second)].widget)
    all = all.subspan(1);
  return all;
}

std::span<AutoRadioButton* const> ControlList::RadioGroupHolding(unsigned id) const {
  const auto it = indexOfId_.find(id);
  if (it == indexOfId_.end())
    return {};
  return radios_.at(GroupRange(it->second).first);
}

} // namespace framework
