// The fields of the query form: where each sits on the screen, how it is
// edited, and where its value lives in the form's values.
#pragma once

#include <string>
#include <string_view>

#include "state/field_description.h"
#include "state/form_values.h"

namespace tq::form {

// In form order (the order a traveller fills them in).
enum class Field : int {
  kTo,
  kFrom,
  kDate,
  kDay,
  kTime,
  kStops,
  kPlaneChange,
  kInterline,
  kAlternatives,
  kLate,
  kPreferredAirline1,
  kPreferredAirline2,
  kPreferredAirline3,
  kAvoidedAirline1,
  kAvoidedAirline2,
  kAvoidedAirline3,
  kPreferredCity1,
  kPreferredCity2,
  kPreferredCity3,
  kAvoidedCity1,
  kAvoidedCity2,
  kAvoidedCity3,
};
inline constexpr int kFieldCount = 22;

enum class FieldKind { kCity, kAirline, kDate, kDay, kTime, kChoice };

struct FieldLayout {
  // Place, width, mode and selection key; a choice's two words as labels.
  // The colour is the field colour; callers that draw in another role set
  // their own.
  state::FieldDescription description;
  FieldKind kind;
  const char* name;  // for test messages and reports
};

// The field's place and edit settings.
const FieldLayout& Layout(Field field);
// The field's name ("TO", "preferred airline 2" ...).
std::string_view FieldName(Field field);
// True for the fields edited with KeyField (every field but the choices).
bool IsTextField(Field field);
// The text of a text field, padded to its width.
std::string& FieldText(state::FormValues& values, Field field);
const std::string& FieldText(const state::FormValues& values, Field field);
// The table index that goes with a city or airline field; nullptr otherwise.
int* FieldIndex(state::FormValues& values, Field field);

// A choice's value: true when its second word is selected.
bool& Choice(state::FormValues& values, Field field);
// True when the second word of the choice ("ONE-STOP", "OK") is selected.
bool SecondSelected(const state::FormValues& values, Field field);

// The field `by` places after field in form order.
inline Field Offset(Field field, int by) { return static_cast<Field>(static_cast<int>(field) + by); }

// True for a blank (all-space or empty) text.
bool IsBlank(std::string_view text);
// text cut or padded with blanks to width.
std::string Padded(std::string_view text, int width);

}  // namespace tq::form
