// A screen of any size in Unicode cells, for programs that draw more than
// the 80 x 25 code page 437 screen holds (the map's Braille dots). A plain
// value like TextScreen: the back ends show it, tests read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tq::platform {

struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;  // as TextScreen's attributes
  bool operator==(const Cell&) const = default;
};

class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int rows, int cols, std::uint8_t attr = 0x07);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // Cell access, 1-based; outside the grid reads as a blank and ignores writes.
  Cell At(int row, int col) const;
  void Put(int row, int col, char32_t ch, std::uint8_t attr);
  // ASCII text from (row, col) on, cut at the right edge.
  void Text(int row, int col, std::string_view text, std::uint8_t attr);
  // Blanks in attr over a rectangle (1-based, inclusive, clipped).
  void Fill(int top, int left, int bottom, int right, std::uint8_t attr);
  // A row's characters as UTF-8 (tests).
  std::string RowText(int row) const;
  const std::vector<Cell>& Cells() const { return cells_; }
  bool operator==(const CellGrid&) const = default;

  // The cursor (1-based) and whether it shows.
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = false;

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<Cell> cells_;
};

// Appends a character as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace tq::platform
