// Sample schedule generator. From the plan of sample_network.cpp it chooses
// routes (hub trunks, spokes by city size and distance, commuter spokes,
// point-to-point pairs, listed routes), feeds small and medium airports to
// the hubs near them, gives every city still without service a commuter or
// trunk link, lays departures over the day in local time with
// block times from great-circle miles, joins legs at hubs into through
// flights of one number over up to four cities, and adds frequencies,
// equipment by stage length and meals by time of day. A seeded 64-bit
// Mersenne Twister used only through its raw output keeps every platform's
// result the same.
#include "tools/sample.h"

#include "data/flight_file.h"
#include "data/reference_data.h"
#include "data/tables.h"
#include "data/time_zones.h"
#include "tools/database.h"
#include "tools/sample_world.h"

namespace tq::tools {

namespace d = tq::data;
using sample_detail::BlockMinutes;
using sample_detail::Carrier;
using sample_detail::CoverEveryAirport;
using sample_detail::Eastward;
using sample_detail::FeedNearHubs;
using sample_detail::FillToHeaderLimit;
using sample_detail::FlightOf;
using sample_detail::JoinThroughFlights;
using sample_detail::Leg;
using sample_detail::MakeCarriers;
using sample_detail::MakeLegs;
using sample_detail::MakeWorld;
using sample_detail::NumberFlights;
using sample_detail::World;

bool ParseScale(std::string_view text, SampleScale& scale) {
  if (text == "small") {
    scale = SampleScale::kSmall;
  } else if (text == "full") {
    scale = SampleScale::kFull;
  } else if (text == "max") {
    scale = SampleScale::kMax;
  } else {
    return false;
  }
  return true;
}

bool DaylightSavingPeriod(const d::DatabasePeriod& period) {
  const auto summer = [](int month) { return d::IsDaylightSavingMonth(month); };
  int months = 0, inSummer = 0;
  for (int m = period.firstMonth;; m = m % 12 + 1) {
    ++months;
    inSummer += summer(m);
    if (m == period.lastMonth || months == 12) {
      break;
    }
  }
  return 2 * inSummer == months ? summer(period.lastMonth) : 2 * inSummer > months;
}

double SampleUtcOffset(int city, bool daylightSaving) { return d::UtcOffsetHours(city, daylightSaving); }

int SampleBlockMinutes(int equipment, int from, int to) {
  const auto cities = ReferenceCities();
  return BlockMinutes(equipment, GreatCircleMiles(cities[from - 1], cities[to - 1]),
                      Eastward(cities[from - 1], cities[to - 1]));
}

Source GenerateSample(const SampleOptions& options) {
  World w = MakeWorld(options);
  const std::vector<CarrierPlan> plans = SampleCarriers();
  std::vector<Carrier> carriers = MakeCarriers(plans, w);
  if (options.scale != SampleScale::kSmall) {
    FeedNearHubs(carriers, w);
    CoverEveryAirport(carriers, w);
  }
  std::vector<Leg> legs;
  for (int i = 0; i < static_cast<int>(carriers.size()); ++i) {
    MakeLegs(i, carriers[i], w, legs);
  }
  JoinThroughFlights(carriers, w, legs);
  NumberFlights(carriers, w, legs);
  Source source;
  source.cities = w.cities;
  for (const Leg& leg : legs) {
    source.flights.push_back(FlightOf(leg, carriers[leg.carrier].airline, w));
  }
  if (options.scale == SampleScale::kMax) {
    FillToHeaderLimit(carriers, w, source.flights);
  }
  return source;
}

}  // namespace tq::tools
