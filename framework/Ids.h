// Command and message numbers that the framework itself gives meaning to.
#pragma once

namespace framework {

inline constexpr unsigned IDOK = 1;
inline constexpr unsigned IDCANCEL = 2;
inline constexpr unsigned ID_HELP = 0xE146;

// System commands: the low four bits are the system's own, so a handler compares only the rest.
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_CLOSE = 0xF060;
constexpr unsigned SystemCommandOf(unsigned id) { return id & 0xFFF0; }

// A dialog's help context is this plus its template number.
inline constexpr unsigned kHelpContextBase = 0x20000;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

} // namespace framework
