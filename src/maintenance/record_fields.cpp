// Record editor fields as values: the layout table, the field checks and
// the record bytes. Checks are exact where a looser reading would let a
// text through that the record cannot hold: a frequency must be an entry of
// the frequency table, a time must convert, a flight number is digits.
#include "maintenance/record_fields.h"

#include <algorithm>
#include <tuple>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "dates/times.h"

namespace tq::maintenance {
namespace {

constexpr std::array<FieldLayout, kFieldCount> kLayouts = {{
    {36, 5, 63, 5, state::FieldMode::kUpper, std::nullopt},         // frequency
    {42, 6, 63, 6, state::FieldMode::kClock, std::nullopt},         // leave
    {49, 7, 63, 6, state::FieldMode::kClock, std::nullopt},         // arrive
    {57, 5, 75, 3, state::FieldMode::kUpper, platform::keys::kF3},  // airline
    {62, 6, 75, 4, state::FieldMode::kDigits, std::nullopt},        // flight number
    {69, 7, 75, 3, state::FieldMode::kUpper, platform::keys::kF7},  // equipment
    {76, 8, 75, 1, state::FieldMode::kUpper, std::nullopt},         // meal
}};

// A letter's place here plus one is the number stored in the record: the blank gives 1, S gives 5.
// Reordering the letters would change what is written.
constexpr std::string_view kMeals = " BLDS";
// Six characters, as long as the leave field, so it can equal the whole cut text.
constexpr std::string_view kDeletedLeave = "   DEL";
// Time symbols of a record: bytes 3 to 6.
constexpr std::size_t kFirstTimeByte = 2, kTimeBytes = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result has the full length even when the line ends early: the places beyond its end stay
// blank. FieldsOfLine relies on this when it looks at the first character of the flight number.
std::string Cut(std::string_view line, int position, int length) {
  std::string text(static_cast<std::size_t>(length), ' ');
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<std::size_t>(position - 1) + static_cast<std::size_t>(i);
    if (at < line.size()) {
      text[static_cast<std::size_t>(i)] = line[at];
    }
  }
  return text;
}

// The value of a text as a number: digits after leading blanks, up to the
// first other character.
int ValueOf(std::string_view text) {
  // For an empty or all-blank text this is npos, so the loop does not run and the value is 0.
  std::size_t i = text.find_first_not_of(' ');
  int value = 0;
  // The bound is tested before each multiplication, so the value stays below 1000000 and a long
  // run of digits cannot overflow.
  for (; i < text.size() && IsDigit(text[i]) && value < 100000; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool Blank(char c) { return c == ' '; }

// No embedded gap: once a blank follows c1, the rest are blanks.
bool WithoutGap(std::string_view c) {
  // A leading blank ends this check at once, so " 1 3 " passes here; FrequencyNumber refuses it
  // later for the blank inside the trimmed text.
  if (Blank(c[0])) {
    return true;
  }
  for (std::size_t i = 1; i < 4; ++i) {
    if (Blank(c[i])) {
      // "12 4 " fails: the blank at the third place is followed by a 4.
      return std::all_of(c.begin() + static_cast<std::ptrdiff_t>(i) + 1, c.end(), Blank);
    }
  }
  return true;
}

// Each non-blank character among c2 to c4 (and c1 when a day digit) is
// below every later non-blank one.
bool Ascending(std::string_view c) {
  // X sorts above the digits, so a leading X compared with the days after it would refuse "X67  ".
  const std::size_t first = (Blank(c[0]) || c[0] == 'X') ? 1 : 0;
  for (std::size_t i = first; i < 4; ++i) {
    if (Blank(c[i])) {
      continue;
    }
    for (std::size_t j = i + 1; j < c.size(); ++j) {
      // Strictly below, so a repeated day such as "11   " fails too.
      if (!Blank(c[j]) && !(c[i] < c[j])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

const FieldLayout& LayoutOf(Field field) { return kLayouts[static_cast<std::size_t>(field)]; }

state::FieldDescription DescriptionOf(Field field) {
  const FieldLayout& l = LayoutOf(field);
  return {.row = l.row,
          .column = l.column,
          .width = l.length,
          .colour = {kFieldForeground, kFieldBackground},
          .mode = l.mode,
          .selectKey = l.selectKey};
}

Field NextField(Field field) { return static_cast<Field>((static_cast<int>(field) + 1) % kFieldCount); }

Field PreviousField(Field field) {
  // Adding 6 instead of taking 1 away keeps the remainder from going negative: the frequency, 0,
  // gives 6, the meal.
  return static_cast<Field>((static_cast<int>(field) + kFieldCount - 1) % kFieldCount);
}

LineFields FieldsOfLine(std::string_view line) {
  LineFields fields;
  fields.firstCity = Cut(line, kFirstCityPosition, kCityLength);
  fields.secondCity = Cut(line, kSecondCityPosition, kCityLength);
  for (int f = 0; f < kFieldCount; ++f) {
    const FieldLayout& layout = kLayouts[static_cast<std::size_t>(f)];
    fields.text[static_cast<std::size_t>(f)] = Cut(line, layout.linePosition, layout.length);
  }
  // The list's deletion text would fail TimeFieldPasses, as it ends in L; the replacement passes
  // with hour 0.
  if (TextOf(fields, Field::kLeave) == kDeletedLeave) {
    TextOf(fields, Field::kLeave) = std::string(kDeletedTime);
    TextOf(fields, Field::kArrive) = std::string(kDeletedTime);
  }
  std::string& number = TextOf(fields, Field::kNumber);
  if (number[0] == ' ') {
    // The added blank keeps the field four wide: " 123" becomes "123 ".
    number = number.substr(1) + " ";
  }
  return fields;
}

bool FrequencyRulesPass(std::string_view frequency) {
  if (frequency.size() != 5) {
    return false;
  }
  const bool allowed = std::all_of(frequency.begin(), frequency.end(),
                                   [](char c) { return Blank(c) || c == 'X' || (c >= '1' && c <= '7'); });
  if (!allowed || (frequency[0] != 'X' && !Blank(frequency[4]))) {
    return false;
  }
  return WithoutGap(frequency) && Ascending(frequency);
}

std::optional<int> FrequencyNumber(std::string_view frequency) {
  if (!FrequencyRulesPass(frequency) || (frequency[0] == 'X' && !Blank(frequency[4]))) {
    return std::nullopt;  // five characters never stand in the table
  }
  const std::size_t end = frequency.find_last_not_of(' ');
  const std::string_view days =
      end == std::string_view::npos ? std::string_view{} : frequency.substr(0, end + 1);
  if (days.find(' ') != std::string_view::npos) {
    return std::nullopt;
  }
  const int number = data::FrequencyIndexByText(days);
  return number == 0 ? std::nullopt : std::optional<int>(number);
}

bool TimeFieldPasses(std::string_view time) {
  if (time.size() != 6 || (time[5] != 'A' && time[5] != 'P') || Blank(time[1]) || time[2] != ':') {
    return false;
  }
  if (ValueOf(time.substr(0, 2)) > 12 || ValueOf(time.substr(3, 2)) > 59) {
    return false;
  }
  return HourOfTime(time) == 0 || TimeValue(time).has_value();
}

int HourOfTime(std::string_view time) {
  return ValueOf(time.substr(0, std::min<std::size_t>(2, time.size())));
}

std::optional<int> TimeValue(std::string_view time) {
  if (time.size() != 6 || time[2] != ':' || !IsDigit(time[3]) || !IsDigit(time[4])) {
    return std::nullopt;
  }
  return dates::TimeToHhmm(std::string(time.substr(0, 2)) + std::string(time.substr(3)), " ");
}

int FlightNumberRead(std::string_view number) { return ValueOf(number); }

std::optional<int> FlightNumberValue(std::string_view number) {
  const std::size_t first = number.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t last = number.find_last_not_of(' ');
  const std::string_view digits = number.substr(first, last - first + 1);
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) {
    return std::nullopt;
  }
  const int value = ValueOf(digits);
  return value > 0 && value < 9000 ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> MealNumber(std::string_view meal) {
  if (meal.size() != 1) {
    return std::nullopt;
  }
  const std::size_t at = kMeals.find(meal[0]);
  return at == std::string_view::npos ? std::nullopt : std::optional<int>(static_cast<int>(at) + 1);
}

std::string RecordSymbols(const RecordValues& v) {
  data::FlightRecord r;
  r.frequency = v.frequency;
  // Hours and minutes are stored apart: 1430 splits into 14 and 30.
  r.departHour = v.leaveHhmm / 100;
  r.departMinute = v.leaveHhmm % 100;
  r.arriveHour = v.arriveHhmm / 100;
  r.arriveMinute = v.arriveHhmm % 100;
  r.airline = v.airline;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(v.number);
  r.equipment = v.equipment;
  r.meal = v.meal;
  // The first byte is left out; the editor puts the old record's first byte back in front when it
  // updates the page.
  return data::EncodeRecord(r).substr(1);
}

std::string MarkedDeleted(std::string record) {
  if (record.size() < kFirstTimeByte + kTimeBytes) {
    // A record too short to hold the time bytes is lengthened first, since replace throws when its
    // start lies beyond the end.
    record.resize(kFirstTimeByte + kTimeBytes, data::EncodeSymbol(1));
  }
  // Four bytes replace four, so the length and the other bytes, flight number included, stay as
  // they were.
  record.replace(kFirstTimeByte, kTimeBytes, kTimeBytes, data::EncodeCount(0));
  return record;
}

}  // namespace tq::maintenance
