// Command and message numbers that the framework itself gives meaning to.
#pragma once

namespace framework {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_HELP = 0xE146;

// System commands: the low four bits are the system's own and are masked off by handlers.
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_CLOSE = 0xF060;

// A dialog's help context is this plus its template number.
inline constexpr unsigned kHelpContextBase = 0x20000;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

} // namespace framework
