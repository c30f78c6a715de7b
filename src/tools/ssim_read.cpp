// Schedule file reader: splits the bytes into records, checks each record's
// form (record type, dates, days, times, time variations, numbers) and hands
// on the fields. Header first, a carrier before its legs; zero records are
// padding. Nothing here knows the guide's tables.
#include <array>
#include <utility>

#include "tools/ssim.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::string_view kOpenEnded = "00XXX00";

// Columns first to last, 1-based and inclusive as the format counts them.
std::string_view Columns(std::string_view record, std::size_t first, std::size_t last) {
  return record.substr(first - 1, last - first + 1);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCodeCharacter(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }

std::optional<int> Digits(std::string_view s) {
  if (s.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : s) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// A number right-aligned in its columns: leading blanks or zeros, digits.
std::optional<int> RightAligned(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::nullopt : Digits(s.substr(first));
}

// A number that may be blank (0).
std::optional<int> OptionalNumber(std::string_view s) {
  if (TrimBlanks(s).empty()) {
    return 0;
  }
  return RightAligned(s);
}

// A station, airline or aircraft code: letters and digits, left-aligned.
std::optional<std::string> Code(std::string_view s, std::size_t least) {
  const std::string_view t = TrimBlanks(s);
  if (t.size() < least || s.front() == ' ') {
    return std::nullopt;
  }
  for (char c : t) {
    if (!IsCodeCharacter(c)) {
      return std::nullopt;
    }
  }
  return std::string(t);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthDays(int y, int m) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

// DDMMMYY; two-digit years 80 to 99 are 1980 to 1999, 00 to 79 2000 to 2079.
std::optional<int> DateField(std::string_view s, bool openAllowed) {
  if (openAllowed && s == kOpenEnded) {
    return kOpenEndedDay;
  }
  const auto day = Digits(s.substr(0, 2));
  const auto year = Digits(s.substr(5, 2));
  int month = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (s.substr(2, 3) == kMonths[i]) {
      month = static_cast<int>(i) + 1;
    }
  }
  if (!day || !year || month == 0) {
    return std::nullopt;
  }
  const int full = *year >= 80 ? 1900 + *year : 2000 + *year;
  if (*day < 1 || *day > MonthDays(full, month)) {
    return std::nullopt;
  }
  return DayNumber(full, month, *day);
}

// HHMM from 0000 to 2400 (2400: midnight at the end of the day).
std::optional<int> TimeField(std::string_view s) {
  const auto h = Digits(s.substr(0, 2));
  const auto m = Digits(s.substr(2, 2));
  if (!h || !m || *m > 59 || *h > 24 || (*h == 24 && *m != 0)) {
    return std::nullopt;
  }
  return *h * 60 + *m;
}

// +HHMM or -HHMM from UTC.
std::optional<int> VariationField(std::string_view s) {
  const auto h = Digits(s.substr(1, 2));
  const auto m = Digits(s.substr(3, 2));
  if ((s[0] != '+' && s[0] != '-') || !h || !m || *h > 14 || *m > 59) {
    return std::nullopt;
  }
  return (s[0] == '-' ? -1 : 1) * (*h * 60 + *m);
}

// Seven positions, each its day's digit or a blank; at least one day.
std::optional<std::uint8_t> DaysField(std::string_view s) {
  std::uint8_t mask = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    if (s[i] == static_cast<char>('1' + i)) {
      mask = static_cast<std::uint8_t>(mask | (0x80u >> i));
    } else if (s[i] != ' ') {
      return std::nullopt;
    }
  }
  return mask == 0 ? std::nullopt : std::optional<std::uint8_t>(mask);
}

// One date variation: a digit, "A" for the day before, blank for none.
std::optional<int> DateVariation(char c) {
  if (c == ' ') {
    return 0;
  }
  if (c == 'A') {
    return -1;
  }
  if (IsDigit(c)) {
    return c - '0';
  }
  return std::nullopt;
}

bool IsPadding(std::string_view record) { return record.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

int DayNumber(int y, int m, int d) {
  // Days from civil (proleptic Gregorian), counted from 1 January 1970.
  y -= m <= 2 ? 1 : 0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void DateOfDay(int z, int& year, int& month, int& day) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

int WeekdayOfDay(int z) {
  // 1 January 1970 was a Thursday (4).
  const int w = (z % 7 + 7 + 3) % 7;
  return w + 1;
}

std::string ScheduleDate(int z) {
  int y = 0, m = 0, d = 0;
  DateOfDay(z, y, m, d);
  std::string text(7, ' ');
  text[0] = static_cast<char>('0' + d / 10);
  text[1] = static_cast<char>('0' + d % 10);
  text.replace(2, 3, kMonths[static_cast<std::size_t>(m - 1)]);
  text[5] = static_cast<char>('0' + (y / 10) % 10);
  text[6] = static_cast<char>('0' + y % 10);
  return text;
}

ScheduleReader::ScheduleReader(std::string label, ScheduleHandlers handlers)
    : label_(std::move(label)), handlers_(std::move(handlers)) {}

SourceError ScheduleReader::Error(std::string message) const { return {label_, line_, std::move(message)}; }

std::optional<SourceError> ScheduleReader::Feed(std::string_view bytes) {
  if (failed_) {
    return std::nullopt;
  }
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(bytes);
      // Records without line ends, as the format's own blocks hold them.
      while (!sawLineEnd_ && partial_.size() > kScheduleRecordSize && partial_[kScheduleRecordSize] != '\r') {
        const std::string record = partial_.substr(0, kScheduleRecordSize);
        partial_.erase(0, kScheduleRecordSize);
        if (auto wrong = Line(record)) {
          return wrong;
        }
      }
      return std::nullopt;
    }
    sawLineEnd_ = true;
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    std::optional<SourceError> wrong;
    if (!partial_.empty()) {
      partial_.append(line);
      const std::string whole = std::move(partial_);
      partial_.clear();
      wrong = Line(whole);
    } else {
      wrong = Line(line);
    }
    if (wrong) {
      return wrong;
    }
  }
  return std::nullopt;
}

std::optional<SourceError> ScheduleReader::Finish() {
  if (failed_) {
    return std::nullopt;
  }
  if (!partial_.empty() && partial_.find_first_not_of("\r\x1a") != std::string::npos) {
    const std::string last = std::move(partial_);
    partial_.clear();
    if (auto wrong = Line(last)) {
      return wrong;
    }
  }
  if (!header_) {
    failed_ = true;
    line_ = 0;
    return Error("empty file");
  }
  return std::nullopt;
}

std::optional<SourceError> ScheduleReader::Line(std::string_view line) {
  ++line_;
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  auto wrong = Record(line);
  if (wrong) {
    failed_ = true;
  }
  return wrong;
}

std::optional<SourceError> ScheduleReader::Record(std::string_view r) {
  if (!header_) {
    if (r.empty() || r[0] != '1' || r.size() != kScheduleRecordSize) {
      return Error("not a schedule file (it must open with a 200-character header record of type 1)");
    }
    header_ = true;
    return std::nullopt;
  }
  // Empty lines may end a file; a record after one is refused at it.
  if (r.empty()) {
    if (emptyLine_ == 0) {
      emptyLine_ = line_;
    }
    return std::nullopt;
  }
  if (emptyLine_ != 0) {
    line_ = emptyLine_;
    return Error("an empty line where a 200-character record belongs");
  }
  if (r.size() != kScheduleRecordSize) {
    return Error(Cat({"a record of ", std::to_string(r.size()), " characters, not 200"}));
  }
  switch (r[0]) {
    case '0':
      return IsPadding(r) ? std::nullopt : std::optional(Error("a padding record must hold only zeros"));
    case '1':
      return Error("a second header record");
    case '2':
      return CarrierRecord(r);
    case '3':
      return LegRecord(r);
    case '4':
      return SegmentRecord(r);
    case '5':
      carrier_ = false;
      return std::nullopt;
    default:
      return Error(Cat({"unknown record type \"", r.substr(0, 1), "\" (column 1)"}));
  }
}

std::optional<SourceError> ScheduleReader::CarrierRecord(std::string_view r) {
  ScheduleCarrier c;
  c.line = line_;
  const char mode = r[1];
  const auto airline = Code(Columns(r, 3, 5), 2);
  const auto from = DateField(Columns(r, 15, 21), false);
  const auto to = DateField(Columns(r, 22, 28), true);
  if (mode != 'U' && mode != 'L') {
    return Error("time mode (column 2) must be U or L");
  }
  if (!airline) {
    return Error("bad airline designator (columns 3-5)");
  }
  if (!from) {
    return Error("bad date of schedule validity from (columns 15-21, DDMMMYY)");
  }
  if (!to) {
    return Error("bad date of schedule validity to (columns 22-28, DDMMMYY or 00XXX00)");
  }
  if (*to < *from) {
    return Error("schedule validity ends before it begins");
  }
  c.airline = *airline;
  c.validFrom = *from;
  c.validTo = *to;
  c.utcTimes = mode == 'U';
  carrier_ = true;
  utc_ = c.utcTimes;
  if (handlers_.carrier) {
    handlers_.carrier(c);
  }
  return std::nullopt;
}

// The flight a leg record gives: designator, number, itinerary variation and
// leg sequence, period and days of operation.
std::optional<SourceError> ScheduleReader::LegFlight(std::string_view r, ScheduleLeg& g) {
  const auto airline = Code(Columns(r, 3, 5), 2);
  const auto number = RightAligned(Columns(r, 6, 9));
  const auto variation = OptionalNumber(Columns(r, 10, 11));
  const auto overflow = OptionalNumber(Columns(r, 128, 128));
  const auto sequence = OptionalNumber(Columns(r, 12, 13));
  const auto from = DateField(Columns(r, 15, 21), false);
  const auto to = DateField(Columns(r, 22, 28), true);
  const auto days = DaysField(Columns(r, 29, 35));
  if (!airline) {
    return Error("bad airline designator (columns 3-5)");
  }
  if (!number || *number == 0) {
    return Error("bad flight number (columns 6-9, digits 1 to 9999)");
  }
  if (!variation || !overflow || !sequence) {
    return Error("bad itinerary variation or leg sequence number (columns 10-13, 128)");
  }
  if (!from) {
    return Error("bad date of period of operation from (columns 15-21, DDMMMYY)");
  }
  if (!to) {
    return Error("bad date of period of operation to (columns 22-28, DDMMMYY or 00XXX00)");
  }
  if (*to < *from) {
    return Error("period of operation ends before it begins");
  }
  if (!days) {
    return Error("bad days of operation (columns 29-35: 1 to 7 in their places, blanks between)");
  }
  g.airline = *airline;
  g.number = *number;
  g.variation = *overflow * 100 + *variation;
  g.legSequence = *sequence;
  g.serviceType = r[13];
  g.periodFrom = *from;
  g.periodTo = *to;
  g.days = *days;
  return std::nullopt;
}

std::optional<SourceError> ScheduleReader::LegRecord(std::string_view r) {
  if (!carrier_) {
    return Error("a flight leg record outside a carrier's records");
  }
  ScheduleLeg g;
  g.line = line_;
  g.utcTimes = utc_;
  if (auto wrong = LegFlight(r, g)) {
    return wrong;
  }
  if (r[35] != ' ' && (r[35] < '1' || r[35] > '9')) {
    return Error("bad frequency rate (column 36: blank or a digit, 2 for every other week)");
  }
  g.weeksApart = r[35] == ' ' ? 1 : r[35] - '0';
  if (auto wrong = LegStations(r, g)) {
    return wrong;
  }
  g.meals = std::string(Columns(r, 101, 110));
  g.disclosure = r[148];
  const auto dvDeparture = DateVariation(r[192]);
  const auto dvArrival = DateVariation(r[193]);
  if (!dvDeparture || !dvArrival) {
    return Error("bad date variation (columns 193-194: a digit, A or blank)");
  }
  g.departureDateVariation = *dvDeparture;
  g.arrivalDateVariation = *dvArrival;
  if (handlers_.leg) {
    handlers_.leg(g);
  }
  return std::nullopt;
}

std::optional<SourceError> ScheduleReader::LegStations(std::string_view r, ScheduleLeg& g) {
  const auto departure = Code(Columns(r, 37, 39), 3);
  const auto leave = TimeField(Columns(r, 40, 43));
  const auto departureVariation = VariationField(Columns(r, 48, 52));
  const auto arrival = Code(Columns(r, 55, 57), 3);
  const auto arrive = TimeField(Columns(r, 62, 65));
  const auto arrivalVariation = VariationField(Columns(r, 66, 70));
  const auto aircraft = Code(Columns(r, 73, 75), 3);
  if (!departure) {
    return Error("bad departure station (columns 37-39)");
  }
  if (!leave) {
    return Error("bad passenger departure time (columns 40-43, HHMM)");
  }
  if (!departureVariation) {
    return Error("bad departure UTC variation (columns 48-52, +HHMM or -HHMM)");
  }
  if (!arrival) {
    return Error("bad arrival station (columns 55-57)");
  }
  if (!arrive) {
    return Error("bad passenger arrival time (columns 62-65, HHMM)");
  }
  if (!arrivalVariation) {
    return Error("bad arrival UTC variation (columns 66-70, +HHMM or -HHMM)");
  }
  if (!aircraft) {
    return Error("bad aircraft type (columns 73-75)");
  }
  g.departure = *departure;
  g.departureMinutes = *leave;
  g.departureUtcVariation = *departureVariation;
  g.arrival = *arrival;
  g.arrivalMinutes = *arrive;
  g.arrivalUtcVariation = *arrivalVariation;
  g.aircraft = *aircraft;
  return std::nullopt;
}

std::optional<SourceError> ScheduleReader::SegmentRecord(std::string_view r) {
  if (!carrier_) {
    return Error("a segment data record outside a carrier's records");
  }
  ScheduleSegment s;
  s.line = line_;
  const auto airline = Code(Columns(r, 3, 5), 2);
  const auto number = RightAligned(Columns(r, 6, 9));
  const auto variation = OptionalNumber(Columns(r, 10, 11));
  const auto overflow = OptionalNumber(Columns(r, 28, 28));
  const auto sequence = OptionalNumber(Columns(r, 12, 13));
  const auto element = OptionalNumber(Columns(r, 31, 33));
  if (!airline || !number || !variation || !overflow || !sequence || !element) {
    return Error("bad flight or data element of a segment data record (columns 3-13, 28, 31-33)");
  }
  s.airline = *airline;
  s.number = *number;
  s.variation = *overflow * 100 + *variation;
  s.legSequence = *sequence;
  s.element = *element;
  s.data = std::string(TrimBlanks(Columns(r, 40, 194)));
  if (handlers_.segment) {
    handlers_.segment(s);
  }
  return std::nullopt;
}

std::optional<SourceError> ReadSchedule(std::string_view text, std::string_view label,
                                        const ScheduleHandlers& handlers) {
  ScheduleReader reader{std::string(label), handlers};
  if (auto wrong = reader.Feed(text)) {
    return wrong;
  }
  return reader.Finish();
}

}  // namespace tq::tools
