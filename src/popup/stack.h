// The stack of open windows. Each window keeps the cells it covers as they
// were when it opened, so closing it puts back exactly what was beneath.
// Drawing a window that is not on top writes, cell by cell, into the saved
// cells of the lowest window above it that covers the cell (or onto the
// screen where none does), so every later close still restores exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "popup/window_file.h"

namespace tq::popup {

struct OpenWindow {
  std::string name;
  Box box;
  std::vector<std::uint8_t> saved;  // character, attribute of each cell of box, row by row
  bool noHelp = false;
};

class WindowStack {
 public:
  explicit WindowStack(platform::TextScreen& screen) : screen_(screen) {}

  std::size_t Size() const { return windows_.size(); }
  bool Empty() const { return windows_.empty(); }
  OpenWindow& At(std::size_t level) { return windows_[level]; }
  const OpenWindow& At(std::size_t level) const { return windows_[level]; }
  // The level of the open window of that name (any letter case).
  std::optional<std::size_t> Find(std::string_view name) const;

  // Opens a window on top, saving the cells its box covers; its level.
  std::size_t Open(std::string name, Box box);
  // Removes the window at level and restores what it covered.
  void Remove(std::size_t level);
  // Removes every window, top first.
  void CloseAll();
  // Drops every window without restoring (the whole screen was replaced).
  void Forget() { windows_.clear(); }
  // Moves the top window by rows and columns, keeping it on the screen and
  // off rows 1 and 25; false when it cannot move. The caller redraws it.
  bool MoveTop(int rows, int cols);

  // Writes a cell as the window at level shows it; cells outside its box
  // are ignored.
  void Put(std::size_t level, int row, int col, std::uint8_t ch, std::uint8_t attr);

 private:
  // Writes a cell beneath every window from level `from` up.
  void PutBeneath(std::size_t from, int row, int col, std::uint8_t ch, std::uint8_t attr);
  std::vector<std::uint8_t> Save(const Box& box) const;
  void Restore(const Box& box, const std::vector<std::uint8_t>& cells);

  platform::TextScreen& screen_;
  std::vector<OpenWindow> windows_;
};

}  // namespace tq::popup
