// Drawing a window of the window file into its place on the window stack:
// frame, title and footer, text lines, a rule, and the menu items with the
// bar on one of them.
#pragma once

#include <cstddef>

#include "popup/stack.h"
#include "popup/window_file.h"

namespace tq::popup {

// Draws window (open at level) with the bar on item barItem (0: no bar).
void DrawWindow(WindowStack& stack, std::size_t level, const WindowDef& window, int barItem);

// The screen row of item (1-based) of a window whose box is box.
int ItemRow(const WindowDef& window, const Box& box, int item);

}  // namespace tq::popup
