// Flight lines: one coded 12-byte flight entry becomes one fixed-layout line
// of 76 characters. The general line (with the days of operation and the
// deleted display) and the search's result lines share the field formats;
// a field that a damaged file leaves outside its table shows as question
// marks of the field's width, so every line keeps its columns.
#include "search/flight_lines.h"

#include <cstddef>

#include "data/symbols.h"
#include "data/tables.h"
#include "search/results.h"

namespace tq::search {
namespace {

constexpr char kLineChar = static_cast<char>(0xC4);
constexpr char kCornerChar = static_cast<char>(0xDA);

// The fields of one entry, decoded from its 12 bytes.
struct Entry {
  int cityA, cityB, frequency;
  int departHour, departMinute, arriveHour, arriveMinute;
  int airline, hundreds, units, equipment, meal;
};

Entry Decode(std::string_view entries, std::size_t start) {
  auto value = [&](int i) { return data::ValueAt(entries, start + i); };
  auto count = [&](int i) { return data::CountAt(entries, start + i); };
  return {value(0), value(1), value(2), count(3), count(4),  count(5),
          count(6), value(7), count(8), count(9), value(10), value(11)};
}

std::size_t EntryStart(int k) { return k < 1 ? 0 : static_cast<std::size_t>(k - 1) * kFlightEntryLength; }

// Each line is appended into one string of the line's width: building it
// from a string per field cost the results list most of its time.

// The text cut or padded to width; question marks when the table had no entry.
void PutField(std::string& out, std::string_view text, std::size_t width) {
  if (text.empty()) {
    out.append(width, '?');
    return;
  }
  text = text.substr(0, width);
  out.append(text);
  out.append(width - text.size(), ' ');
}

void PutTwoDigits(std::string& out, int n, char lead) {
  out.push_back(n >= 10 ? static_cast<char>('0' + n / 10) : lead);
  out.push_back(static_cast<char>('0' + n % 10));
}

void PutTime(std::string& out, int hourCount, int minuteCount) {
  if (hourCount < 0 || hourCount > 23 || minuteCount < 0 || minuteCount > 59) {
    out.append("??:?? ");
    return;
  }
  int h = hourCount;
  char letter = h > 11 ? 'P' : 'A';
  if (h > 12) {
    h -= 12;
  }
  if (h < 1) {
    h = 12;
    letter = 'A';
  }
  PutTwoDigits(out, h, ' ');
  out.push_back(':');
  PutTwoDigits(out, minuteCount, '0');
  out.push_back(letter);
}

void PutFlightNumber(std::string& out, int hundredsCount, int unitsCount) {
  if (hundredsCount < 0 || hundredsCount > 99 || unitsCount < 0 || unitsCount > 99) {
    out.append("????");
    return;
  }
  const bool belowHundred = hundredsCount == 99;
  if (belowHundred) {
    out.append("  ");
  } else {
    PutTwoDigits(out, hundredsCount, ' ');
  }
  PutTwoDigits(out, unitsCount, belowHundred ? ' ' : '0');
}

char MealLetter(int value) {
  constexpr std::string_view kMeals = " BLDS";
  return value >= 1 && value <= 5 ? kMeals[value - 1] : '?';
}

bool IsDeletedEntry(const Entry& e) {
  return e.departHour == 0 && e.departMinute == 0 && e.arriveHour == 0 && e.arriveMinute == 0;
}

void PutCities(std::string& out, const Entry& e) {
  out.push_back(' ');
  PutField(out, data::CityName(e.cityA), data::kCityNameWidth);
  out.push_back(' ');
  PutField(out, data::CityName(e.cityB), data::kCityNameWidth);
  out.push_back(' ');
}

// From the airline column to the meal letter, alike in both kinds of line.
void PutTail(std::string& out, const Entry& e) {
  PutField(out, data::AirlineCode(e.airline), 3);
  out.append("  ");
  PutFlightNumber(out, e.hundreds, e.units);
  out.append("   ");
  PutField(out, data::EquipmentCode(e.equipment), 3);
  out.append("    ");
  out.push_back(MealLetter(e.meal));
}

void PutTimes(std::string& out, const Entry& e) {
  PutTime(out, e.departHour, e.departMinute);
  out.push_back(' ');
  PutTime(out, e.arriveHour, e.arriveMinute);
}

// The result line without its last six characters, then the ending.
std::string ResultLineEnding(std::string_view entries, std::size_t start, std::string_view ending) {
  const Entry e = Decode(entries, start);
  std::string out;
  out.reserve(kLineWidth);
  PutCities(out, e);
  PutTimes(out, e);
  out.append("  ");
  PutTail(out, e);
  out.append(ending);
  return out;
}

std::string Centred(std::string_view words, int before) {
  std::string out(before, ' ');
  out += words;
  out.resize(kLineWidth, ' ');
  return out;
}

std::string Lines(int n) { return std::string(n, kLineChar); }

}  // namespace

std::string TwelveHourTime(int hourCount, int minuteCount) {
  std::string out;
  PutTime(out, hourCount, minuteCount);
  return out;
}

std::string FlightNumberText(int hundredsCount, int unitsCount) {
  std::string out;
  PutFlightNumber(out, hundredsCount, unitsCount);
  return out;
}

std::string FlightLine(int k, std::string_view entries) {
  const Entry e = Decode(entries, EntryStart(k));
  const data::Frequency frequency = data::FrequencyEntry(e.frequency);
  const bool known = e.frequency >= 1 && e.frequency <= data::kFrequencyCount;
  std::string out;
  out.reserve(kLineWidth);
  PutCities(out, e);
  PutField(out, known ? frequency.text : "", 4);
  out.append("  ");
  if (IsDeletedEntry(e)) {
    out.append("   DELETED   ");
  } else {
    PutTimes(out, e);
  }
  out.append("  ");
  PutTail(out, e);
  return out;
}

std::string ResultLine(int k, std::string_view entries) {
  return ResultLineEnding(entries, EntryStart(k), "      ");
}

std::string ConnectionLine(int k, int part, std::string_view entries, bool arrivalTimes) {
  if (part < 1 || part > 4) {
    return std::string(kLineWidth, ' ');
  }
  const std::size_t start = (k < 1 ? 0 : static_cast<std::size_t>(k - 1) * kConnectionEntryLength) +
                            static_cast<std::size_t>(part - 1) * kFlightEntryLength;
  const std::string_view own =
      start < entries.size() ? entries.substr(start, kFlightEntryLength) : std::string_view();
  if (part == 3 && IsNoAlternative(own)) {
    return Centred("NO SHORT/LATE CONNECT FOR ABOVE FLIGHT", 19);
  }
  if (part == 4 && IsNoAlternative(own)) {
    return Centred("NO NEXT CONNECT FOR TIME PERIOD", 22);
  }
  const std::string_view ending = part == 3   ? (arrivalTimes ? "  LC  " : "  SC  ")
                                  : part == 4 ? "  NC  "
                                              : "      ";
  return ResultLineEnding(entries, start, ending);
}

bool IsNoAlternative(std::string_view entry) {
  if (entry.size() != static_cast<std::size_t>(kFlightEntryLength)) {
    return false;
  }
  for (char c : entry) {
    if (static_cast<unsigned char>(c) != kNoAlternativeByte) {
      return false;
    }
  }
  return true;
}

std::string FlightLineHeading() {
  return std::string(1, kCornerChar) + Lines(1) + "To" + Lines(15) + "From" + Lines(13) + "Freq" + Lines(2) +
         "Leave" + Lines(2) + "Arrive" + Lines(2) + "A/L" + Lines(3) + "Flt" + Lines(2) + "Equip" + Lines(3) +
         "M";
}

std::string ResultsHeading() {
  return std::string(1, kCornerChar) + Lines(1) + "To" + Lines(15) + "From" + Lines(13) + "Leave" + Lines(2) +
         "Arrive" + Lines(2) + "A/L" + Lines(3) + "Flt" + Lines(2) + "Equip" + Lines(3) + "M" + Lines(1) +
         "SC/NC";
}

}  // namespace tq::search
