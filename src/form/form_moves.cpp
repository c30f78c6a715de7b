// The query form's movement table: one row per field, one column per exit
// key (Tab, Enter or full, Down, Shift-Tab, Up, Home, End, any other key). With "NON-STOP" selected the stops
// choice keeps the cursor, so the options and preferences are reached only with "ONE-STOP".
#include "form/form_moves.h"

#include <algorithm>
#include <array>
#include <deque>

#include "state/exit_key.h"

namespace tq::form {

namespace {

using state::ExitKey;
using F = Field;

// The columns of a row: the keys a field's move depends on; every other
// key takes "other".
enum class Column { kTab, kEnter, kDown, kShiftTab, kUp, kHome, kEnd, kOther };
inline constexpr std::size_t kColumnCount = 8;
using Row = std::array<Move, kColumnCount>;

constexpr Dest To(Field field) { return {Target::kField, field}; }
constexpr Dest kStay{Target::kStay, F::kTo};
constexpr Dest kFinal{Target::kFinalValidation, F::kTo};
constexpr Dest kPlaneChangeIfOneStop{Target::kPlaneChangeIfOneStop, F::kTo};
constexpr Dest kAvoidedCity1IfOneStop{Target::kAvoidedCity1IfOneStop, F::kTo};
constexpr Dest kInterlineIfOk{Target::kInterlineIfOk, F::kTo};
constexpr Dest kInterlineIfPlaneChangeOk{Target::kInterlineIfPlaneChangeOk, F::kTo};

constexpr Move Go(Dest dest) { return {false, dest, dest}; }
constexpr Move Go(Field field) { return Go(To(field)); }
constexpr Move Check(Dest pass, Dest blank) { return {true, pass, blank}; }
constexpr Move Check(Field pass) { return Check(To(pass), To(pass)); }
constexpr Move Check(Field pass, Field blank) { return Check(To(pass), To(blank)); }

// A preference field (airline or city) with its neighbours in form order.
// A blank field left with Enter jumps to the first field of the next group.
constexpr Row Preference(Field next, Field previous, Field nextGroup, Field up, Field end) {
  return {Go(next), Check(next, nextGroup), Go(nextGroup), Go(previous),
          Go(up),   Go(F::kStops),          Go(end),       Go(next)};
}

// Everything after the stops choice that ends on "first avoided city".
constexpr Row Option(Dest forward, Dest back) {
  return {Go(forward), Go(forward),   Go(forward),          Go(back),
          Go(back),    Go(F::kStops), Go(F::kAvoidedCity1), Go(kStay)};
}

constexpr std::array<Row, kFieldCount> kTable = {{
    // TO
    {Go(F::kFrom), Check(F::kFrom), Go(F::kFrom), Go(kStay), Go(kStay), Go(F::kFrom), Go(F::kStops),
     Go(F::kFrom)},
    // FROM
    {Go(F::kDate), Check(F::kDate), Go(F::kDate), Go(F::kTo), Go(F::kTo), Go(F::kTo), Go(F::kStops),
     Go(F::kDate)},
    // date: a valid date fills in the day and goes straight to the time;
    // a blank one goes on to the day.
    {Go(F::kDay), Check(F::kTime, F::kDay), Go(F::kDay), Go(F::kFrom), Go(F::kFrom), Go(F::kTo),
     Go(F::kStops), Go(F::kDay)},
    // day: the check itself sends a day typed beside a date back to the date.
    {Go(F::kTime), Check(F::kTime), Go(F::kTime), Go(F::kDate), Go(F::kDate), Go(F::kTo), Go(F::kStops),
     Check(F::kTime)},
    // time
    {Go(F::kStops), Check(F::kStops), Go(F::kStops), Go(F::kDay), Go(F::kDay), Go(F::kTo), Go(F::kStops),
     Go(F::kStops)},
    // stops
    {Go(kPlaneChangeIfOneStop), Go(kPlaneChangeIfOneStop), Go(kPlaneChangeIfOneStop), Go(F::kTime),
     Go(F::kTime), Go(F::kTo), Go(kAvoidedCity1IfOneStop), Go(kStay)},
    // plane change
    {Go(kInterlineIfOk), Go(kInterlineIfOk), Go(kInterlineIfOk), Go(F::kStops), Go(F::kStops), Go(F::kStops),
     Go(F::kAvoidedCity1), Go(kStay)},
    // interline
    Option(To(F::kAlternatives), To(F::kPlaneChange)),
    // alternatives
    Option(To(F::kLate), kInterlineIfPlaneChangeOk),
    // late connections
    Option(To(F::kPreferredAirline1), To(F::kAlternatives)),
    // preferred airlines
    Preference(F::kPreferredAirline2, F::kLate, F::kAvoidedAirline1, F::kLate, F::kAvoidedCity1),
    Preference(F::kPreferredAirline3, F::kPreferredAirline1, F::kAvoidedAirline1, F::kLate, F::kAvoidedCity1),
    Preference(F::kAvoidedAirline1, F::kPreferredAirline2, F::kAvoidedAirline1, F::kLate, F::kAvoidedCity1),
    // avoided airlines
    Preference(F::kAvoidedAirline2, F::kPreferredAirline3, F::kPreferredCity1, F::kPreferredAirline1,
               F::kAvoidedCity1),
    Preference(F::kAvoidedAirline3, F::kAvoidedAirline1, F::kPreferredCity1, F::kPreferredAirline1,
               F::kAvoidedCity1),
    Preference(F::kPreferredCity1, F::kAvoidedAirline2, F::kPreferredCity1, F::kPreferredAirline1,
               F::kAvoidedCity1),
    // preferred cities
    Preference(F::kPreferredCity2, F::kAvoidedAirline3, F::kAvoidedCity1, F::kAvoidedAirline1,
               F::kAvoidedCity1),
    Preference(F::kPreferredCity3, F::kPreferredCity1, F::kAvoidedCity1, F::kAvoidedAirline1,
               F::kAvoidedCity1),
    Preference(F::kAvoidedCity1, F::kPreferredCity2, F::kAvoidedCity1, F::kAvoidedAirline1, F::kAvoidedCity1),
    // avoided city 1
    {Go(F::kAvoidedCity2), Check(F::kAvoidedCity2), Go(kStay), Go(F::kPreferredCity3), Go(F::kPreferredCity1),
     Go(F::kStops), Go(kStay), Go(F::kAvoidedCity2)},
    // avoided city 2
    {Go(F::kAvoidedCity3), Check(F::kAvoidedCity3), Go(kStay), Go(F::kAvoidedCity1), Go(F::kPreferredCity1),
     Go(F::kStops), Go(F::kAvoidedCity1), Go(F::kAvoidedCity3)},
    // avoided city 3: a valid city left with Enter goes back to TO, a blank one stays.
    {Go(kStay), Check(To(F::kTo), kStay), Go(kStay), Go(F::kAvoidedCity2), Go(F::kPreferredCity1),
     Go(F::kStops), Go(F::kAvoidedCity1), Go(kFinal)},
}};

// "select" is a pick from a list window: it finishes the TO and FROM fields
// like Enter and the preference fields like Tab.
Column ColumnFor(Field field, ExitKey key) {
  switch (key) {
    case ExitKey::kTab:
      return Column::kTab;
    case ExitKey::kEnter:
    case ExitKey::kFull:
      return Column::kEnter;
    case ExitKey::kSelect:
      return field == F::kTo || field == F::kFrom ? Column::kEnter : Column::kTab;
    case ExitKey::kDown:
      return Column::kDown;
    case ExitKey::kShiftTab:
      return Column::kShiftTab;
    case ExitKey::kUp:
      return Column::kUp;
    case ExitKey::kHome:
      return Column::kHome;
    case ExitKey::kEnd:
      return Column::kEnd;
    default:
      return Column::kOther;
  }
}

}  // namespace

Move MoveFor(Field field, ExitKey key) {
  const Row& row = kTable[static_cast<std::size_t>(field)];
  return row[static_cast<std::size_t>(ColumnFor(field, key))];
}

Next Resolve(const Dest& dest, Field current, const state::FormValues& values) {
  const bool oneStop = SecondSelected(values, F::kStops);
  const bool planeChangeOk = SecondSelected(values, F::kPlaneChange);
  switch (dest.target) {
    case Target::kField:
      return {false, dest.field};
    case Target::kStay:
      return {false, current};
    case Target::kFinalValidation:
      return {true, current};
    case Target::kPlaneChangeIfOneStop:
      return {false, oneStop ? F::kPlaneChange : current};
    case Target::kAvoidedCity1IfOneStop:
      return {false, oneStop ? F::kAvoidedCity1 : current};
    case Target::kInterlineIfOk:
      return {false, planeChangeOk ? F::kInterline : F::kAlternatives};
    case Target::kInterlineIfPlaneChangeOk:
      return {false, planeChangeOk ? F::kInterline : F::kPlaneChange};
  }
  return {false, current};
}

namespace {

// The keys a route is made of, in the order ties are broken.
constexpr std::array<ExitKey, 7> kRouteKeys = {ExitKey::kTab,  ExitKey::kDown, ExitKey::kShiftTab,
                                               ExitKey::kUp,   ExitKey::kHome, ExitKey::kEnd,
                                               ExitKey::kEnter};

// Where key leads from field, its check taken as passing (or blank, for a
// blank field); nullopt when it leads to the final validation, or runs a
// check where checks are not wanted.
std::optional<Field> Planned(Field field, ExitKey key, const state::FormValues& values, bool checks) {
  const Move move = MoveFor(field, key);
  if (move.check && !checks) {
    return std::nullopt;
  }
  const bool blank = move.check && IsTextField(field) && IsBlank(FieldText(values, field));
  const Next next = Resolve(blank ? move.blank : move.pass, field, values);
  if (next.finalValidation) {
    return std::nullopt;
  }
  return next.field;
}

std::optional<std::vector<ExitKey>> Search(Field from, Field to, const state::FormValues& values,
                                           bool checks) {
  struct Reached {
    bool seen = false;
    Field previous = F::kTo;
    ExitKey key = ExitKey::kTab;
  };
  std::array<Reached, kFieldCount> reached{};
  const auto at = [&reached](Field field) -> Reached& { return reached[static_cast<std::size_t>(field)]; };
  at(from).seen = true;
  std::deque<Field> queue = {from};
  while (!queue.empty() && !at(to).seen) {
    const Field field = queue.front();
    queue.pop_front();
    for (const ExitKey key : kRouteKeys) {
      const std::optional<Field> next = Planned(field, key, values, checks);
      if (next && !at(*next).seen) {
        at(*next) = {true, field, key};
        queue.push_back(*next);
      }
    }
  }
  if (!at(to).seen) {
    return std::nullopt;
  }
  std::vector<ExitKey> keys;
  for (Field field = to; field != from; field = at(field).previous) {
    keys.push_back(at(field).key);
  }
  std::reverse(keys.begin(), keys.end());
  return keys;
}

}  // namespace

// Moves without a check first: a click then never stops on a refusal the
// keys could have gone round.
std::optional<std::vector<ExitKey>> RouteTo(Field from, Field to, const state::FormValues& values) {
  if (auto route = Search(from, to, values, false)) {
    return route;
  }
  return Search(from, to, values, true);
}

std::optional<Field> FieldAt(int row, int column) {
  for (int i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    const state::FieldDescription& d = Layout(field).description;
    const int width = IsTextField(field) ? d.width : static_cast<int>(d.label1.size() + 1 + d.label2.size());
    if (row == d.row && column >= d.column && column < d.column + width) {
      return field;
    }
  }
  return std::nullopt;
}

}  // namespace tq::form
