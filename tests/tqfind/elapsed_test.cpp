// Elapsed times against the great-circle distance: every non-stop of the
// full sample longer than 300 miles flies between 150 and 650 miles an hour
// once the clocks' offsets are applied, in a winter and in a summer
// timetable. A wrong offset, or a wrong daylight-saving rule, puts a flight
// an hour out and shows at once.
#include <gtest/gtest.h>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "tools/database.h"
#include "tools/sample.h"
#include "tqfind/answer.h"

namespace tq::tqfind {
namespace {

struct Season {
  data::DatabasePeriod period;
  dates::Date date;  // a Wednesday in the period
};

void ExpectPlausibleSpeeds(const Season& season) {
  tools::SampleOptions options;
  options.daylightSaving = tools::DaylightSavingPeriod(season.period);
  const tools::Source source = tools::GenerateSample(options);
  const tools::BuildResult built = tools::BuildDatabase(source, season.period);
  ASSERT_TRUE(built.files.has_value());
  int checked = 0;
  for (int city = 1; city <= data::kCityCount; ++city) {
    const auto file = built.files->find(data::FlightFileNameOf(city));
    if (file == built.files->end() || data::TwinOf(city) > city) {
      continue;  // no flights, or the twin's other file (the same records)
    }
    for (const data::FlightRecord& r : data::ParseFlightFile(file->second).records) {
      const int miles = tools::GreatCircleMiles(source.cities[r.origin - 1], source.cities[city - 1]);
      if (miles <= 300) {
        continue;
      }
      const std::string entry = std::string(1, data::EncodeSymbol(city)) + data::EncodeRecord(r);
      const FlightFacts f = NonStopOn(entry, season.date);
      const double mph = miles * 60.0 / f.elapsedMinutes;
      EXPECT_TRUE(mph >= 150 && mph <= 650)
          << f.line << ": " << miles << " miles in " << f.elapsedMinutes << " minutes";
      ++checked;
    }
  }
  EXPECT_GT(checked, 5000);
}

TEST(ElapsedTime, NonStopsOfTheFullSampleFlyAtAirlinersSpeeds) {
  ExpectPlausibleSpeeds({{12, 2, 27}, {1, 13, 2027}});
  ExpectPlausibleSpeeds({{6, 8, 27}, {7, 14, 2027}});
}

}  // namespace
}  // namespace tq::tqfind
