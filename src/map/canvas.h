// A canvas of sub-cell dots: every terminal cell holds 2 x 4 dots, shown
// as a Braille character, or as an ASCII look-alike where the terminal has
// no Unicode. Each cell also keeps the strongest ink drawn into it (the
// caller's numbers: higher wins), which decides its colour. Knows nothing
// of flights or maps.
#pragma once

#include <cstdint>
#include <vector>

namespace tq::map {

using Ink = std::uint8_t;

class Canvas {
 public:
  Canvas(int cols, int rows);  // in cells

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  int DotCols() const { return cols_ * 2; }
  int DotRows() const { return rows_ * 4; }

  // One dot (dot 0, 0 is the top left of cell 0, 0); off the canvas: nothing.
  void Set(int x, int y, Ink ink);
  bool IsSet(int x, int y) const;
  // The dots of a line between two points (rounded to dots), every dot
  // touching the next, so its cells join; cut to the canvas.
  void Line(double x0, double y0, double x1, double y1, Ink ink);
  // Empties a block of cells (0-based, inclusive), dots and ink.
  void ClearCells(int left, int top, int right, int bottom);

  // The dot pattern of a cell as Braille numbers it: bit 0 dot 1 (top left)
  // ... bit 7 dot 8 (bottom right).
  std::uint8_t Bits(int col, int row) const;
  Ink InkAt(int col, int row) const;
  // The cell's character: U+2800 plus its bits, or in ASCII "'" (dots in the
  // upper half only), "." (lower half), ":" (both); a blank for none.
  char32_t Glyph(int col, int row, bool unicode) const;

 private:
  std::size_t Index(int col, int row) const { return static_cast<std::size_t>(row * cols_ + col); }
  int cols_;
  int rows_;
  std::vector<std::uint8_t> bits_;
  std::vector<Ink> ink_;
};

}  // namespace tq::map
