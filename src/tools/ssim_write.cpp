// Schedule export: the records of every airport's flight file (a twin's
// once), grouped by designator and flight number, written as leg records in
// local time with each station's offset from UTC on the period's clocks.
// Each group of records starts a block of five and is padded with zeros.
#include "tools/ssim_write.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "data/flight_file.h"
#include "data/reference_data.h"
#include "data/tables.h"
#include "tools/dump.h"
#include "tools/sample.h"
#include "tools/ssim.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;

constexpr std::string_view kTitle = "AIRLINE STANDARD SCHEDULE DATA SET";
constexpr std::size_t kBlock = 5;
constexpr int kMaxSerial = 999999;
constexpr int kMaxVariation = 999;  // itinerary variation with its overflow digit
constexpr int kDayMinutes = 1440;
constexpr std::string_view kOperatorElement = "127";

// A flight record and the airport whose file holds it.
struct Entry {
  int city;
  d::FlightRecord record;
};

std::string Digits(int value, int width) {
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  }
  return text;
}

void Put(std::string& record, std::size_t column, std::string_view text) {
  record.replace(column - 1, text.size(), text);
}

std::string HoursMinutes(int minutes) { return Digits(minutes / 60, 2) + Digits(minutes % 60, 2); }

std::string Variation(int minutes) { return (minutes < 0 ? "-" : "+") + HoursMinutes(std::abs(minutes)); }

class Writer {
 public:
  explicit Writer(const std::function<void(std::string_view)>& write) : write_(write) {}
  // A record with its serial number.
  void Record(std::string record) {
    serial_ = serial_ == kMaxSerial ? 1 : serial_ + 1;
    Put(record, 195, Digits(serial_, 6));
    Emit(record);
  }
  // Zeros to the end of the block.
  void Pad() {
    static const std::string zeros(kScheduleRecordSize, '0');
    while (count_ % kBlock != 0) {
      Emit(zeros);
    }
  }
  int Serial() const { return serial_; }

 private:
  void Emit(std::string_view record) {
    buffer_.append(record);
    buffer_ += '\n';
    ++count_;
    if (buffer_.size() >= (1u << 20)) {
      Flush();
    }
  }

 public:
  void Flush() {
    if (!buffer_.empty()) {
      write_(buffer_);
    }
    buffer_.clear();
  }

 private:
  const std::function<void(std::string_view)>& write_;
  std::string buffer_;
  std::size_t count_ = 0;
  int serial_ = 0;
};

int UtcMinutes(int city, bool summer) {
  return static_cast<int>(std::lround(SampleUtcOffset(city, summer) * 60));
}

// The arrival's date variation from local times and the offsets.
int ArrivalDays(int leave, int arrive, int leaveUtc, int arriveUtc) {
  const int departureUtc = leave - leaveUtc;
  int elapsed = ((arrive - arriveUtc) - departureUtc) % kDayMinutes;
  if (elapsed < 0) {
    elapsed += kDayMinutes;
  }
  const int local = departureUtc + elapsed + arriveUtc;
  return local >= 0 ? local / kDayMinutes : -((-local + kDayMinutes - 1) / kDayMinutes);
}

char DateVariation(int days) { return days < 0 ? 'A' : static_cast<char>('0' + std::min(days, 9)); }

std::string DaysText(int frequency) {
  const std::uint8_t mask = d::FrequencyEntry(frequency).mask;
  std::string text(7, ' ');
  for (int day = 1; day <= 7; ++day) {
    if (mask & (0x80u >> (day - 1))) {
      text[static_cast<std::size_t>(day - 1)] = static_cast<char>('0' + day);
    }
  }
  return text;
}

struct Context {
  std::string from, to;  // the period as dates of the records
  bool summer = false;
};

// The leg's flight identity: designator, number, variation, leg, service.
void PutFlight(std::string& r, std::string_view designator, int number, int variation) {
  Put(r, 3, designator);
  Put(r, 6, Digits(number, 4));
  Put(r, 10, Digits(variation % 100, 2));
  Put(r, 12, "01");
  Put(r, 14, "J");
}

std::string LegRecord(const Entry& e, std::string_view designator, int variation, bool partner,
                      const Context& c) {
  const d::FlightRecord& f = e.record;
  std::string r(kScheduleRecordSize, ' ');
  Put(r, 1, "3");
  PutFlight(r, designator, d::FlightNumber(f), variation);
  if (variation >= 100) {
    Put(r, 128, std::string(1, static_cast<char>('0' + variation / 100)));
  }
  Put(r, 15, c.from);
  Put(r, 22, c.to);
  Put(r, 29, DaysText(f.frequency));
  const int leave = f.departHour * 60 + f.departMinute;
  const int arrive = f.arriveHour * 60 + f.arriveMinute;
  const int leaveUtc = UtcMinutes(d::NormaliseToSide(f.origin), c.summer);
  const int arriveUtc = UtcMinutes(e.city, c.summer);
  Put(r, 37, d::kCityFacts[static_cast<std::size_t>(f.origin - 1)].code);
  Put(r, 40, HoursMinutes(leave));
  Put(r, 44, HoursMinutes(leave));
  Put(r, 48, Variation(leaveUtc));
  Put(r, 55, d::kCityFacts[static_cast<std::size_t>(e.city - 1)].code);
  Put(r, 58, HoursMinutes(arrive));
  Put(r, 62, HoursMinutes(arrive));
  Put(r, 66, Variation(arriveUtc));
  Put(r, 73, d::EquipmentCode(f.equipment));
  Put(r, 76, "Y");  // one cabin: the tables know no classes
  if (f.meal >= 2 && f.meal <= 5) {
    Put(r, 101, std::string(1, " BLDS"[f.meal - 1]));
  }
  if (partner) {
    Put(r, 149, "X");
  }
  Put(r, 193, "0");
  Put(r, 194, std::string(1, DateVariation(ArrivalDays(leave, arrive, leaveUtc, arriveUtc))));
  return r;
}

