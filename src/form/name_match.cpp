// The matching rule of name lookup. The key rules differ by field
// width so that a short code ("A  " in an airline field) is searched by its
// typed letters while a city name keeps its inner blanks ("NEW YORK").
#include "form/name_match.h"

#include <algorithm>
#include <cstddef>

#include "form/form_fields.h"

namespace tq::form {
namespace {

// Fields up to this width are exempt from the two-character minimum.
constexpr int kShortKeyWidth = 5;
constexpr std::size_t kMinimumKey = 2;

// Widths 3 and 5: the longest head whose last character is not a blank,
// the first character at least.
std::string CodeKey(const std::string& field) {
  std::size_t n = field.size();
  while (n > 1 && field[n - 1] == ' ') {
    --n;
  }
  return field.substr(0, n);
}

// Other widths: up to the last place where two neighbours are not both
// blank, so a full field loses its last character.
std::string NameKey(const std::string& field) {
  for (std::size_t p = field.size() > 0 ? field.size() - 1 : 0; p >= 1; --p) {
    if (field[p - 1] != ' ' || field[p] != ' ') {
      return field.substr(0, p);
    }
  }
  return "";
}

template <typename Entry>
std::optional<int> FindIn(std::string_view text, std::span<const Entry> table, int count, int width) {
  if (width <= 0) {
    return std::nullopt;
  }
  const std::string key = LookupKey(text, width);
  if (key.empty() || (width > kShortKeyWidth && key.size() < kMinimumKey)) {
    return std::nullopt;
  }
  const std::size_t n = std::min(table.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    if (std::string_view(table[i]).starts_with(key)) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string LookupKey(std::string_view text, int width) {
  if (width <= 0) {
    return "";
  }
  const std::string field = Padded(text, width);
  if (width == 3 || width == 5) {
    return CodeKey(field);
  }
  return NameKey(field);
}

std::optional<int> FindName(std::string_view text, std::span<const std::string_view> table, int count,
                            int width) {
  return FindIn(text, table, count, width);
}

std::optional<int> FindName(std::string_view text, std::span<const std::string> table, int count, int width) {
  return FindIn(text, table, count, width);
}

}  // namespace tq::form
