// Schedule import: each leg record is checked against the built-in tables
// (and the user's map), kept compactly, and at the end given the days of the
// reference week on which it departs. A leg is one flight record; legs that
// give the same record twice are left out after the first.
#include "tools/ssim_import.h"

#include <algorithm>

#include "data/tables.h"
#include "tools/csv.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;

constexpr std::size_t kExamples = 3;
constexpr std::string_view kPassengerServices = "JSQ";  // scheduled passenger service
constexpr std::string_view kDuplicateMarks = "LZ";      // a commercial duplicate of another's leg
constexpr std::string_view kOperatedByOther = "SX";     // shared designation or wet lease
constexpr int kDuplicateLegElement = 50;                // duplicate leg cross reference
constexpr int kDayMinutes = 1440;
constexpr std::size_t kCodeLength = 3;
constexpr std::size_t kCodeSymbols = 37;  // a blank, ten digits, 26 capitals
constexpr std::size_t kLegBlock = std::size_t{1} << 16;
constexpr int kTimeBits = 11;  // a leg's local minutes, 0 to 1439
constexpr std::uint32_t kTimeMask = (1u << kTimeBits) - 1;
constexpr std::size_t kDuplicateChunk = std::size_t{1} << 18;  // keys held at once, about 4 MiB

std::string Upper(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

int MealOf(std::string_view note) {
  for (char c : note) {
    switch (c) {
      case 'B':
      case 'K':  // continental breakfast
        return 2;
      case 'L':
        return 3;
      case 'D':
        return 4;
      case 'S':
        return 5;
      default:
        break;
    }
  }
  return 1;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Local minutes of a time as the file gives it, and the days it moves the date.
std::pair<int, int> LocalTime(int minutes, int variation, bool utc) {
  const int local = utc ? minutes + variation : minutes;
  const int days = FloorDiv(local, kDayMinutes);
  return {local - days * kDayMinutes, days};
}

int FullYear(int twoDigits) { return twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits; }

int MapTarget(std::string_view kind, std::string_view as) {
  if (kind == "STATION") {
    const int city = CityByText(as);
    return city != 0 && !d::IsAllCity(city) ? city : 0;
  }
  return kind == "AIRLINE" ? AirlineByText(as) : EquipmentByText(as);
}

}  // namespace

bool CannotBeMapped(LeftOut reason) { return reason >= LeftOut::kStation; }

void ParseScheduleMap(std::string_view text, std::string_view label, ScheduleMap& map,
                      std::vector<SourceError>& errors) {
  const auto lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    if (lines[i].find_first_not_of(" \t") == std::string_view::npos) {
      continue;
    }
    const auto fields = ParseCsvLine(lines[i]);
    if (!fields || fields->size() != 3) {
      errors.push_back({std::string(label), line, "expected three fields: kind,code,as"});
      continue;
    }
    const std::string kind = Upper((*fields)[0]);
    const std::string code = Upper((*fields)[1]);
    if (i == 0 && kind == "KIND") {
      continue;  // the header line
    }
    std::map<std::string, int>* into = kind == "STATION"     ? &map.stations
                                       : kind == "AIRLINE"   ? &map.airlines
                                       : kind == "EQUIPMENT" ? &map.equipment
                                                             : nullptr;
    if (into == nullptr) {
      errors.push_back({std::string(label), line,
                        Cat({"unknown kind \"", (*fields)[0], "\" (station, airline or equipment)"})});
      continue;
    }
    if (code.empty()) {
      errors.push_back({std::string(label), line, "the code is empty"});
      continue;
    }
    const int target = MapTarget(kind, (*fields)[2]);
    if (target == 0) {
      errors.push_back({std::string(label), line,
                        Cat({"\"", (*fields)[2], "\" is no ",
                             kind == "STATION"   ? "station"
                             : kind == "AIRLINE" ? "airline"
                                                 : "equipment",
                             kind == "STATION" ? " of the city table (a name or airport code)"
                                               : " of the built-in table"})});
      continue;
    }
    (*into)[code] = target;
  }
}

