// The fields of the flight record editor as values: where each field comes
// from in a flight line and where it is edited on the screen, the checks of
// each field's text, and the record bytes the checked texts become. Pure:
// the screen side is flight_editor.cpp.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "state/field_description.h"

namespace tq::maintenance {

// The editable fields, in editing order.
enum class Field { kFrequency, kLeave, kArrive, kAirline, kNumber, kEquipment, kMeal };
inline constexpr int kFieldCount = 7;

struct FieldLayout {
  int linePosition;  // first character in the flight line, from 1
  int row, column;   // where the field is edited
  int length;
  state::FieldMode mode;       // field editor mode
  state::SelectKey selectKey;  // the function key whose pick fills the field
};

// The layout of a field.
const FieldLayout& LayoutOf(Field field);
// The field as the editors take it (in the field colours).
state::FieldDescription DescriptionOf(Field field);
// The two cities, shown only: first at row 3, second at row 4, column 63.
inline constexpr int kCityColumn = 63, kFirstCityRow = 3, kSecondCityRow = 4;
inline constexpr int kFirstCityPosition = 2, kSecondCityPosition = 19, kCityLength = 16;
// The status at row 8, column 59: "DELETED ", "MODIFIED" or blanks.
inline constexpr int kStatusRow = 8, kStatusColumn = 59, kStatusLength = 8;
// Fields are shown in bright white on black.
inline constexpr int kFieldForeground = 15, kFieldBackground = 0;

// The field after and before one, in editing order (the meal wraps to the
// frequency).
Field NextField(Field field);
Field PreviousField(Field field);

// What a flight line shows, as the editor takes it.
struct LineFields {
  std::string firstCity, secondCity;
  std::array<std::string, kFieldCount> text;  // by Field
};
// The cities and the seven field texts of a flight line: a deleted line's
// times become "00:00A", a right-aligned flight number moves one place left.
LineFields FieldsOfLine(std::string_view line);
// The text of a field by Field.
inline std::string& TextOf(LineFields& fields, Field field) { return fields.text[static_cast<int>(field)]; }

// The character rules of a frequency of five characters: blanks, day
// digits 1 to 7 and "X"; "X" alone may use the fifth; no gap; ascending.
bool FrequencyRulesPass(std::string_view frequency);
// The frequency table entry of a frequency that passes the rules and
// stands in the table exactly; nullopt otherwise.
std::optional<int> FrequencyNumber(std::string_view frequency);

// The time field rules ("hh:mmA" or "hh:mmP", hour at most 12, minutes at
// most 59) and a value the conversion accepts; hour 0 passes as the mark of
// a deleted flight.
bool TimeFieldPasses(std::string_view time);
// The hour of a time field (the value of its first two characters).
int HourOfTime(std::string_view time);
// A time field as 24-hour hhmm (its hour digits and last three characters
// converted as 12-hour time), nullopt when it does not convert.
std::optional<int> TimeValue(std::string_view time);
// The shown time of a deleted flight.
inline constexpr std::string_view kDeletedTime = "00:00A";

// A flight number field 1 to 8999 (blanks around the digits allowed).
std::optional<int> FlightNumberValue(std::string_view number);
// The value a flight number field reads as (0 when no number leads it).
int FlightNumberRead(std::string_view number);
// The meal number (1 blank, 2 B, 3 L, 4 D, 5 S) of a meal field.
std::optional<int> MealNumber(std::string_view meal);

// The checked values of a record (table entry numbers, 24-hour times).
struct RecordValues {
  int frequency = 1;
  int leaveHhmm = 0, arriveHhmm = 0;
  int airline = 1;
  int number = 1;
  int equipment = 1;
  int meal = 1;
};
// Bytes 2 to 11 of the flight record of the values.
std::string RecordSymbols(const RecordValues& values);
// A record (11 bytes) with its four time symbols set to the deletion mark.
std::string MarkedDeleted(std::string record);

}  // namespace tq::maintenance
