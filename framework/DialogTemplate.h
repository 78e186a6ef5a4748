// Dialog templates as data: the window's style, size and font, and its controls in template
// order. The order is the tab order and the order in which groups are scanned.
#pragma once

#include <QFlags>

#include <cstdint>
#include <span>
#include <string_view>

namespace framework {

// Dialog units: a quarter of the font's average character width across, an eighth of its
// height down. Not pixels.
struct DluRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind { PushButton, AutoRadioButton, Edit, StaticText, StaticIcon, GroupBox };

// A control's styles and a dialog's are separate typed sets: a style of the one kind does not
// compile where the other is asked for.
enum class ControlStyle : std::uint32_t {
  Group = 1u << 0, // starts a group that runs up to the next control with this style
  TabStop = 1u << 1,
  DefPushButton = 1u << 2, // Enter clicks it unless another push button has the focus
  Border = 1u << 3,
  Number = 1u << 4,   // typed non-digits are refused; pasted text is not checked
  NoPrefix = 1u << 5, // an ampersand is shown, not taken as a mnemonic
  Visible = 1u << 6,
};
Q_DECLARE_FLAGS(ControlStyles, ControlStyle)

enum class DialogStyle : std::uint32_t {
  Visible = 1u << 0,   // shown once created, without a modal run
  SysMenu = 1u << 1,   // a system menu and a close button
  AppWindow = 1u << 2, // its own task-bar button
};
Q_DECLARE_FLAGS(DialogStyles, DialogStyle)

// The id of a control that no code refers to: labels, frames, icons.
inline constexpr unsigned kNoId = 0xFFFF;

// What assistive technology is told beyond a control's kind and text.
struct AccessibleInfo {
  unsigned labelFor = kNoId;         // a static text's: the control it names
  std::string_view description = {}; // where the text alone says little; the tooltip too
};

struct ControlTemplate {
  unsigned id = kNoId;
  ControlKind kind = ControlKind::StaticText;
  std::string_view text;
  DluRect rect;
  ControlStyles styles;
  int iconId = 0; // for a static icon
  AccessibleInfo accessible = {};
};

struct DialogTemplate {
  int id = 0;
  DialogStyles style;
  DluRect rect;
  std::string_view caption;
  std::string_view fontFace;
  int fontPointSize = 8;
  std::span<const ControlTemplate> controls;
};

} // namespace framework

Q_DECLARE_OPERATORS_FOR_FLAGS(framework::ControlStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(framework::DialogStyles)
