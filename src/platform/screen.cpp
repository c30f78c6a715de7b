// The text screen model: 4000 bytes of character and attribute with the
// cursor and the current colour, and the BIOS-like operations on them.
#include "platform/screen.h"

#include <algorithm>

namespace tq::platform {

namespace {

bool InScreen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// Clamps a rectangle to the screen; false when nothing is left of it.
bool ClampRect(int& top, int& left, int& bottom, int& right, int& stray) {
  // Checked before clamping, which would hide the overrun. One call adds one stray, however many
  // cells lie outside.
  if (top < 1 || left < 1 || bottom > kRows || right > kCols) {
    ++stray;
  }
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  // A rectangle wholly below the screen, say rows 30 to 32, becomes top 30 and bottom 25 and is
  // refused here, as is one given upside down.
  return top <= bottom && left <= right;
}

}  // namespace

// Foreground 16 to 31 is colour 0 to 15 with the top bit set: 30 on 1 gives 0x1E, then 0x9E. Only
// the low three bits of the background count.
std::uint8_t MakeAttr(int foreground, int background) {
  int attr = ((background & 7) << 4) | (foreground & 15);
  if (foreground >= 16) {
    attr |= 0x80;
  }
  return static_cast<std::uint8_t>(attr);
}

TextScreen::TextScreen() {
  for (int i = 0; i < kVideoBytes; i += 2) {
    video[i] = ' ';
    video[i + 1] = 0x07;
  }
}

void TextScreen::Locate(int r, int c) {
  if (!InScreen(r, c)) {
    ++strayWrites;
  }
  // An off-screen position is counted but still moves the cursor, to the nearest cell.
  row = std::clamp(r, 1, kRows);
  col = std::clamp(c, 1, kCols);
}

void TextScreen::SetColour(int foreground, int background) { attr = MakeAttr(foreground, background); }

void TextScreen::ShowCursor(bool visible) { cursorVisible = visible; }

void TextScreen::Print(std::string_view text) {
  for (char ch : text) {
    // Wrapping waits until another character needs a cell, so text that runs past the last cell is
    // dropped and nothing scrolls.
    if (col > kCols) {
      if (row >= kRows) {
        break;
      }
      ++row;
      col = 1;
    }
    PutCell(row, col, static_cast<std::uint8_t>(ch), attr);
    ++col;
  }
  // Past column 80 the cursor goes to the next row; after the last cell of
  // the screen it rests there.
  if (col > kCols) {
    if (row < kRows) {
      ++row;
      col = 1;
    } else {
      col = kCols;
    }
  }
}

void TextScreen::PrintLine(std::string_view text) {
  Print(text);
  // Print has already wrapped when the text ends in column 80, so a line filling row 5 leaves the
  // cursor on row 7. On the last row it only returns to column 1.
  if (row < kRows) {
    ++row;
  }
  col = 1;
}

std::uint8_t TextScreen::CharAt(int r, int c) const { return InScreen(r, c) ? video[CellOffset(r, c)] : 0; }

std::uint8_t TextScreen::AttrAt(int r, int c) const {
  return InScreen(r, c) ? video[CellOffset(r, c) + 1] : 0;
}

void TextScreen::PutCell(int r, int c, std::uint8_t ch, std::uint8_t attribute) {
  if (!InScreen(r, c)) {
    ++strayWrites;
    return;
  }
  video[CellOffset(r, c)] = ch;
  video[CellOffset(r, c) + 1] = attribute;
}

void TextScreen::ScrollUp(int top, int left, int bottom, int right, int lines, std::uint8_t attribute) {
  if (!ClampRect(top, left, bottom, right, strayWrites)) {
    return;
  }
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) {
    lines = height;  // 0 clears, as the BIOS does
  }
  // Top to bottom, so each source row is read before it is overwritten. With rows 5 to 10 and 2
  // lines, row 5 takes row 7, and rows 9 and 10 are blanked.
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      const int from = r + lines;
      if (from <= bottom) {
        PutCell(r, c, CharAt(from, c), AttrAt(from, c));
      } else {
        PutCell(r, c, ' ', attribute);
      }
    }
  }
}

void TextScreen::ScrollDown(int top, int left, int bottom, int right, int lines, std::uint8_t attribute) {
  if (!ClampRect(top, left, bottom, right, strayWrites)) {
    return;
  }
  const int height = bottom - top + 1;
  if (lines <= 0 || lines > height) {
    lines = height;
  }
  // Bottom to top, because here the source rows lie above their targets.
  for (int r = bottom; r >= top; --r) {
    for (int c = left; c <= right; ++c) {
      const int from = r - lines;
      if (from >= top) {
        PutCell(r, c, CharAt(from, c), AttrAt(from, c));
      } else {
        PutCell(r, c, ' ', attribute);
      }
    }
  }
}

void TextScreen::Clear() {
  for (int i = 0; i < kVideoBytes; i += 2) {
    video[i] = ' ';
    // Takes the current colour, not the 0x07 of a new screen.
    video[i + 1] = attr;
  }
  row = 1;
  col = 1;
}

std::string TextScreen::RowText(int r, int c, int len) const {
  std::string text;
  for (int i = 0; i < len; ++i) {
    // Text stops at the screen edge without wrapping, so the result may be shorter than len.
    if (!InScreen(r, c + i)) {
      break;
    }
    text.push_back(static_cast<char>(CharAt(r, c + i)));
  }
  return text;
}

}  // namespace tq::platform