ScheduleHandlers ScheduleImport::Handlers(std::string label) {
  Flush();  // the last leg of the file before, so that it counts as that file's
  fileStarts_.push_back(legCount_);
  lastLine_ = 0;
  labels_.push_back(std::move(label));
  const auto file = static_cast<std::uint16_t>(labels_.size() - 1);
  ScheduleHandlers h;
  h.carrier = [this](const ScheduleCarrier& c) {
    Flush();
    if (!validity_) {
      validity_ = std::make_pair(c.validFrom, c.validTo);
    } else {
      validity_->first = std::min(validity_->first, c.validFrom);
      validity_->second = std::max(validity_->second, c.validTo);
    }
  };
  h.leg = [this, file](const ScheduleLeg& g) {
    Flush();
    pending_ = g;
    pendingFile_ = file;
    pendingDuplicate_ = false;
  };
  h.segment = [this](const ScheduleSegment& s) {
    if (pending_ && s.element == kDuplicateLegElement && s.airline == pending_->airline &&
        s.number == pending_->number && s.variation == pending_->variation &&
        s.legSequence == pending_->legSequence) {
      pendingDuplicate_ = true;
    }
  };
  return h;
}

std::optional<std::pair<int, int>> ScheduleImport::Validity() const { return validity_; }

void ScheduleImport::Flush() {
  if (!pending_) {
    return;
  }
  ScheduleLeg g = std::move(*pending_);
  pending_.reset();
  if (pendingDuplicate_) {
    g.disclosure = kDuplicateMarks[0];
  }
  Take(g, pendingFile_);
}

void ScheduleImport::Drop(LeftOut reason, const ScheduleLeg& g, std::uint16_t file, const std::string& code) {
  const auto k = static_cast<std::size_t>(reason);
  ++counts_.leftOut[k];
  if (counts_.examples[k].size() < kExamples) {
    counts_.examples[k].push_back({Cat({labels_[file], ":", std::to_string(g.line)}), code});
  }
}

ScheduleImport::LegPositions ScheduleImport::PositionsOf(const ScheduleLeg& g) {
  LegPositions at;
  at.from = Lookup(stations_, map_.stations, g.departure, [](const std::string& code) {
    const int city = CityByCode(code);
    return city != 0 && !d::IsAllCity(city) ? city : 0;
  });
  at.to = Lookup(stations_, map_.stations, g.arrival, [](const std::string& code) {
    const int city = CityByCode(code);
    return city != 0 && !d::IsAllCity(city) ? city : 0;
  });
  at.airline = Lookup(airlines_, map_.airlines, g.airline,
                      [](const std::string& code) { return AirlineByDesignator(code); });
  if (at.airline != 0 && kOperatedByOther.find(g.disclosure) != std::string_view::npos) {
    at.airline = CommuterPartner(at.airline);
  }
  at.equipment = Lookup(equipment_, map_.equipment, g.aircraft,
                        [](const std::string& code) { return d::EquipmentIndexByCode(code); });
  return at;
}

std::optional<std::pair<LeftOut, std::string>> ScheduleImport::Unmapped(const ScheduleLeg& g,
                                                                        const LegPositions& at) {
  std::optional<std::pair<LeftOut, std::string>> wrong;
  const auto unmapped = [&](LeftOut reason, std::string_view kind, const std::string& code) {
    ++counts_.rescuable[Cat({kind, " ", code})];
    if (!wrong) {
      wrong = std::make_pair(reason, Cat({kind, " ", code}));
    }
  };
  if (at.from == 0) {
    unmapped(LeftOut::kStation, "station", g.departure);
  }
  if (at.to == 0) {
    unmapped(LeftOut::kStation, "station", g.arrival);
  }
  if (at.airline == 0) {
    unmapped(LeftOut::kAirline, "airline", g.airline);
  }
  if (at.equipment == 0) {
    unmapped(LeftOut::kEquipment, "equipment", g.aircraft);
  }
  return wrong;
}

void ScheduleImport::Take(const ScheduleLeg& g, std::uint16_t file) {
  ++counts_.read;
  const auto flight = [&g] { return Cat({g.airline, " ", std::to_string(g.number)}); };
  if (kPassengerServices.find(g.serviceType) == std::string_view::npos) {
    return Drop(LeftOut::kNotPassenger, g, file, Cat({flight(), " service ", std::string(1, g.serviceType)}));
  }
  if (kDuplicateMarks.find(g.disclosure) != std::string_view::npos) {
    return Drop(LeftOut::kCodeshare, g, file, flight());
  }
  const LegPositions at = PositionsOf(g);
  if (const auto wrong = Unmapped(g, at)) {
    return Drop(wrong->first, g, file, wrong->second);
  }
  if (g.number > 8999) {
    return Drop(LeftOut::kFlightNumber, g, file, flight());
  }
  if (d::NormaliseToSide(at.from) == d::NormaliseToSide(at.to)) {
    return Drop(LeftOut::kSameCity, g, file, Cat({g.departure, "-", g.arrival}));
  }
  const auto [leave, leaveDays] = LocalTime(g.departureMinutes, g.departureUtcVariation, g.utcTimes);
  const auto [arrive, arriveDays] = LocalTime(g.arrivalMinutes, g.arrivalUtcVariation, g.utcTimes);
  (void)arriveDays;
  if (leave == 0 && arrive == 0) {
    return Drop(LeftOut::kDeletedTimes, g, file, flight());
  }
  Keep(g, at, leave, arrive, leaveDays);
}

