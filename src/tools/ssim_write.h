// Exporting a database as a schedule file: one carrier group per airline
// designator, a leg record per flight record (its own itinerary variation)
// valid over the whole database period, serial numbers, padding and the
// trailers. A commuter partner's legs carry the designator of its main
// airline and are marked as operated by another airline, with its name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/dbdate.h"
#include "tools/database.h"

namespace tq::tools {

struct ExportSummary {
  std::size_t legs = 0;
  std::size_t carriers = 0;
  std::size_t deleted = 0;            // deleted records, which a schedule cannot hold
  std::size_t laterPositions = 0;     // equipment at the later position of a code listed twice
  std::vector<std::string> problems;  // records that cannot be written, and why
};

// Writes the schedule of a database (files keyed by lower-case name) in
// pieces to write; created is the day number of the creation date.
void WriteSchedule(const DatabaseFiles& files, const data::DatabasePeriod& period, int created,
                   const std::function<void(std::string_view)>& write, ExportSummary& summary);

// The first and last day (day numbers) of a database period.
std::pair<int, int> PeriodDays(const data::DatabasePeriod& period);

}  // namespace tq::tools
