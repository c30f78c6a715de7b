// Name lookup on the screen: a field holding the leading characters of a
// city, airline code, equipment code or day text is completed from its
// table by the matching rule of form/name_match.h and rewritten in place.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "state/field_description.h"

namespace tq::lists {

// What a lookup of a field found.
enum class LookupResult { kFound, kNotFound };

// Looks text up among the first count entries of table. Found: text
// becomes the entry cut (or blank-padded) to field.width, written at the
// field's place in the screen's current colours followed by a line end, and
// the entry's position (1 to count) is returned. Not found: nullopt, and
// text and screen stay.
std::optional<int> LookupName(platform::TextScreen& screen, const state::FieldDescription& field,
                              std::string& text, std::span<const std::string_view> table, int count);
std::optional<int> LookupName(platform::TextScreen& screen, const state::FieldDescription& field,
                              std::string& text, std::span<const std::string> table, int count);

}  // namespace tq::lists
