// The menu key loop. It runs inside the command that opened the menu, as a
// resident screen manager's menu runs inside the character write that
// carried the command; the program sees only the answer typed afterwards.
#include "popup/menu.h"

#include <cctype>

#include "popup/draw.h"

namespace tq::popup {

namespace {

// Items count from 1 while the vector counts from 0. The range test comes first so that 0, the "no
// item" value, and any number past the end answer false before items[item - 1] is read.
bool Enabled(const std::vector<MenuItem>& items, int item) {
  return item >= 1 && item <= static_cast<int>(items.size()) && items[item - 1].enabled;
}

// A text that is empty or all blanks gives 0, which no typed letter matches, since RunMenu looks
// up characters above the blank.
char FirstLetter(const MenuItem& item) {
  for (char ch : item.shown) {
    if (ch != ' ') {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
  }
  return 0;
}

bool ScrollLockOn(platform::Keyboard& keyboard) { return (keyboard.Flags() & platform::lock::kScroll) != 0; }

// Moves the window for an arrow key; false when the key is not an arrow.
bool MoveKey(const MenuRun& run, std::uint8_t scan) {
  int rows = 0, cols = 0;
  switch (scan) {
    case platform::scan::kUp:
      rows = -1;
      break;
    case platform::scan::kDown:
      rows = 1;
      break;
    case platform::scan::kLeft:
      cols = -1;
      break;
    case platform::scan::kRight:
      cols = 1;
      break;
    default:
      return false;
  }
  // MoveTop acts on whichever window is last, so the menu moves only while it is that one. The
  // arrow counts as used even when nothing moved, or it would go on to shift the bar.
  if (run.level + 1 == run.stack.Size()) {
    run.stack.MoveTop(rows, cols);
  }
  return true;
}

// The enabled item under a cell of the screen; 0 when none is.
int ItemAt(const MenuRun& run, int row, int col) {
  const Box& box = run.stack.At(run.level).box;
  const int frame = run.menu.frame == FrameStyle::kNone ? 0 : 1;
  if (col < box.left + frame || col > box.right - frame) {
    return 0;
  }
  const std::vector<MenuItem>& items = run.menu.items;
  for (int item = 1; item <= static_cast<int>(items.size()); ++item) {
    if (ItemRow(run.menu, box, item) == row) {
      return Enabled(items, item) ? item : 0;
    }
  }
  return 0;
}

// What the mouse does in a menu: a click on an item chooses it, as moving
// there and pressing Enter would; the wheel moves the bar as Up and Down.
// The item chosen, or nullopt.
std::optional<int> MouseInMenu(const MenuRun& run, const platform::MouseEvent& mouse, int& item) {
  using Action = platform::MouseEvent::Action;
  switch (mouse.action) {
    case Action::kPress:
      if (mouse.button == platform::MouseEvent::Button::kLeft) {
        if (const int clicked = ItemAt(run, mouse.row, mouse.col)) {
          item = clicked;
          return clicked;
        }
      }
      break;
    case Action::kWheelUp:
      item = StepItem(run.menu.items, item, -1);
      break;
    case Action::kWheelDown:
      item = StepItem(run.menu.items, item, 1);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

int StepItem(const std::vector<MenuItem>& items, int item, int step) {
  const int count = static_cast<int>(items.size());
  // At most count steps, so the search ends even with every item disabled. With 3 items, a step of
  // 1 from 3 gives 4, which wraps to 1; a step of -1 from 1 gives 0, which wraps to 3.
  for (int tries = 0, at = item; tries < count; ++tries) {
    at += step;
    if (at < 1) {
      at = count;
    }
    if (at > count) {
      at = 1;
    }
    if (Enabled(items, at)) {
      return at;
    }
  }
  return Enabled(items, item) ? item : 0;
}

int FirstItem(const std::vector<MenuItem>& items) {
  for (int at = 1; at <= static_cast<int>(items.size()); ++at) {
    if (Enabled(items, at)) {
      return at;
    }
  }
  return 0;
}

int LastItem(const std::vector<MenuItem>& items) {
  for (int at = static_cast<int>(items.size()); at >= 1; --at) {
    if (Enabled(items, at)) {
      return at;
    }
  }
  return 0;
}

int ItemByLetter(const std::vector<MenuItem>& items, int item, char letter) {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const int count = static_cast<int>(items.size());
  for (int step = 1, at = item; step <= count; ++step) {
    // From item 3 of 3 this gives 3 % 3 + 1 = 1, and from 0 it gives 1. An empty menu skips the
    // loop, so count is not 0 here. The last step returns to the starting item, which is found
    // again if no other has the letter.
    at = at % count + 1;
    if (Enabled(items, at) && FirstLetter(items[at - 1]) == wanted) {
      return at;
    }
  }
  return 0;
}

int OpeningItem(const std::vector<MenuItem>& items, int wanted) {
  if (Enabled(items, wanted)) {
    return wanted;
  }
  // A number outside the menu opens on the first enabled item; a disabled one inside it passes the
  // bar on. With item 2 of 3 disabled, 2 opens on 3 and 7 opens on 1.
  if (wanted < 1 || wanted > static_cast<int>(items.size())) {
    return FirstItem(items);
  }
  return StepItem(items, wanted, 1);
}

namespace {

// The item an extended key moves to (moving the window itself when it may be
// moved and Scroll Lock is on).
int AfterExtendedKey(const MenuRun& run, std::uint8_t scan, int item) {
  const std::vector<MenuItem>& items = run.menu.items;
  if (run.movable && ScrollLockOn(run.keyboard) && MoveKey(run, scan)) {
    return item;
  }
  switch (scan) {
    case platform::scan::kUp:
      return StepItem(items, item, -1);
    case platform::scan::kDown:
      return StepItem(items, item, 1);
    case platform::scan::kHome:
      return FirstItem(items);
    case platform::scan::kEnd:
      return LastItem(items);
    case platform::scan::kF1:
      if (run.help) {
        run.help();
      }
      return item;
    default:
      return item;
  }
}

// What a typed character does: closes the menu (with its choice, or none)
// or leaves it open on the item it moves to.
struct MenuStep {
  bool closes = false;
  std::optional<int> chosen;
};

MenuStep AfterCharacter(const MenuRun& run, char ch, int& item) {
  if (ch == '\r' || ch == '\n') {
    return {true, item == 0 ? std::nullopt : std::optional<int>(item)};
  }
  if (ch == '\x1b') {
    return {!run.noEsc, std::nullopt};
  }
  if (static_cast<unsigned char>(ch) > ' ') {
    if (const int found = ItemByLetter(run.menu.items, item, ch)) {
      item = found;
    }
  }
  return {};
}

}  // namespace

std::optional<int> RunMenu(const MenuRun& run, int startItem) {
  int item = OpeningItem(run.menu.items, startItem);
  for (;;) {
    DrawWindow(run.stack, run.level, run.menu, item);
    const platform::Key key = run.keyboard.ReadKeyOrMouse();
    if (const platform::MouseEvent* mouse = key.Mouse()) {
      if (const auto chosen = MouseInMenu(run, *mouse, item)) {
        DrawWindow(run.stack, run.level, run.menu, item);
        return chosen;
      }
      continue;
    }
    if (platform::IsExtended(key)) {
      item = AfterExtendedKey(run, platform::ScanCode(key), item);
      continue;
    }
    if (const auto typed = key.Character()) {
      if (const MenuStep step = AfterCharacter(run, *typed, item); step.closes) {
        return step.chosen;
      }
    }
  }
}

}  // namespace tq::popup
