// What the route map shows of the flight database: the cities that have
// flights, a city's non-stop routes with their miles and flights a week,
// and the route between two cities (its non-stops and the connecting
// cities of the one-stop search). Read through the data and search rooms.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/index_files.h"
#include "platform/files.h"
#include "search/database.h"

namespace tq::atlas {

struct Destination {
  int city = 0;
  int miles = 0;
  int perWeek = 0;  // non-stop flights a week from the chosen city
};

struct CityRoutes {
  int city = 0;
  std::vector<Destination> destinations;  // in table order
};

struct Connection {
  int city = 0;
  int miles = 0;      // from the first city through this one to the second
  int firstLeg = 0;   // non-stop flights a week to the connecting city
  int secondLeg = 0;  // and from it to the second city
};

struct PairRoute {
  int from = 0;
  int to = 0;
  int miles = 0;
  int nonStops = 0;  // non-stop flights a week
  std::vector<Connection> via;
};

class RouteData {
 public:
  // The database in a folder: its city pairs and distance file are read
  // now; error() says what could not be read (then nothing is shown).
  explicit RouteData(platform::FileSystem files);

  const std::string& Error() const { return error_; }
  // A flight file that could not be read since the last call; "" if none.
  std::string TakeUnreadable();

  // The airports that have flights (one entry for a twin, no -ALL entry).
  const std::vector<int>& Cities() const { return cities_; }
  // How many cities have direct flights to a city (0 for none).
  int PairCount(int city) const;
  CityRoutes RoutesOf(int city);
  PairRoute Between(int from, int to);
  int Miles(int a, int b);

 private:
  int PerWeek(int from, int to);

  platform::FileSystem files_;
  data::IndexFile cityPairs_;
  search::Database database_;
  std::unique_ptr<search::SearchFiles> search_;
  std::vector<int> cities_;
  std::string error_;
  std::string reported_;
};

}  // namespace tq::atlas
