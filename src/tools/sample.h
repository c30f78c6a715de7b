// A generated database source that looks like a late-1980s North American
// schedule: hub-and-spoke networks, through flights, block times from
// distance, local times, frequencies, fleets by stage length, meals.
#pragma once

#include <cstdint>
#include <string_view>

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
};

// The scale named "small", "full" or "max".
bool ParseScale(std::string_view text, SampleScale& scale);
// The source of a sample database; the same options give the same flights.
Source GenerateSample(const SampleOptions& options);

}  // namespace tq::tools
