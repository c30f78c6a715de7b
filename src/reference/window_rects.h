// The fixed rectangles of the function-key and reference windows (top row,
// left column, bottom row, right column).
#pragma once

#include "state/state.h"

namespace tq::reference {

inline constexpr state::Rect kCityRect{2, 62, 23, 79};
inline constexpr state::Rect kCityRectF5{2, 39, 23, 56};
inline constexpr state::Rect kAirlineRect{2, 55, 23, 79};
inline constexpr state::Rect kAirlineRectF5{2, 32, 23, 56};
inline constexpr state::Rect kCalendarRect{14, 2, 23, 31};
inline constexpr state::Rect kEquipmentRect{2, 2, 23, 56};
inline constexpr state::Rect kEquipmentByAirlineRect{2, 25, 23, 79};
inline constexpr state::Rect kOfficialCodesRect{2, 48, 23, 79};
inline constexpr state::Rect kAirportCodesRect{2, 35, 23, 79};

}  // namespace tq::reference
