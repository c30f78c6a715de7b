// The form's values as a search query and back. Choices are read by their
// second word ("ONE-STOP", "OK"), as the form selects them.
#include "form/search_query.h"

#include "form/form_fields.h"

namespace tq::form {
namespace {

// Fields of texts and indexes (CityField or AirlineField).
template <typename FieldValue, std::size_t N>
std::array<FieldValue, N> Fields(const std::array<std::string, N>& texts, const std::array<int, N>& indexes) {
  // One N serves both arrays, so texts and indexes of unequal count do not compile; slot i of the
  // result pairs text i with index i.
  std::array<FieldValue, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = {texts[i], indexes[i]};
  }
  return out;
}

}  // namespace

// The day comes from travelDay and travelDate is not read, so a typed date counts only through the
// day filled in from it.
search::Query QueryOfForm(const state::FormValues& values, search::TimeType timeType) {
  search::Query q;
  q.to = {values.toCity, values.toIndex};
  q.from = {values.fromCity, values.fromIndex};
  q.travelDay = values.travelDay;
  q.travelTime = values.travelTime;
  q.timeType = timeType;
  // The sense is reversed here: "ONE-STOP" selected gives false.
  q.nonStopOnly = !SecondSelected(values, Field::kStops);
  q.planeChange = SecondSelected(values, Field::kPlaneChange);
  q.interline = SecondSelected(values, Field::kInterline);
  // Passed on as it stands. Nothing here ties it to the interline choice, so ApplyOptionRules must
  // have run after the last change of either option.
  q.connectMinutes = values.connectMinutes;
  q.alternatives = SecondSelected(values, Field::kAlternatives);
  q.lateConnections = SecondSelected(values, Field::kLate);
  q.preferredAirlines = Fields<search::AirlineField>(values.preferredAirlines, values.preferredAirlineIndex);
  q.avoidedAirlines = Fields<search::AirlineField>(values.avoidedAirlines, values.avoidedAirlineIndex);
  q.preferredCities = Fields<search::CityField>(values.preferredCities, values.preferredCityIndex);
  q.avoidedCities = Fields<search::CityField>(values.avoidedCities, values.avoidedCityIndex);
  return q;
}

void ApplySearchOutcome(const search::SearchOutcome& outcome, state::FormValues& values) {
  // Padding restores the full field width, 16 cells for a city and 9 for the day.
  values.toCity = Padded(outcome.to.text, Layout(Field::kTo).description.width);
  values.toIndex = outcome.to.index;
  values.fromCity = Padded(outcome.from.text, Layout(Field::kFrom).description.width);
  values.fromIndex = outcome.from.index;
  values.travelDay = Padded(outcome.travelDay, Layout(Field::kDay).description.width);
  // Emptied first so that an entry from an earlier search does not survive when this outcome has
  // none. The matching indexes are not reset, so they mean something only while their text is not
  // empty.
  values.enteredTo.clear();
  values.enteredFrom.clear();
  if (outcome.enteredTo) {
    values.enteredTo = outcome.enteredTo->text;
    values.enteredToIndex = outcome.enteredTo->index;
  }
  if (outcome.enteredFrom) {
    values.enteredFrom = outcome.enteredFrom->text;
    values.enteredFromIndex = outcome.enteredFrom->index;
  }
}

}  // namespace tq::form
