// Running a menu that is open on the window stack: the bar follows the
// arrow keys, Home, End and first letters over the enabled items, Enter
// chooses, Esc leaves (unless NOESC), F1 asks for help, and while Scroll
// Lock is on the arrows move a movable window. A click on an enabled item
// chooses it, the wheel moves the bar.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "popup/stack.h"
#include "popup/window_file.h"

namespace tq::popup {

struct MenuRun {
  platform::Keyboard& keyboard;
  WindowStack& stack;
  std::size_t level;  // where the menu is open
  const WindowDef& menu;
  bool noEsc = false;
  bool movable = false;
  std::function<void()> help;  // F1; empty when the menu offers no help
};

// Reads keys until a choice: the item number chosen, or nullopt when the
// menu was left with Esc (or has no enabled item to choose).
std::optional<int> RunMenu(const MenuRun& run, int startItem);

// Item navigation over the enabled items (1-based; 0 when none is enabled).
// Step +1 or -1 from item, wrapping around.
int StepItem(const std::vector<MenuItem>& items, int item, int step);
int FirstItem(const std::vector<MenuItem>& items);
int LastItem(const std::vector<MenuItem>& items);
// The next enabled item after `item` whose text starts with letter (any
// case, leading blanks skipped); 0 when none.
int ItemByLetter(const std::vector<MenuItem>& items, int item, char letter);
// The item a menu opens on: wanted when it is enabled, else the next one.
int OpeningItem(const std::vector<MenuItem>& items, int wanted);

}  // namespace tq::popup
