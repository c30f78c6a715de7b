// Name lookup on the screen: a field found in its table is rewritten with
// the full entry where it stands, so the user sees what was matched.
#include "lists/lookup.h"

#include <algorithm>
#include <cstddef>

#include "form/form_fields.h"
#include "form/name_match.h"

namespace tq::lists {
namespace {

template <typename Entry>
LookupResult LookupIn(platform::TextScreen& screen, std::string& text, std::span<const Entry> table,
                      int count, int row, int column, int width, int& index) {
  const std::optional<int> found = form::FindName(text, table, count, width);
  if (!found) {
    return LookupResult::kNotFound;
  }
  text = form::Padded(table[static_cast<std::size_t>(*found - 1)], width);
  screen.Locate(row, column);
  screen.PrintLine(text);
  index = *found;
  return LookupResult::kFound;
}

}  // namespace

LookupResult LookupName(platform::TextScreen& screen, std::string& text,
                        std::span<const std::string_view> table, int count, int row, int column, int width,
                        int& index) {
  return LookupIn(screen, text, table, count, row, column, width, index);
}

LookupResult LookupName(platform::TextScreen& screen, std::string& text, std::span<const std::string> table,
                        int count, int row, int column, int width, int& index) {
  return LookupIn(screen, text, table, count, row, column, width, index);
}

}  // namespace tq::lists
