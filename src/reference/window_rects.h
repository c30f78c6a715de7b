// The fixed rectangles of the function-key and reference windows (top row,
// left column, bottom row, right column).
#pragma once

#include "app/state.h"

namespace tq::reference {

inline constexpr app::Rect kCityRect{2, 62, 23, 79};
inline constexpr app::Rect kCityRectF5{2, 39, 23, 56};
inline constexpr app::Rect kAirlineRect{2, 55, 23, 79};
inline constexpr app::Rect kAirlineRectF5{2, 32, 23, 56};
inline constexpr app::Rect kCalendarRect{14, 2, 23, 31};
inline constexpr app::Rect kEquipmentRect{2, 2, 23, 56};
inline constexpr app::Rect kEquipmentByAirlineRect{2, 25, 23, 79};
inline constexpr app::Rect kOfficialCodesRect{2, 48, 23, 79};
inline constexpr app::Rect kAirportCodesRect{2, 35, 23, 79};

}  // namespace tq::reference
