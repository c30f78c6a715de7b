// A generated database source that looks like a late-1980s North American
// schedule: hub-and-spoke networks, through flights, block times from
// distance and the winds aloft, red-eyes, local times on the period's
// clocks, frequencies, fleets by stage length, meals.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/dbdate.h"
#include "tools/source.h"

namespace tq::tools {

enum class SampleScale {
  kSmall,  // a few hundred flights, for tests
  kFull,   // every city served, a realistic size
  kMax,    // every flight file filled to what its header holds, for benchmarks
};

struct SampleOptions {
  std::uint64_t seed = 1989;
  SampleScale scale = SampleScale::kFull;
  bool daylightSaving = false;  // clocks of the summer months (see DaylightSavingPeriod)
};

// The scale named "small", "full" or "max".
bool ParseScale(std::string_view text, SampleScale& scale);
// True when most months of the period (a tie: its last month) lie in April
// to October, when the clocks of the time zones that keep summer time run
// an hour ahead.
bool DaylightSavingPeriod(const data::DatabasePeriod& period);
// A city's hours from UTC on the sample's clocks: its standard offset, an
// hour more with daylight saving time where the city keeps it.
double SampleUtcOffset(int city, bool daylightSaving);
// The block minutes of a flight of the sample: a fixed part and the air
// time at the type's cruising speed, with the westerly winds aloft.
int SampleBlockMinutes(int equipment, int from, int to);
// The source of a sample database; the same options give the same flights.
Source GenerateSample(const SampleOptions& options);

}  // namespace tq::tools
