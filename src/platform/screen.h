// The 80 x 25 text screen as a PC holds it: 4000 bytes of character and
// attribute, the cursor and the current colour. A plain value: no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tq::platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kVideoBytes = kRows * kCols * 2;

// Attribute = background * 16 + foreground, plus 128 for a blinking
// foreground (foreground 16 and above). A background above 7 is taken mod 8.
std::uint8_t MakeAttr(int foreground, int background);

// Byte offset of cell (row, col), both 1-based.
constexpr int CellOffset(int row, int col) { return (row - 1) * 160 + (col - 1) * 2; }

struct TextScreen {
  std::array<std::uint8_t, kVideoBytes> video{};
  int row = 1;  // cursor, 1-based
  int col = 1;
  bool cursorVisible = true;
  int scanStart = 6;
  int scanEnd = 7;
  std::uint8_t attr = 0x07;  // current colour for printing
  // Cell writes, cursor placements and scroll rectangles that fell outside
  // the screen (dropped or clamped); a sound program makes none.
  int strayWrites = 0;

  TextScreen();  // blank screen, light grey on black

  // Cursor position; values outside the screen are clamped.
  void Locate(int row, int col);
  void SetColour(int foreground, int background);
  void ShowCursor(bool visible);
  // Print text at the cursor in the current colour and advance; at column 80
  // it wraps to the next row. Text that runs past row 25 column 80 stops there.
  void Print(std::string_view text);
  // Print, then a line end: the cursor goes to column 1 of the next row
  // (on row 25 it stays on row 25; the screen never scrolls by itself).
  void PrintLine(std::string_view text);
  // Cell access, 1-based; out-of-range cells read as 0 and ignore writes.
  std::uint8_t CharAt(int row, int col) const;
  std::uint8_t AttrAt(int row, int col) const;
  void PutCell(int row, int col, std::uint8_t ch, std::uint8_t attribute);
  // Character at the cursor (BIOS function 08h).
  std::uint8_t CharAtCursor() const { return CharAt(row, col); }
  // Character and attribute at the cursor without moving it (function 09h,
  // raw: the screen manager's interception lives in Machine).
  void PutAtCursor(std::uint8_t ch, std::uint8_t attribute) { PutCell(row, col, ch, attribute); }
  // Scroll a rectangle up or down by lines (0 clears it), filling with
  // blanks in attribute; as BIOS functions 06h and 07h.
  void ScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attribute);
  void ScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attribute);
  // Whole screen to blanks in the current colour, cursor home.
  void Clear();

  // Characters of a row from col, len cells (tests, screen reads).
  std::string RowText(int row, int col = 1, int len = kCols) const;
};

}  // namespace tq::platform