void ScheduleImport::Keep(const ScheduleLeg& g, const LegPositions& at, int leave, int arrive,
                          int leaveDays) {
  Leg leg{};
  leg.to = static_cast<std::uint8_t>(d::NormaliseToSide(at.to));
  leg.from = static_cast<std::uint8_t>(d::NormaliseToSide(at.from));
  leg.airline = static_cast<std::uint8_t>(at.airline);
  leg.equipment = static_cast<std::uint8_t>(at.equipment);
  leg.times = static_cast<std::uint32_t>(leave) << kTimeBits | static_cast<std::uint32_t>(arrive);
  leg.times |= static_cast<std::uint32_t>(MealOf(g.meals)) << (2 * kTimeBits);
  leg.number = static_cast<std::uint16_t>(g.number);
  const std::int32_t step = g.line - lastLine_;
  if (step >= 0 && step < kFarLine) {
    leg.lineStep = static_cast<std::uint16_t>(step);
  } else {
    leg.lineStep = kFarLine;
    farLines_.push_back(g.line);
  }
  lastLine_ = g.line;
  leg.pattern = PatternOf({g.periodFrom, g.periodTo, g.days, static_cast<std::uint8_t>(g.weeksApart),
                           static_cast<std::int8_t>(g.departureDateVariation + leaveDays)});
  if (legs_.empty() || legs_.back().size() == kLegBlock) {
    legs_.emplace_back().reserve(kLegBlock);
  }
  legs_.back().push_back(leg);
  ++legCount_;
}

std::uint32_t ScheduleImport::PatternOf(const Pattern& p) {
  const PatternKey key{p.periodFrom, p.periodTo, p.days, p.weeksApart, p.shift};
  if (!patterns_.empty() && key == lastPatternKey_) {
    return lastPattern_;  // the legs of a flight mostly share one
  }
  const auto [it, added] = patternIndex_.try_emplace(key, static_cast<std::uint32_t>(patterns_.size()));
  if (added) {
    patterns_.push_back(p);
  }
  lastPatternKey_ = key;
  lastPattern_ = it->second;
  return it->second;
}

std::uint8_t ScheduleImport::DaysInWeek(const Pattern& p, int weekStart) {
  const int firstWeekday = WeekdayOfDay(weekStart) - 1;  // 0 = Monday
  std::uint8_t mask = 0;
  for (int k = 0; k < 7; ++k) {
    const int flightDate = weekStart + k - p.shift;
    const int flightWeekday = ((firstWeekday + k - p.shift) % 7 + 7) % 7;
    const bool weekOfService = p.weeksApart == 1 || ((flightDate - p.periodFrom) / 7) % p.weeksApart == 0;
    if (flightDate >= p.periodFrom && flightDate <= p.periodTo && weekOfService &&
        (p.days & (0x80u >> flightWeekday)) != 0) {
      mask = static_cast<std::uint8_t>(mask | (0x80u >> ((firstWeekday + k) % 7)));
    }
  }
  return mask;
}

int ScheduleImport::Lookup(std::vector<std::int16_t>& cache, const std::map<std::string, int>& given,
                           const std::string& code, int (*builtIn)(const std::string&)) {
  // The reader lets only digits and capitals into a code of two or three.
  std::size_t key = 0;
  for (std::size_t i = 0; i < kCodeLength; ++i) {
    const char c = i < code.size() ? code[i] : ' ';
    key = key * kCodeSymbols + (c >= 'A'   ? static_cast<std::size_t>(c - 'A') + 11
                                : c >= '0' ? static_cast<std::size_t>(c - '0') + 1
                                           : 0);
  }
  if (cache.empty()) {
    cache.assign(kCodeSymbols * kCodeSymbols * kCodeSymbols, -1);
  }
  if (code.size() > kCodeLength || key >= cache.size()) {
    const auto it = given.find(code);
    return it != given.end() ? it->second : builtIn(code);
  }
  if (cache[key] < 0) {
    const auto it = given.find(code);
    cache[key] = static_cast<std::int16_t>(it != given.end() ? it->second : builtIn(code));
  }
  return cache[key];
}

