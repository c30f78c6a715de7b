// Shared pieces of the reference windows: status texts, index-file records,
// the four-cell lines of city and airline lists.
#include "reference/list_helpers.h"

#include <algorithm>

#include "lists/screen_rect.h"
#include "platform/machine.h"

namespace tq::reference::detail {

namespace {

// Builds the padded status texts of row 25, picks one key's values out of a loaded index file, and
// lays names and lines out as fixed items for the list windows. SetStatus keeps the text in the
// state and prints it only when asked.
constexpr std::size_t kStatusWidth = 78;
constexpr int kMarker = 218;
// A cell is 3 blanks and up to 16 characters of name, 19 in all, so a line of four cells is 76
// wide.
constexpr std::size_t kCellsPerLine = 4, kCellWidth = 19, kNameWidth = 16;

}  // namespace

// 23 blanks and 24 characters of words get 31 more blanks to reach 78; longer texts are cut.
// leadingBlanks must not be negative, since it is cast to an unsigned count.
std::string StatusText(int leadingBlanks, std::string_view words) {
  std::string text(static_cast<std::size_t>(leadingBlanks), ' ');
  text += words;
  text.resize(kStatusWidth, ' ');
  return text;
}

void SetStatus(std::string& statusText, int leadingBlanks, std::string_view words,
               platform::TextScreen* screen) {
  statusText = StatusText(leadingBlanks, words);
  if (screen) {
    lists::WriteAt(*screen, 25, 2, {14, 0}, statusText);
  }
}

std::vector<int> IndexRecord(const std::optional<state::LoadedData>& data, state::IndexFile file, int key) {
  if (!data) {
    return {};
  }
  const std::vector<int>& values = data->indexFiles[static_cast<std::size_t>(file)];
  // Element 0 is unused: positions count from 1.
  for (std::size_t k = 1; k + 2 < values.size(); ++k) {
    if (values[k] == kMarker && values[k + 1] == key) {
      const std::size_t count = values[k + 2] > 1 ? static_cast<std::size_t>(values[k + 2] - 1) : 0;
      const std::size_t first = k + 3;
      const std::size_t end = std::min(values.size(), first + count);
      return first < end ? std::vector<int>(values.begin() + static_cast<long>(first),
                                            values.begin() + static_cast<long>(end))
                         : std::vector<int>{};
    }
  }
  return {};
}

// Five names give two lines, the second with one name and three blank cells; no names give no
// lines.
search::ItemTable CellLines(const std::vector<std::string>& names) {
  search::ItemTable lines;
  for (std::size_t k = 0; k < names.size(); k += kCellsPerLine) {
    std::string line;
    for (std::size_t cell = k; cell < k + kCellsPerLine; ++cell) {
      std::string text = cell < names.size() ? "   " + names[cell].substr(0, kNameWidth) : "";
      text.resize(kCellWidth, ' ');
      line += text;
    }
    lines.push_back({line, search::LineType::kFixed});
  }
  return lines;
}

search::ItemTable Items(const std::vector<std::string>& lines) {
  search::ItemTable items;
  items.reserve(lines.size());
  for (const auto& line : lines) {
    items.push_back({line, search::LineType::kFixed});
  }
  return items;
}

// With a limit of 10, 4 lines end at row 17 and 11 lines at row 23.
int ResultBottom(int n, int limit) { return n <= limit ? 13 + n : 23; }

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

void CursorToField(platform::TextScreen& screen, int fieldRow, int fieldColumn) {
  screen.Locate(fieldRow, fieldColumn);
}

}  // namespace tq::reference::detail
