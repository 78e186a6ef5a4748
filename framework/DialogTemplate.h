// Dialog templates as data: the window's style, size and font, and its controls in template
// order. The order is the tab order and the order in which groups are scanned.
#pragma once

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

enum ControlStyle : std::uint32_t {
  kNoStyle = 0,
  kGroup = 1u << 0,         // starts a group that runs up to the next control with this style
  kTabStop = 1u << 1,
  kDefPushButton = 1u << 2, // Enter clicks it unless another push button has the focus
  kBorder = 1u << 3,
  kNumber = 1u << 4,        // typed non-digits are refused; pasted text is not checked
  kAutoHScroll = 1u << 5,
  kNoPrefix = 1u << 6,      // an ampersand is shown, not taken as a mnemonic
  kVisible = 1u << 7,
};

enum DialogStyle : std::uint32_t {
  kPopup = 1u << 0,
  kDialogVisible = 1u << 1,
  kCaption = 1u << 2,
  kSysMenu = 1u << 3,
  kModalFrame = 1u << 4,
  kSetFont = 1u << 5,
  kAppWindow = 1u << 6, // its own task-bar button
};

// The id of a control that no code refers to: labels, frames, icons.
inline constexpr unsigned kNoId = 0xFFFF;

// What assistive technology is told beyond a control's kind and text.
struct AccessibleInfo {
  unsigned labelFor = kNoId;          // a static text's: the control it names
  std::string_view description = {}; // where the text alone says little; the tooltip too
};

struct ControlTemplate {
  unsigned id = kNoId;
  ControlKind kind = ControlKind::StaticText;
  std::string_view text;
  DluRect rect;
  std::uint32_t styles = kNoStyle;
  int iconId = 0; // for a static icon
  AccessibleInfo accessible = {};
};

struct DialogTemplate {
  int id = 0;
  std::uint32_t style = kNoStyle;
  DluRect rect;
  std::string_view caption;
  std::string_view fontFace;
  int fontPointSize = 8;
  std::span<const ControlTemplate> controls;
};

} // namespace framework
