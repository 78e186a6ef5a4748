// The program's resource and control numbers.
#pragma once

namespace ravelin::res {

inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDS_ABOUT_MENU = 101;
inline constexpr int IDD_CONTROL_PANEL = 102;
inline constexpr int IDS_MOTOR_MENU = 103;
// The motor view is drawn, not built from a template: the number gives it its help context.
inline constexpr int IDD_MOTOR_VIEW = 104;
inline constexpr int IDI_APP = 128;

inline constexpr unsigned IDC_PORT_BITS = 1000;
inline constexpr unsigned IDC_BIT0 = 1001;
inline constexpr unsigned IDC_BIT1 = 1002;
inline constexpr unsigned IDC_BIT2 = 1003;
inline constexpr unsigned IDC_BIT3 = 1004;
inline constexpr unsigned IDC_RESET = 1005;
inline constexpr unsigned IDC_HALF_STEP = 1006;
inline constexpr unsigned IDC_FULL_STEP = 1007;
inline constexpr unsigned IDC_INTERVAL = 1008;
inline constexpr unsigned IDC_RUN = 1009;
inline constexpr unsigned IDC_STOP = 1010;
inline constexpr unsigned IDC_FORWARD = 1012;
inline constexpr unsigned IDC_REVERSE = 1013;
inline constexpr unsigned IDC_SINGLE_STEP = 1014;

// A system-menu command: its low four bits are left clear for the system.
inline constexpr unsigned IDM_ABOUT = 0x0010;
inline constexpr unsigned IDM_MOTOR_VIEW = 0x0020;

} // namespace ravelin::res
