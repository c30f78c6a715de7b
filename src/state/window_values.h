// Plain values of the windows the guide draws itself (list windows, the
// calendar): a screen rectangle, the buffers the screen under a window is
// saved into, and what a list window keeps between calls.
#pragma once

#include <array>

namespace tq::state {

// A rectangle on the screen: top row, left column, bottom row, right column.
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Rect&) const = default;
};

// One 80 x 25 buffer indexed [column][row] from 1, as the windows address
// the screen; element 0 of each dimension is unused.
using ScreenBuffer = std::array<std::array<int, 26>, 81>;
// The four buffers of a list window: 0 and 1 hold the characters and
// attributes under the window (and row 25), 2 and 3 the window itself while
// it is hidden with the Space bar.
using ScreenBuffers = std::array<ScreenBuffer, 4>;

// What a list window keeps between calls. Closed (open false) means the
// next call starts over.
struct ListWindowState {
  bool open = false;  // left on the screen by a keep-open choice
  Rect rect;          // where the window is now
  Rect inner;         // rect without its border
  int rows = 0;       // visible entries R
  int bar = 0;        // entry under the bar, from 1
  int barRow = 0;     // its row in the window, 1 to R
  bool flightMode = false;
};

}  // namespace tq::state
