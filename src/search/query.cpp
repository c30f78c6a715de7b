// The query value's small rules: the copy kept for reuse and the comparison
// with it, the day name and its number, and the requested time as the
// searches compare it. Field texts are compared without their trailing
// blanks, since a field holds the same text padded or not.
#include "search/query.h"

#include <algorithm>

#include "data/tables.h"

namespace tq::search {
namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                       "FRIDAY", "SATURDAY", "SUNDAY"};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

std::string_view TrimBoth(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  return s;
}

bool SameText(std::string_view a, std::string_view b) { return TrimRight(a) == TrimRight(b); }

// The airport a twin name stands for (its own entry), or 0 for any other text.
int TwinAirportOfName(std::string_view name) {
  for (const data::TwinPair& t : data::kTwinPairs) {
    if (SameText(name, data::CityName(t.own)) || SameText(name, data::CityName(t.metro))) {
      return t.own;
    }
  }
  return 0;
}

// TO or FROM unchanged: the same text, or either name of the same twin.
bool SameCity(std::string_view now, std::string_view last) {
  if (SameText(now, last)) {
    return true;
  }
  const int twin = TwinAirportOfName(now);
  return twin != 0 && TwinAirportOfName(last) == twin;
}

template <typename Field>
std::array<std::string, 3> Texts(const std::array<Field, 3>& fields) {
  return {fields[0].text, fields[1].text, fields[2].text};
}

bool SameTexts(const std::array<std::string, 3>& a, const std::array<std::string, 3>& b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](const auto& x, const auto& y) { return SameText(x, y); });
}

}  // namespace

QueryCopy CopyOfQuery(const Query& query) {
  QueryCopy copy;
  copy.toCity = query.to.text;
  copy.fromCity = query.from.text;
  copy.travelDay = query.travelDay;
  copy.travelTime = query.travelTime;
  copy.timeType = query.timeType;
  copy.nonStopOnly = query.nonStopOnly;
  copy.planeChange = query.planeChange;
  copy.interline = query.interline;
  copy.lateConnections = query.lateConnections;
  copy.avoidedAirlines = Texts(query.avoidedAirlines);
  copy.preferredCities = Texts(query.preferredCities);
  copy.avoidedCities = Texts(query.avoidedCities);
  return copy;
}

bool SameAsLastQuery(const Query& query, const QueryCopy& last) {
  return SameCity(query.to.text, last.toCity) && SameCity(query.from.text, last.fromCity) &&
         SameText(query.travelDay, last.travelDay) && SameText(query.travelTime, last.travelTime) &&
         query.timeType == last.timeType && query.nonStopOnly == last.nonStopOnly &&
         query.planeChange == last.planeChange && query.interline == last.interline &&
         query.lateConnections == last.lateConnections &&
         SameTexts(Texts(query.avoidedAirlines), last.avoidedAirlines) &&
         SameTexts(Texts(query.preferredCities), last.preferredCities) &&
         SameTexts(Texts(query.avoidedCities), last.avoidedCities);
}

ListOptions ListOptionsOf(const Query& query) {
  ListOptions options;
  options.nonStopOnly = query.nonStopOnly;
  options.alternatives = query.alternatives;
  options.arrivalTimes = query.timeType == TimeType::kArrival;
  for (std::size_t i = 0; i < 3; ++i) {
    options.preferredAirlines[i] = query.preferredAirlines[i].index;
    options.preferredCities[i] = query.preferredCities[i].index;
  }
  return options;
}

int DayNumber(std::string_view day) {
  const std::string_view text = TrimBoth(day);
  for (std::size_t i = 0; i < kDayNames.size(); ++i) {
    if (text == kDayNames[i] || text == kDayNames[i].substr(0, 3)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::optional<std::string> NormalisedDay(std::string_view day) {
  const int number = DayNumber(day);
  if (number == 0) {
    return std::nullopt;
  }
  std::string name(kDayNames[static_cast<std::size_t>(number - 1)]);
  name.resize(9, ' ');
  return name;
}

std::optional<int> RequestedTime(std::string_view time) {
  const std::string_view text = TrimBoth(time);
  if (text.size() < 2 || text.size() > 3) {
    return std::nullopt;
  }
  const char letter = text.back();
  if (letter != 'A' && letter != 'P') {
    return std::nullopt;
  }
  int hour = 0;
  for (char c : text.substr(0, text.size() - 1)) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    hour = hour * 10 + (c - '0');
  }
  if (hour < 1 || hour > 12) {
    return std::nullopt;
  }
  if (hour == 12) {
    hour = 0;
  }
  if (letter == 'P') {
    hour += 12;
  }
  const int hhmm = hour * 100;
  // Midnight is compared as the end of the day.
  return hhmm < 100 ? 2400 : hhmm;
}

}  // namespace tq::search
