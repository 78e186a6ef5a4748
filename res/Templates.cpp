/*
 * Lays out the control panel and the About box as constant tables, with no behaviour of their own.
 * Each template joins a dialog id, style, size, title and font to one of the control arrays above
 * it. A control that code must reach has an id, while captions and frames use kNoId; a caption
 * names the control it describes through labelFor. Wording marked with QT_TRANSLATE_NOOP is still
 * the source text here and is translated when it is looked up.
 */
#include "res/Resources.h"

#include "res/Texts.h"
#include "res/resource.h"

#include "framework/Ids.h"

namespace ravelin::res {
namespace {

using namespace framework;
using enum ControlKind;
using enum ControlStyle;

// Typed as the flag set rather than the single enumerator, so an entry can pass it alone or add to
// it, as in V | TabStop. Every entry in both arrays starts from it; one without it would lack
// Visible.
constexpr ControlStyles V = Visible;

// clang-format off
constexpr ControlTemplate kControlPanelControls[] = {
    {IDOK, PushButton, QT_TRANSLATE_NOOP("Ravelin", "Close"),
     {260, 7, 50, 14}, V | DefPushButton | TabStop, 0, {.description = kCloseDescription}},
    {IDC_BIT0, PushButton, "0", {84, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit0Description}},
    {IDC_BIT1, PushButton, "1", {62, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit1Description}},
    {IDC_BIT2, PushButton, "2", {40, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit2Description}},
    {IDC_BIT3, PushButton, "3", {18, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit3Description}},
    {IDC_RESET, PushButton, QT_TRANSLATE_NOOP("Ravelin", "Reset"), {31, 55, 50, 14}, V | TabStop, 0,
     {.description = kResetDescription}},
    {IDC_HALF_STEP, AutoRadioButton, QT_TRANSLATE_NOOP("Ravelin", "Half Step"),
     {129, 20, 48, 10}, V | Group, 0, {.description = kHalfStepDescription}},
    {IDC_FULL_STEP, AutoRadioButton, QT_TRANSLATE_NOOP("Ravelin", "Full Step"),
     {191, 20, 48, 10}, V, 0, {.description = kFullStepDescription}},
    {IDC_INTERVAL, Edit, "", {197, 51, 40, 14}, V | Border | TabStop | Number, 0,
     {.description = kIntervalDescription}},
    {IDC_RUN, PushButton, QT_TRANSLATE_NOOP("Ravelin", "Run Motor"),
     {131, 70, 50, 14}, V | TabStop, 0, {.description = kRunDescription}},
    {IDC_STOP, PushButton, QT_TRANSLATE_NOOP("Ravelin", "Stop Motor"),
     {190, 70, 50, 14}, V | TabStop, 0, {.description = kStopDescription}},
    {IDC_PORT_BITS, StaticText, "0 0 0 0", {49, 19, 26, 8}, V | Group, 0,
     {.description = kPortBitsDescription}},
    {kNoId, StaticText, QT_TRANSLATE_NOOP("Ravelin", "Port Bits:"),
     {12, 19, 30, 8}, V | Group, 0, {.labelFor = IDC_PORT_BITS}},
    {kNoId, GroupBox, QT_TRANSLATE_NOOP("Ravelin", "Manual Port Control"), {7, 7, 103, 89}, V},
    {kNoId, GroupBox, QT_TRANSLATE_NOOP("Ravelin", "Automatic Control"), {119, 7, 136, 89}, V},
    {kNoId, StaticText, QT_TRANSLATE_NOOP("Ravelin", "Timer Interval (ms):"),
     {131, 54, 60, 8}, V | Group, 0,
     {.labelFor = IDC_INTERVAL}},
    {IDC_FORWARD, AutoRadioButton, QT_TRANSLATE_NOOP("Ravelin", "Forward"),
     {129, 33, 41, 10}, V | Group, 0, {.description = kForwardDescription}},
    {IDC_REVERSE, AutoRadioButton, QT_TRANSLATE_NOOP("Ravelin", "Reverse"), {191, 33, 43, 10}, V,
     0, {.description = kReverseDescription}},
    {IDC_SINGLE_STEP, PushButton, QT_TRANSLATE_NOOP("Ravelin", "Single Step"),
     {31, 75, 50, 14}, V | TabStop, 0,
     {.description = kSingleStepDescription}},
};
// clang-format on

// clang-format off
constexpr ControlTemplate kAboutControls[] = {
    {kNoId, StaticIcon, "", {11, 17, 20, 20}, V, IDI_APP},
    {kNoId, StaticText, kVersionLine, {40, 10, 119, 8}, V | NoPrefix | Group},
    {kNoId, StaticText, kLegalNotice, {40, 25, 119, 8}, V | Group},
    {IDOK, PushButton, QT_TRANSLATE_NOOP("Ravelin", "OK"),
     {178, 7, 50, 14}, V | DefPushButton | Group | TabStop, 0,
     {.description = kAboutOkDescription}},
};
// clang-format on

} // namespace

// The extern declaration in res/Resources.h gives this constant external linkage; without that
// include it would be private to this file. Rectangles are x, y, width, height: Close at 260 with
// width 50 ends at 310, inside the width of 320, and the group boxes end at 7 + 89 = 96 of 103.
// The bit buttons run from x 84 for bit 0 down to 18 for bit 3, so they read 3 2 1 0 like the Port
// Bits text.
const DialogTemplate kControlPanelTemplate{
    IDD_CONTROL_PANEL,     DialogStyle::Visible | DialogStyle::SysMenu | DialogStyle::AppWindow,
    {0, 0, 320, 103},      QT_TRANSLATE_NOOP("Ravelin", "Stepper Motor Drive Controller"),
    "MS Sans Serif",       8,
    kControlPanelControls,
};

// Unlike the panel, it carries neither Visible nor AppWindow. OK ends at 178 + 50 = 228 of 235, so
// a wider button or a longer translated line needs the width checked again.
const DialogTemplate kAboutTemplate{
    IDD_ABOUT,       DialogStyle::SysMenu,
    {0, 0, 235, 55}, QT_TRANSLATE_NOOP("Ravelin", "About Ravelin"),
    "MS Sans Serif", 8,
    kAboutControls,
};

} // namespace ravelin::res
