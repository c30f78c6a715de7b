// Typing into a field of the query form as its editor takes keys: the field
// mode decides which characters go in and whether they are upper-cased.
// Values only, for callers that fill the form without a keyboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/field_description.h"

namespace tq::form {

// The character a field mode puts in the field for a typed one, upper-cased
// where the mode says so; nullopt when the mode refuses it.
std::optional<char> AcceptByMode(state::FieldMode mode, char ch);
// The field's text after typing into it from its first cell with insert off:
// refused characters are dropped, typing stops at the field width, and the
// cells not typed over keep their text.
std::string TypeInto(std::string_view current, std::string_view typed, state::FieldMode mode, int width);

}  // namespace tq::form
