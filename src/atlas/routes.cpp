// The map's reading of the database. The city-pair file lists, under each
// city, the cities with direct flights to it; a city's routes are the
// cities whose lists name it. Flights a week are counted from each
// destination's flight file, day by day of each record's frequency. Twin
// airports take part under their metropolitan form, as the search has it.
#include "atlas/routes.h"

#include <algorithm>

#include "data/distance.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/routes.h"

namespace tq::atlas {

namespace {

constexpr int kDaysOfWeek = 7;

// The decoded city pairs, or what is wrong with the file.
std::optional<data::IndexFile> ReadCityPairs(const platform::FileSystem& files, std::string& error) {
  const std::string_view name = data::IndexFileName(data::IndexKind::kCityPair);
  const auto file = files.OpenExisting(name);
  const std::string bytes = file ? file->ReadAll() : std::string();
  if (bytes.empty() || !data::AllInAlphabet(bytes)) {
    const auto path = file ? std::optional(file->Path()) : files.Resolve(name);
    error = (path ? path->string() : std::string(name)) +
            (file ? (bytes.empty() ? " is empty" : " is damaged") : " is missing");
    return std::nullopt;
  }
  return data::DecodeIndexFile(bytes);
}

bool Contains(const std::vector<int>& items, int city) {
  return std::find(items.begin(), items.end(), city) != items.end();
}

}  // namespace

RouteData::RouteData(platform::FileSystem files) : files_(std::move(files)) {
  auto pairs = ReadCityPairs(files_, error_);
  if (!pairs) {
    return;
  }
  cityPairs_ = std::move(*pairs);
  database_ = search::Database{&cityPairs_, &files_, "", false, true};
  search_ = std::make_unique<search::SearchFiles>(database_);
  if (search_->DistanceFile().empty()) {
    error_ = search_->Unreadable().empty() ? std::string(data::kDistanceFileName) + " is missing"
                                           : search_->Unreadable() + " cannot be read";
    return;
  }
  // A city of the database is the key of a city-pair record (flights land
  // there) or one of its items (flights leave from there).
  std::vector<bool> served(data::kCityCount + 1, false);
  for (int city = 1; city <= data::kCityCount; ++city) {
    const std::vector<int> origins = data::ItemsOf(cityPairs_, city, data::IndexKind::kCityPair);
    served[static_cast<std::size_t>(city)] = served[static_cast<std::size_t>(city)] || !origins.empty();
    for (const int origin : origins) {
      const int own = data::NormaliseToSide(origin);
      if (own >= 1 && own <= data::kCityCount) {
        served[static_cast<std::size_t>(own)] = true;
      }
    }
  }
  for (int city = 1; city <= data::kCityCount; ++city) {
    if (!data::IsAllCity(city) && data::NormaliseToSide(city) == city &&
        served[static_cast<std::size_t>(city)]) {
      cities_.push_back(city);
    }
  }
  if (cities_.empty()) {
    error_ = "the city pairs name no city with flights";
  }
}

std::string RouteData::TakeUnreadable() {
  if (!search_ || search_->Unreadable() == reported_) {
    return {};
  }
  reported_ = search_->Unreadable();
  return reported_;
}

int RouteData::PairCount(int city) const {
  return static_cast<int>(data::ItemsOf(cityPairs_, city, data::IndexKind::kCityPair).size());
}

int RouteData::Miles(int a, int b) { return search_ ? search_->Miles(a, b) : 0; }

int RouteData::PerWeek(int from, int to) {
  const search::FlightFileView& file = search_->FlightFileOf(data::NormaliseToSide(to));
  const int origin = data::NormaliseFromSide(from);
  int flights = 0;
  const search::OriginGroup group = file.GroupOf(origin);
  for (int k = group.first; k <= group.last; ++k) {
    if (file.IsDeleted(k)) {
      continue;
    }
    for (int day = 1; day <= kDaysOfWeek; ++day) {
      flights += data::OperatesOnDay(file.Frequency(k), day) ? 1 : 0;
    }
  }
  return flights;
}

CityRoutes RouteData::RoutesOf(int city) {
  CityRoutes routes{city, {}};
  if (!search_) {
    return routes;
  }
  const int origin = data::NormaliseFromSide(city);
  for (const int other : cities_) {
    if (other != city && Contains(data::ItemsOf(cityPairs_, other, data::IndexKind::kCityPair), origin)) {
      routes.destinations.push_back({other, Miles(city, other), PerWeek(city, other)});
    }
  }
  return routes;
}

PairRoute RouteData::Between(int from, int to) {
  PairRoute route{from, to, Miles(from, to), 0, {}};
  if (!search_) {
    return route;
  }
  route.nonStops = PerWeek(from, to);
  const search::RoutesResult found =
      search::FindRoutes(data::NormaliseToSide(to), data::NormaliseFromSide(from), cityPairs_,
                         [this](int a, int b) { return Miles(a, b); });
  for (const int via : found.cities) {
    const int city = data::NormaliseToSide(via);
    route.via.push_back({city, Miles(from, city) + Miles(city, to), PerWeek(from, city), PerWeek(city, to)});
  }
  return route;
}

}  // namespace tq::atlas
