// How far a one-stop journey may stray from the direct route: the allowed
// total mileage through a connecting city, the steps by which it is widened
// when too few cities qualify, and the rule that keeps neighbour airports of
// one metropolitan area apart. Shared by the one-stop search and ROUTES.
#pragma once

#include <optional>

namespace tq::search {

// Allowed total miles through a connecting city for a direct distance d,
// rounded half up in whole miles (1.12 d at the ends, up to 1.3 d at 1500).
int MileageLimit(int d);
// The widening step for a limit: 400 from 3500 to below 6000, 200 from 2500,
// 100 from 1500, 50 above 200; nullopt outside these bands (no widening).
std::optional<int> WideningStep(int limit);
// True when a connecting city lies within 150 miles of the origin or the
// destination that belongs to a metropolitan group (a neighbour airport).
bool NeighbourOfMetroEnd(int from, int to, int milesToFrom, int milesToTo);

}  // namespace tq::search