std::vector<SourceFlight> ScheduleImport::Flights(int weekStart, ImportReport& report) {
  Flush();
  std::vector<SourceFlight> flights;
  flights.reserve(legCount_);
  std::vector<std::uint8_t> masks(patterns_.size());
  for (std::size_t p = 0; p < patterns_.size(); ++p) {
    masks[p] = DaysInWeek(patterns_[p], weekStart);
  }
  std::vector<std::size_t> flightStarts(fileStarts_.size(), 0);
  ScheduleLeg place;
  std::size_t file = 0, index = 0, far = 0;
  std::int32_t line = 0;
  for (std::vector<Leg>& block : legs_) {
    for (const Leg& leg : block) {
      while (file + 1 < fileStarts_.size() && index >= fileStarts_[file + 1]) {
        flightStarts[++file] = flights.size();
        line = 0;
      }
      ++index;
      line = leg.lineStep == kFarLine ? farLines_[far++] : line + leg.lineStep;
      const std::uint8_t mask = masks[leg.pattern];
      if (mask == 0) {
        place.line = line;
        Drop(LeftOut::kNotInWeek, place, static_cast<std::uint16_t>(file),
             Cat({d::AirlineCode(leg.airline), " ", std::to_string(leg.number)}));
        continue;
      }
      const std::uint32_t leave = leg.times >> kTimeBits & kTimeMask;
      const std::uint32_t arrive = leg.times & kTimeMask;
      SourceFlight f;
      f.to = leg.to;
      f.from = leg.from;
      f.frequency = FrequencyOfDays(mask);
      f.leaveHour = static_cast<std::uint8_t>(leave / 60);
      f.leaveMinute = static_cast<std::uint8_t>(leave % 60);
      f.arriveHour = static_cast<std::uint8_t>(arrive / 60);
      f.arriveMinute = static_cast<std::uint8_t>(arrive % 60);
      f.airline = leg.airline;
      f.number = leg.number;
      f.equipment = leg.equipment;
      f.meal = static_cast<std::uint8_t>(leg.times >> (2 * kTimeBits));
      f.line = line;
      flights.push_back(f);
    }
    std::vector<Leg>().swap(block);  // its memory goes now
  }
  while (file + 1 < fileStarts_.size()) {
    flightStarts[++file] = flights.size();
  }
  legs_.clear();
  legs_.shrink_to_fit();
  RemoveDuplicates(flights, flightStarts);
  counts_.imported = flights.size();
  report = counts_;
  return flights;
}

void ScheduleImport::RemoveDuplicates(std::vector<SourceFlight>& flights,
                                      const std::vector<std::size_t>& flightStarts) {
  // The same record twice: the first stays. A record packed into two
  // integers sorts fast; the index keeps the first of equals first.
  struct Key {
    std::uint64_t record;
    std::uint32_t times, index;
  };
  // The destinations a few at a time (a record twice has one
  // destination), so that the keys of a large schedule are never all
  // held at once.
  const auto keyOf = [](const SourceFlight& f, std::uint32_t index) {
    const std::uint64_t record = ((((((static_cast<std::uint64_t>(f.to) << 8 |
                                       static_cast<std::uint64_t>(d::NormaliseFromSide(f.from)))
                                          << 8 |
                                      static_cast<std::uint64_t>(f.frequency))
                                         << 7 |
                                     static_cast<std::uint64_t>(f.airline))
                                        << 14 |
                                    static_cast<std::uint64_t>(f.number))
                                       << 7 |
                                   static_cast<std::uint64_t>(f.equipment))
                                  << 3) |
                                 static_cast<std::uint64_t>(f.meal);
    const int minutes = (f.leaveHour * 60 + f.leaveMinute) * kDayMinutes + f.arriveHour * 60 + f.arriveMinute;
    return Key{record, static_cast<std::uint32_t>(minutes), index};
  };
  constexpr std::size_t kDestinations = 256;
  std::array<std::size_t, kDestinations> count{};
  for (const SourceFlight& f : flights) {
    ++count[f.to];
  }
  std::vector<bool> duplicate(flights.size(), false);
  std::vector<Key> keys;
  for (std::size_t first = 0; first < kDestinations;) {
    std::size_t last = first, held = 0;
    while (last < kDestinations && (held == 0 || held + count[last] <= kDuplicateChunk)) {
      held += count[last++];
    }
    keys.clear();
    keys.reserve(held);
    for (std::size_t i = 0; i < flights.size(); ++i) {
      if (flights[i].to >= first && flights[i].to < last) {
        keys.push_back(keyOf(flights[i], static_cast<std::uint32_t>(i)));
      }
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      return a.record != b.record ? a.record < b.record
             : a.times != b.times ? a.times < b.times
                                  : a.index < b.index;
    });
    for (std::size_t k = 1; k < keys.size(); ++k) {
      if (keys[k].record == keys[k - 1].record && keys[k].times == keys[k - 1].times) {
        duplicate[keys[k].index] = true;
      }
    }
    first = last;
  }
  keys = {};
  std::size_t kept = 0, file = 0;
  ScheduleLeg place;
  for (std::size_t i = 0; i < flights.size(); ++i) {
    while (file + 1 < flightStarts.size() && i >= flightStarts[file + 1]) {
      ++file;
    }
    if (!duplicate[i]) {
      flights[kept++] = flights[i];
      continue;
    }
    place.line = flights[i].line;
    Drop(LeftOut::kDuplicate, place, static_cast<std::uint16_t>(file),
         Cat({d::AirlineCode(flights[i].airline), " ", std::to_string(flights[i].number)}));
  }
  flights.resize(kept);
}

