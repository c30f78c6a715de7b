// The query form's final validation (F10): the whole form checked in a
// fixed order, the first failure naming its message and the field to go
// back to. The field texts are those the form shows; how a field is looked
// up is the caller's (the form re-reads the screen; a caller without a
// screen looks the values up directly with ValueFieldAccess).
#pragma once

#include <string>

#include "dates/dates.h"
#include "form/form_fields.h"
#include "state/form_values.h"

namespace tq::form {

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  // TO or FROM (never blank): completes text from the city table and sets
  // index; false when no city begins with it.
  virtual bool LookupCity(Field field, std::string& text, int& index) = 0;
  // A preferred or avoided airline or city: re-reads and looks it up (a
  // blank field is found). On not found, message is what to report, or
  // empty when the access has reported it already.
  virtual bool CheckPreference(Field field, std::string& text, int& index, std::string& message) = 0;
};

// Looks the values up in the built-in tables; reports nothing itself.
class ValueFieldAccess : public FieldAccess {
 public:
  bool LookupCity(Field field, std::string& text, int& index) override;
  bool CheckPreference(Field field, std::string& text, int& index, std::string& message) override;
};

struct ValidationOutcome {
  bool passed = true;
  Field field = Field::kTo;  // failed: the field to go back to
  std::string message;       // failed: the message to show (empty: none)
};

// Checks values in the final order; lookups complete the texts and set the
// indexes, and a preference city's index is put into its metropolitan form.
// The date is checked as its field checks it (against today) and completed,
// and the day must be its weekday.
ValidationOutcome FinalValidation(state::FormValues& values, FieldAccess& access, const dates::Date& today);

}  // namespace tq::form
