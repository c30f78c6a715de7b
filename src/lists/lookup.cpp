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
std::optional<int> LookupIn(platform::TextScreen& screen, const state::FieldDescription& field,
                            std::string& text, std::span<const Entry> table, int count) {
  const std::optional<int> found = form::FindName(text, table, count, field.width);
  if (!found) {
    return std::nullopt;
  }
  text = form::Padded(table[static_cast<std::size_t>(*found - 1)], field.width);
  screen.Locate(field.row, field.column);
  screen.PrintLine(text);
  return found;
}

}  // namespace

std::optional<int> LookupName(platform::TextScreen& screen, const state::FieldDescription& field,
                              std::string& text, std::span<const std::string_view> table, int count) {
  return LookupIn(screen, field, text, table, count);
}

std::optional<int> LookupName(platform::TextScreen& screen, const state::FieldDescription& field,
                              std::string& text, std::span<const std::string> table, int count) {
  return LookupIn(screen, field, text, table, count);
}

}  // namespace tq::lists
