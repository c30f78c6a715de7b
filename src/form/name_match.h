// The matching rule of name lookup: a field holding the leading characters
// of a city, airline code, equipment code or day text is matched against
// its table. The first entry in table order that begins with the typed key
// wins. Values only: the screen side is lists/lookup.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tq::form {

// The part of a field text that is compared, by field width (the text is
// taken padded or cut to the width): widths 3 and 5 drop trailing blanks but
// keep at least one character; other widths keep the cells up to the last
// place p below the width where cells p and p + 1 are not both blank, so
// trailing blanks go and a full field loses its last character ("" for an
// all-blank text).
std::string LookupKey(std::string_view text, int width);

// Position (1 to count) of the first of the first count entries beginning
// with the lookup key of text; nullopt when none does, when the key is
// empty, or when it is shorter than 2 characters for widths above 5.
std::optional<int> FindName(std::string_view text, std::span<const std::string_view> table, int count,
                            int width);
std::optional<int> FindName(std::string_view text, std::span<const std::string> table, int count, int width);

}  // namespace tq::form
