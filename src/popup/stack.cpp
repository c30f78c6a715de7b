// The window stack: open, close and move windows over the text screen, with
// the screen beneath each one kept so that it comes back byte for byte.
#include "popup/stack.h"

#include <algorithm>

namespace tq::popup {

namespace {

std::size_t CellIndex(const Box& box, int row, int col) {
  const int width = box.right - box.left + 1;
  return static_cast<std::size_t>((row - box.top) * width + (col - box.left)) * 2;
}

// Where a window may be moved to: not onto the top row (menu answers echo
// there) or the bottom row (status texts), unless it was defined there.
bool MayMoveTo(const Box& from, const Box& to) {
  const int topLimit = std::min(2, from.top);
  const int bottomLimit = std::max(platform::kRows - 1, from.bottom);
  return to.top >= topLimit && to.bottom <= bottomLimit && to.left >= 1 && to.right <= platform::kCols;
}

}  // namespace

std::optional<std::size_t> WindowStack::Find(std::string_view name) const {
  for (std::size_t level = 0; level < windows_.size(); ++level) {
    if (SameName(windows_[level].name, name)) {
      return level;
    }
  }
  return std::nullopt;
}

std::vector<std::uint8_t> WindowStack::Save(const Box& box) const {
  std::vector<std::uint8_t> cells;
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int col = box.left; col <= box.right; ++col) {
      cells.push_back(screen_.CharAt(row, col));
      cells.push_back(screen_.AttrAt(row, col));
    }
  }
  return cells;
}

void WindowStack::Restore(const Box& box, const std::vector<std::uint8_t>& cells) {
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int col = box.left; col <= box.right; ++col) {
      const std::size_t at = CellIndex(box, row, col);
      screen_.PutCell(row, col, cells[at], cells[at + 1]);
    }
  }
}

std::size_t WindowStack::Open(std::string name, Box box) {
  OpenWindow window{std::move(name), box, Save(box), false};
  windows_.push_back(std::move(window));
  return windows_.size() - 1;
}

void WindowStack::Remove(std::size_t level) {
  if (level >= windows_.size()) {
    return;
  }
  OpenWindow gone = std::move(windows_[level]);
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(level));
  // What it covered goes back beneath the windows that were above it.
  for (int row = gone.box.top; row <= gone.box.bottom; ++row) {
    for (int col = gone.box.left; col <= gone.box.right; ++col) {
      const std::size_t at = CellIndex(gone.box, row, col);
      PutBeneath(level, row, col, gone.saved[at], gone.saved[at + 1]);
    }
  }
}

void WindowStack::CloseAll() {
  while (!windows_.empty()) {
    Remove(windows_.size() - 1);
  }
}

bool WindowStack::MoveTop(int rows, int cols) {
  if (windows_.empty()) {
    return false;
  }
  OpenWindow& top = windows_.back();
  const Box moved{top.box.top + rows, top.box.left + cols, top.box.bottom + rows, top.box.right + cols};
  if (!MayMoveTo(top.box, moved)) {
    return false;
  }
  Restore(top.box, top.saved);
  top.box = moved;
  top.saved = Save(moved);
  return true;
}

void WindowStack::Put(std::size_t level, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (level >= windows_.size() || !windows_[level].box.Contains(row, col)) {
    return;
  }
  PutBeneath(level + 1, row, col, ch, attr);
}

void WindowStack::PutBeneath(std::size_t from, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  for (std::size_t level = from; level < windows_.size(); ++level) {
    OpenWindow& above = windows_[level];
    if (above.box.Contains(row, col)) {
      const std::size_t at = CellIndex(above.box, row, col);
      above.saved[at] = ch;
      above.saved[at + 1] = attr;
      return;
    }
  }
  screen_.PutCell(row, col, ch, attr);
}

}  // namespace tq::popup
