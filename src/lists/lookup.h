// Name lookup on the screen: a field holding the leading characters of a
// city, airline code, equipment code or day text is completed from its
// table by the matching rule of form/name_match.h and rewritten in place.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace tq::lists {

enum class LookupResult { kFound, kNotFound };

// Found: text becomes the entry cut (or blank-padded) to width, written at
// (row, column) in the screen's current colours followed by a line end,
// and index becomes its position. Not found: text, index and screen stay.
LookupResult LookupName(platform::TextScreen& screen, std::string& text,
                        std::span<const std::string_view> table, int count, int row, int column, int width,
                        int& index);
LookupResult LookupName(platform::TextScreen& screen, std::string& text, std::span<const std::string> table,
                        int count, int row, int column, int width, int& index);

}  // namespace tq::lists
