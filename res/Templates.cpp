#include "res/Resources.h"

#include "res/Texts.h"
#include "res/resource.h"

#include "framework/Ids.h"

namespace ravelin::res {
namespace {

using namespace framework;
using enum ControlKind;
using enum ControlStyle;

constexpr ControlStyles V = Visible;

constexpr ControlTemplate kControlPanelControls[] = {
    {IDOK, PushButton, "Close", {260, 7, 50, 14}, V | DefPushButton | TabStop},
    {IDC_BIT0, PushButton, "0", {84, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit0Description}},
    {IDC_BIT1, PushButton, "1", {62, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit1Description}},
    {IDC_BIT2, PushButton, "2", {40, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit2Description}},
    {IDC_BIT3, PushButton, "3", {18, 32, 14, 14}, V | TabStop, 0,
     {.description = kBit3Description}},
    {IDC_RESET, PushButton, "Reset", {31, 55, 50, 14}, V | TabStop, 0,
     {.description = kResetDescription}},
    {IDC_HALF_STEP, AutoRadioButton, "Half Step", {129, 20, 48, 10}, V | Group},
    {IDC_FULL_STEP, AutoRadioButton, "Full Step", {191, 20, 48, 10}, V},
    {IDC_INTERVAL, Edit, "", {197, 51, 40, 14}, V | Border | TabStop | Number, 0,
     {.description = kIntervalDescription}},
    {IDC_RUN, PushButton, "Run Motor", {131, 70, 50, 14}, V | TabStop},
    {IDC_STOP, PushButton, "Stop Motor", {190, 70, 50, 14}, V | TabStop},
    {IDC_PORT_BITS, StaticText, "0 0 0 0", {49, 19, 26, 8}, V | Group, 0,
     {.description = kPortBitsDescription}},
    {kNoId, StaticText, "Port Bits:", {12, 19, 30, 8}, V | Group, 0, {.labelFor = IDC_PORT_BITS}},
    {kNoId, GroupBox, "Manual Port Control", {7, 7, 103, 89}, V},
    {kNoId, GroupBox, "Automatic Control", {119, 7, 136, 89}, V},
    {kNoId, StaticText, "Timer Interval (ms):", {131, 54, 60, 8}, V | Group, 0,
     {.labelFor = IDC_INTERVAL}},
    {IDC_FORWARD, AutoRadioButton, "Forward", {129, 33, 41, 10}, V | Group},
    {IDC_REVERSE, AutoRadioButton, "Reverse", {191, 33, 43, 10}, V},
    {IDC_SINGLE_STEP, PushButton, "Single Step", {31, 75, 50, 14}, V | TabStop, 0,
     {.description = kSingleStepDescription}},
};

constexpr ControlTemplate kAboutControls[] = {
    {kNoId, StaticIcon, "", {11, 17, 20, 20}, V, IDI_APP},
    {kNoId, StaticText, kVersionLine, {40, 10, 119, 8}, V | NoPrefix | Group},
    {kNoId, StaticText, kLegalNotice, {40, 25, 119, 8}, V | Group},
    {IDOK, PushButton, "OK", {178, 7, 50, 14}, V | DefPushButton | Group | TabStop},
};

} // namespace

const DialogTemplate kControlPanelTemplate{
    IDD_CONTROL_PANEL,
    DialogStyle::Visible | DialogStyle::SysMenu | DialogStyle::AppWindow,
    {0, 0, 320, 103},
    "Stepper Motor Drive Controller",
    "MS Sans Serif",
    8,
    kControlPanelControls,
};

const DialogTemplate kAboutTemplate{
    IDD_ABOUT,
    DialogStyle::SysMenu,
    {0, 0, 235, 55},
    "About Ravelin",
    "MS Sans Serif",
    8,
    kAboutControls,
};

} // namespace ravelin::res