// The segment record that names the airline operating a partner's leg.
std::string OperatorRecord(const Entry& e, std::string_view designator, int variation) {
  std::string r(kScheduleRecordSize, ' ');
  Put(r, 1, "4");
  PutFlight(r, designator, d::FlightNumber(e.record), variation);
  if (variation >= 100) {
    Put(r, 28, std::string(1, static_cast<char>('0' + variation / 100)));
  }
  Put(r, 29, "AB");
  Put(r, 31, kOperatorElement);
  Put(r, 34, d::kCityFacts[static_cast<std::size_t>(e.record.origin - 1)].code);
  Put(r, 37, d::kCityFacts[static_cast<std::size_t>(e.city - 1)].code);
  std::string_view name = d::AirlineName(e.record.airline);
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  Put(r, 40, name);
  return r;
}

std::string CarrierRecord(std::string_view designator, int mainAirline, const Context& c, int created) {
  std::string r(kScheduleRecordSize, ' ');
  Put(r, 1, "2L");
  Put(r, 3, designator);
  Put(r, 15, c.from);
  Put(r, 22, c.to);
  Put(r, 29, ScheduleDate(created));
  std::string_view name = d::AirlineName(mainAirline);
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  Put(r, 36, name);
  Put(r, 72, "C");
  Put(r, 191, "0000");
  return r;
}

std::string TrailerRecord(std::string_view designator, int previousSerial, bool last) {
  std::string r(kScheduleRecordSize, ' ');
  Put(r, 1, "5");
  Put(r, 3, designator);
  Put(r, 188, Digits(previousSerial, 6));
  Put(r, 194, last ? "E" : "C");
  return r;
}

// Every writable record by designator, in file order of the airports.
std::map<std::string, std::vector<Entry>> EntriesByDesignator(const DatabaseFiles& files, ExportSummary& s) {
  std::map<std::string, std::vector<Entry>> groups;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (d::IsAllCity(city) || d::NormaliseToSide(city) != city) {
      continue;
    }
    const std::string name = d::FlightFileNameOf(city);
    const auto it = files.find(LowerName(name));
    if (it == files.end()) {
      continue;
    }
    const d::FlightFile file = d::ParseFlightFile(it->second);
    for (std::size_t k = 0; k < file.records.size(); ++k) {
      const d::FlightRecord& r = file.records[k];
      if (d::IsDeleted(r)) {
        ++s.deleted;
      } else if (const std::string wrong = RecordProblem(city, r); !wrong.empty()) {
        s.problems.push_back(Cat({name, " record ", std::to_string(k + 1), ": ", wrong}));
      } else {
        // The schedule names aircraft by code alone: a later position of a
        // code listed twice (BEC at 75) reads back as its first.
        s.laterPositions += d::EquipmentIndexByCode(d::EquipmentCode(r.equipment)) != r.equipment ? 1 : 0;
        groups[std::string(d::kAirlineDesignators[static_cast<std::size_t>(r.airline - 1)])].push_back(
            {city, r});
      }
    }
  }
  return groups;
}

}  // namespace

std::pair<int, int> PeriodDays(const data::DatabasePeriod& p) {
  const int lastYear = p.year >= 80 ? 1900 + p.year : 2000 + p.year;
  const int firstYear = lastYear - (p.firstMonth > p.lastMonth ? 1 : 0);
  const int first = DayNumber(firstYear, p.firstMonth, 1);
  const int next =
      p.lastMonth == 12 ? DayNumber(lastYear + 1, 1, 1) : DayNumber(lastYear, p.lastMonth + 1, 1);
  return {first, next - 1};
}

void WriteSchedule(const DatabaseFiles& files, const data::DatabasePeriod& period, int created,
                   const std::function<void(std::string_view)>& write, ExportSummary& summary) {
  const auto [first, last] = PeriodDays(period);
  const Context context{ScheduleDate(first), ScheduleDate(last), DaylightSavingPeriod(period)};
  Writer out(write);
  std::string header(kScheduleRecordSize, ' ');
  Put(header, 1, "1");
  Put(header, 2, kTitle);
  Put(header, 192, "001");
  out.Record(header);
  out.Pad();
  auto groups = EntriesByDesignator(files, summary);
  std::size_t done = 0;
  for (auto& [designator, entries] : groups) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return d::FlightNumber(a.record) < d::FlightNumber(b.record);
    });
    const int main = AirlineByDesignator(designator);
    out.Record(CarrierRecord(designator, main, context, created));
    out.Pad();
    int variation = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      const bool sameFlight = i > 0 && d::FlightNumber(entries[i - 1].record) == d::FlightNumber(e.record);
      variation = sameFlight ? variation + 1 : 1;
      if (variation > kMaxVariation) {
        summary.problems.push_back(Cat({"flight ", designator, " ", std::to_string(d::FlightNumber(e.record)),
                                        ": more than 999 records, the most a schedule can number"}));
        continue;
      }
      const bool partner = e.record.airline != main;
      out.Record(LegRecord(e, designator, variation, partner, context));
      if (partner) {
        out.Record(OperatorRecord(e, designator, variation));
      }
      ++summary.legs;
    }
    out.Pad();
    ++done;
    out.Record(TrailerRecord(designator, out.Serial(), done == groups.size()));
    out.Pad();
    ++summary.carriers;
  }
  out.Flush();
}

}  // namespace tq::tools
