// The names of the keys that end a field edit, as the editors return them
// and the query form's movement table reads them.
#pragma once

namespace tq::state {

namespace keyname {
inline constexpr const char* kEnter = "ent";
inline constexpr const char* kTab = "tab";
inline constexpr const char* kEsc = "esc";
inline constexpr const char* kShiftTab = "shtab";
inline constexpr const char* kAltP = "altp";
inline constexpr const char* kHome = "home";
inline constexpr const char* kEnd = "endkey";
inline constexpr const char* kUp = "upar";
inline constexpr const char* kDown = "dnar";
inline constexpr const char* kLeft = "lfar";
inline constexpr const char* kRight = "rtar";
inline constexpr const char* kCtrlEnd = "ctrlend";
inline constexpr const char* kCtrlHome = "ctrlhome";
inline constexpr const char* kCtrlPgUp = "ctrlpgup";
inline constexpr const char* kCtrlPgDn = "ctrlpgdn";
inline constexpr const char* kF5 = "F5";
inline constexpr const char* kF10 = "F10";
inline constexpr const char* kSpace = "sp";
inline constexpr const char* kSelect = "select";
inline constexpr const char* kFull = "full";
}  // namespace keyname

}  // namespace tq::state
