// Moving between the query form's fields: for every field and exit key,
// whether the field's check runs and which field comes next. Pure data and
// a resolver; the keys common to all fields ("esc", "altp", "F10") are the
// form loop's own.
#pragma once

#include <optional>
#include <vector>

#include "form/form_fields.h"
#include "state/exit_key.h"
#include "state/form_values.h"

namespace tq::form {

// Where a move leads; the conditional targets depend on the choices.
enum class Target {
  kField,                     // Dest::field
  kStay,                      // the same field again
  kFinalValidation,           // the whole form is checked
  kPlaneChangeIfOneStop,      // plane change with "ONE-STOP", else stay
  kAvoidedCity1IfOneStop,     // avoided city 1 with "ONE-STOP", else stay
  kInterlineIfOk,             // interline with plane change "OK", else alternatives
  kInterlineIfPlaneChangeOk,  // interline with plane change "OK", else plane change
};

struct Dest {
  Target target = Target::kStay;
  Field field = Field::kTo;
};

// check: the field's check runs first; its outcome picks pass (passed) or
// blank (a blank field); a failed check stays. Without a check, pass is used.
struct Move {
  bool check = false;
  Dest pass;
  Dest blank;
};

// The move for the key that ended a field ("select" counts as "ent" in the
// TO and FROM fields and as "tab" in the airline and city fields, "full" as
// "ent"; any key the table does not name takes the field's "other" move).
Move MoveFor(Field field, state::ExitKey key);

// Where a destination leads from current with the form's choices.
struct Next {
  bool finalValidation = false;
  Field field = Field::kTo;
  friend bool operator==(const Next&, const Next&) = default;
};
Next Resolve(const Dest& dest, Field current, const state::FormValues& values);

// The exit keys that take the cursor from one field to another as the
// keys would, by the fewest moves, without a check where the keys can go
// round it; nullopt when the keys cannot get there. A move that runs a
// check is planned as the check of a passing or blank field would go (the
// caller runs the checks and stops where one fails); the final validation
// is never on the way.
std::optional<std::vector<state::ExitKey>> RouteTo(Field from, Field to, const state::FormValues& values);

// The field whose cells hold row and column (a choice: both its words).
std::optional<Field> FieldAt(int row, int column);

}  // namespace tq::form
