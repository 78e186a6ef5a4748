// A dialog's event map: one static table of (event, control id, member handler), dispatched by
// the framework. A row shape exists for each kind of handler the dialogs use.
#pragma once

#include <QIcon>

#include <span>
#include <type_traits>
#include <variant>

namespace framework {

enum class Msg {
  Command,    // a button click, or a command such as IDOK; id is the control or command
  Timer,      // id is the timer's
  SysCommand, // a system-menu choice; id is the command
  Paint,
  QueryDragIcon,
  Posted, // a dialog's own deferred event; id is the dialog's to choose
};

struct Event {
  Msg msg;
  unsigned id = 0;
  QIcon* dragIcon = nullptr; // QueryDragIcon's answer goes here
};

template <class D>
struct EventMapEntry {
  using Plain = void (D::*)();
  using WithId = void (D::*)(unsigned id);
  using IconQuery = QIcon (D::*)();

  Msg msg;
  unsigned firstId = 0;
  unsigned lastId = 0;
  std::variant<Plain, WithId, IconQuery> handler;

  static constexpr EventMapEntry Clicked(unsigned id, Plain h) { return {Msg::Command, id, id, h}; }
  // Neighbouring controls of one kind, one handler told which of them was clicked.
  static constexpr EventMapEntry ClickedRange(unsigned first, unsigned last, WithId h) {
    return {Msg::Command, first, last, h};
  }
  // A command that is no control's click, such as ID_HELP.
  static constexpr EventMapEntry Command(unsigned id, Plain h) { return {Msg::Command, id, id, h}; }
  static constexpr EventMapEntry Timer(WithId h) { return {Msg::Timer, 0, 0, h}; }
  static constexpr EventMapEntry SysCommand(WithId h) { return {Msg::SysCommand, 0, 0, h}; }
  static constexpr EventMapEntry Paint(Plain h) { return {Msg::Paint, 0, 0, h}; }
  static constexpr EventMapEntry QueryDragIcon(IconQuery h) {
    return {Msg::QueryDragIcon, 0, 0, h};
  }
  static constexpr EventMapEntry Posted(unsigned id, Plain h) { return {Msg::Posted, id, id, h}; }

  bool Matches(const Event& e) const {
    if (e.msg != msg)
      return false;
    if (msg == Msg::Command || msg == Msg::Posted)
      return e.id >= firstId && e.id <= lastId;
    return true;
  }
};

// Runs the first row that matches; false when none does.
template <class D>
bool DispatchEventMap(D& target, std::span<const EventMapEntry<D>> map, Event& e) {
  for (const auto& row : map) {
    if (!row.Matches(e))
      continue;
    std::visit(
        [&](auto handler) {
          using H = decltype(handler);
          if constexpr (std::is_same_v<H, typename EventMapEntry<D>::Plain>)
            (target.*handler)();
          else if constexpr (std::is_same_v<H, typename EventMapEntry<D>::WithId>)
            (target.*handler)(e.id);
          else if (e.dragIcon)
            *e.dragIcon = (target.*handler)();
        },
        row.handler);
    return true;
  }
  return false;
}

} // namespace framework
