// The movement primitives of the list window. Single-line moves scroll the
// inner rectangle and draw only the one or two entries that change, so the
// terminal receives little more than the changed rows; whole pages are
// redrawn only on page moves, restart and window moves.
#include "lists/list_view.h"

#include <algorithm>
#include <cctype>

namespace tq::lists::detail {

namespace {

constexpr Colour kStatusColours{14, 0};
constexpr int kStatusRow = 25, kStatusColumn = 2;

}  // namespace

bool IsMarker(std::string_view text) {
  return text.find(" # ") != std::string_view::npos || text.find("- -") != std::string_view::npos ||
         text.find("NON-STOPS") != std::string_view::npos || text.find("ONE-STOPS") != std::string_view::npos;
}

void ShowStatus(platform::TextScreen& screen, std::string_view status) {
  screen.scanStart = 0;
  screen.scanEnd = 0;
  WriteAt(screen, kStatusRow, kStatusColumn, kStatusColours, status);
}

int EntryByLetter(const ListView& view, int from, char letter) {
  const auto upper = [](char ch) { return std::toupper(static_cast<unsigned char>(ch)); };
  const int count = view.Count();
  for (int step = 1; step <= count; ++step) {
    const int k = (from - 1 + step) % count + 1;
    const std::string text = view.Text(k);
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string::npos && upper(text[first]) == upper(letter) && !IsMarker(text)) {
      return k;
    }
  }
  return 0;
}

std::string ListView::Text(int k) const {
  if (k < 1 || k > Count()) {
    return {};
  }
  const auto& item = items_[static_cast<std::size_t>(k - 1)];
  return text_ != nullptr ? (*text_)(item) : item.text;
}

search::LineType ListView::Type(int k) const {
  if (k < 1 || k > Count()) {
    return search::LineType::kFixed;
  }
  return items_[static_cast<std::size_t>(k - 1)].type;
}

void ListView::Draw(int k, int q, Colour colours) {
  if (k < 1 || k > Count() || q < 1 || q > w_.rows) {
    return;
  }
  WriteAt(screen_, w_.rect.top + q, w_.rect.left + 1, colours, Text(k));
}

void ListView::MoveDown() {
  DrawWindow(w_.bar, w_.barRow);
  DrawBar(w_.bar + 1, w_.barRow + 1);
  ++w_.bar;
  ++w_.barRow;
}

void ListView::MoveUp() {
  DrawWindow(w_.bar, w_.barRow);
  DrawBar(w_.bar - 1, w_.barRow - 1);
  --w_.bar;
  --w_.barRow;
}

void ListView::ScrollForward() {
  ScrollRect(screen_, w_.inner, ScrollDirection::kUp, 1, 0);
  DrawBar(w_.bar + 1, w_.rows);
  DrawWindow(w_.bar, w_.rows - 1);
  ++w_.bar;
}

void ListView::ScrollBack() {
  ScrollRect(screen_, w_.inner, ScrollDirection::kDown, 1, 0);
  DrawBar(w_.bar - 1, 1);
  DrawWindow(w_.bar, 2);
  --w_.bar;
}

void ListView::DrawPage(int first) {
  for (int q = 1; q <= w_.rows; ++q) {
    DrawWindow(first + q - 1, q);
  }
}

void ListView::PageUp() {
  const int first = std::max(w_.bar - w_.barRow + 1 - w_.rows + 1, 1);
  DrawPage(first);
  w_.bar = first + w_.barRow - 1;
  DrawBar(w_.bar, w_.barRow);
}

void ListView::PageDown() {
  const int first = std::min(w_.bar - w_.barRow + 1 + w_.rows - 1, Count() - w_.rows + 1);
  DrawPage(first);
  w_.bar = first + w_.barRow - 1;
  DrawBar(w_.bar, w_.barRow);
}

void ListView::End() {
  DrawPage(Count() - w_.rows + 1);
  w_.bar = Count();
  w_.barRow = w_.rows;
  DrawBar(w_.bar, w_.barRow);
}

void ListView::Restart() {
  const int start = w_.flightMode ? 2 : 1;
  w_.bar = start;
  w_.barRow = start;
  DrawPage(1);
  DrawBar(start, start);
  if (w_.flightMode) {
    // The cursor sits at the start of the bar's row, with scan lines 1 to 0.
    screen_.Locate(w_.rect.top + start, w_.rect.left + 1);
    screen_.scanStart = 1;
    screen_.scanEnd = 0;
    screen_.ShowCursor(true);
  }
}

void ListView::Redraw() {
  DrawPage(w_.bar - w_.barRow + 1);
  DrawBar(w_.bar, w_.barRow);
  screen_.ShowCursor(false);
  screen_.Locate(1, 1);
}

}  // namespace tq::lists::detail