data::DatabasePeriod PeriodOfValidity(int firstDay, int lastDay) {
  int fy = 0, fm = 0, fd = 0;
  DateOfDay(firstDay, fy, fm, fd);
  int months = 11;
  if (lastDay != kOpenEndedDay) {
    int ly = 0, lm = 0, ld = 0;
    DateOfDay(lastDay, ly, lm, ld);
    months = std::min(months, (ly * 12 + lm) - (fy * 12 + fm));
  }
  const int last = fm + months;
  const int lastYear = fy + (last - 1) / 12;
  return {fm, (last - 1) % 12 + 1, lastYear % 100};
}

int FirstMonday(const data::DatabasePeriod& period) {
  const int year = FullYear(period.year) - (period.firstMonth > period.lastMonth ? 1 : 0);
  int day = DayNumber(year, period.firstMonth, 1);
  while (WeekdayOfDay(day) != 1) {
    ++day;
  }
  return day;
}

namespace {

std::string Legs(std::size_t n) { return Cat({std::to_string(n), n == 1 ? " leg" : " legs"}); }

}  // namespace

std::vector<std::string> ReportLines(const ImportReport& r) {
  static constexpr std::array<std::string_view, kLeftOutKinds> kReasons = {
      "not scheduled passenger service",
      "codeshare duplicate (another airline operates the leg)",
      "no day in the reference week",
      "from a city to itself",
      "station not in the city table",
      "airline designator not in the airline table",
      "aircraft type not in the equipment table",
      "flight number above 8999",
      "leave and arrive at 00:00 (would read as a deleted flight)",
      "the same flight record as an earlier leg",
  };
  std::size_t left = 0;
  for (std::size_t n : r.leftOut) {
    left += n;
  }
  std::vector<std::string> lines;
  lines.push_back(Cat({"read ", Legs(r.read), ": ", std::to_string(r.imported), " imported, ",
                       std::to_string(left), " left out"}));
  for (std::size_t k = 0; k < kLeftOutKinds; ++k) {
    if (r.leftOut[k] == 0) {
      continue;
    }
    std::string line = Cat({"  ", kReasons[k], ": ", Legs(r.leftOut[k]), ", e.g. "});
    for (std::size_t i = 0; i < r.examples[k].size(); ++i) {
      line += Cat({i > 0 ? ", " : "", r.examples[k][i].place, " (", r.examples[k][i].code, ")"});
    }
    lines.push_back(line);
  }
  if (!r.rescuable.empty()) {
    std::vector<std::pair<std::string, std::size_t>> codes(r.rescuable.begin(), r.rescuable.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    lines.push_back("  codes a --map file could name (kind,code,as), with their legs:");
    constexpr std::size_t kShown = 20;
    for (std::size_t i = 0; i < codes.size() && i < kShown; ++i) {
      lines.push_back(Cat({"    ", codes[i].first, ": ", Legs(codes[i].second)}));
    }
    if (codes.size() > kShown) {
      lines.push_back(Cat({"    and ", std::to_string(codes.size() - kShown), " more"}));
    }
  }
  return lines;
}

}  // namespace tq::tools
