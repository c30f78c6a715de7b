// The list window's keys and its two side modes: the key reader (with
// Scroll Lock as a key of its own), moving the window while Scroll Lock is
// on, and hiding it on the Space bar.
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lists/list_view.h"
#include "platform/keys.h"

namespace tq::lists {

namespace {

namespace scan = platform::scan;

// How long one wait for a key lasts before Scroll Lock is looked at again.
constexpr int kPollMs = 50;
constexpr int kStatusRow = 25, kStatusColumn = 2;
constexpr Colour kPromptColours{14, 0};
constexpr std::uint8_t kMoveFillAttr = 16;
constexpr int kTopLimit = 2, kBottomLimit = 23, kLeftLimit = 2, kRightLimit = 79;

constexpr std::string_view kMovePrompt =
    "     SCROLL LOCK ON...PRESS ARROW KEYS or [HOME],[END],[PGUP],[PGDN]          ";
constexpr std::string_view kNotAvailablePrompt =
    "           SCROLL LOCK NOT AVAILABLE...TURN OFF SCROLL LOCK                   ";
constexpr std::string_view kHiddenPrompt =
    "                       Press SPACE BAR To Re-Display WIndow                   ";

struct ExtendedKey {
  std::uint8_t scan;
  ListKey key;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {scan::kHome, ListKey::kHome},
    {scan::kEnd, ListKey::kEnd},
    {scan::kPgUp, ListKey::kPgUp},
    {scan::kPgDn, ListKey::kPgDn},
    {scan::kUp, ListKey::kUp},
    {scan::kDown, ListKey::kDown},
    {scan::kLeft, ListKey::kLeft},
    {scan::kRight, ListKey::kRight},
    {scan::kCtrlPgDn, ListKey::kCtrlPgDn},
    {scan::kCtrlPgUp, ListKey::kCtrlPgUp},
    {scan::kCtrlHome, ListKey::kCtrlHome},
    {scan::kCtrlEnd, ListKey::kCtrlEnd},
    {scan::kF9, ListKey::kF9},
    {scan::kAltP, ListKey::kAltP},
};

ListKey KeyFlag(const platform::Key& key) {
  if (platform::IsExtended(key)) {
    for (const auto& entry : kExtendedKeys) {
      if (entry.scan == platform::ScanCode(key)) {
        return entry.key;
      }
    }
    return ListKey::kNone;
  }
  const auto typed = key.Character();
  if (!typed) {
    return ListKey::kNone;
  }
  switch (*typed) {
    case 27:
      return ListKey::kEsc;
    case 13:
      return ListKey::kEnter;
    case ' ':
      return ListKey::kSpace;
    default:
      return ListKey::kNone;
  }
}

bool ScrollLockOn(platform::Keyboard& keyboard) { return (keyboard.Flags() & platform::lock::kScroll) != 0; }

// Waits until a key is waiting (true) or Scroll Lock is off (false). The
// switch is looked at after every wait that brought no key, before the
// next key can be taken for one typed while it was still on.
bool WaitKeyOrScrollOff(platform::Keyboard& keyboard) {
  if (keyboard.KeyWaiting()) {
    return true;
  }
  while (ScrollLockOn(keyboard)) {
    if (keyboard.WaitForKey(kPollMs)) {
      return true;
    }
  }
  return false;
}

// Waits for a key (true) or for Scroll Lock found on while none waits (false).
bool WaitKeyOrScrollOn(platform::Keyboard& keyboard, bool mouse = false) {
  if (keyboard.KeyWaiting(mouse)) {
    return true;
  }
  while (!ScrollLockOn(keyboard)) {
    if (keyboard.WaitForKey(kPollMs, mouse)) {
      return true;
    }
  }
  return false;
}

// The same height and width at a new place.
Rect Placed(const Rect& old, int top, int left) {
  return {top, left, top + old.bottom - old.top, left + old.right - old.left};
}

// Where a corner key puts the window; nullopt for any other key.
std::optional<Rect> CornerMove(const Rect& r, std::uint8_t key) {
  const int height = r.bottom - r.top, width = r.right - r.left;
  switch (key) {
    case scan::kHome:
      return Placed(r, kTopLimit, kLeftLimit);
    case scan::kEnd:
      return Placed(r, kBottomLimit - height, kLeftLimit);
    case scan::kPgUp:
      return Placed(r, kTopLimit, kRightLimit - width);
    case scan::kPgDn:
      return Placed(r, kBottomLimit - height, kRightLimit - width);
    default:
      return std::nullopt;
  }
}

// Moves a window by the Scroll Lock keys: rect is where it is; contents
// draws what is inside the frame at a new place, moved runs after every
// move.
class Mover {
 public:
  Mover(platform::TextScreen& screen, Rect& rect, ScreenBuffers& buffers, std::string_view title,
        Colour frame, std::uint8_t fillAttr, std::function<void(const Rect&)> contents,
        std::function<void(const Rect&)> moved)
      : screen_(screen),
        rect_(rect),
        buffers_(buffers),
        title_(title),
        frame_(frame),
        fillAttr_(fillAttr),
        contents_(std::move(contents)),
        moved_(std::move(moved)) {
    for (int col = 1; col <= platform::kCols; ++col) {
      prompt_.emplace_back(screen.CharAt(kStatusRow, col), screen.AttrAt(kStatusRow, col));
    }
  }

  void Apply(std::uint8_t key) {
    const Rect r = rect_;
    if (const auto corner = CornerMove(r, key)) {
      Restore(r);
      Save(*corner);
      Redraw(*corner);
    } else if (key == scan::kUp && r.top > kTopLimit) {
      Save({r.top - 1, r.left, r.top - 1, r.right});
      ScrollRect(screen_, {r.top - 1, r.left, r.bottom, r.right}, ScrollDirection::kUp, 1, fillAttr_);
      Restore({r.bottom, r.left, r.bottom, r.right});
      rect_ = Placed(r, r.top - 1, r.left);
    } else if (key == scan::kDown && r.bottom < kBottomLimit) {
      Save({r.bottom + 1, r.left, r.bottom + 1, r.right});
      ScrollRect(screen_, {r.top, r.left, r.bottom + 1, r.right}, ScrollDirection::kDown, 1, fillAttr_);
      Restore({r.top, r.left, r.top, r.right});
      rect_ = Placed(r, r.top + 1, r.left);
    } else if (key == scan::kLeft && r.left > kLeftLimit) {
      Restore({r.top, r.right, r.bottom, r.right});
      Save({r.top, r.left - 1, r.bottom, r.left - 1});
      Redraw(Placed(r, r.top, r.left - 1));
    } else if (key == scan::kRight && r.right < kRightLimit) {
      Restore({r.top, r.left, r.bottom, r.left});
      Save({r.top, r.right + 1, r.bottom, r.right + 1});
      Redraw(Placed(r, r.top, r.left + 1));
    } else {
      return;
    }
    if (r.bottom >= kStatusRow) {
      LeaveStatusRow();
    }
    if (moved_) {
      moved_(rect_);
    }
  }

 private:
  // A window that stood on the status row had its bottom line under the
  // prompt: moved off it, it is drawn whole at its new place and the prompt
  // stays on the status row, rather than going up with the window.
  void LeaveStatusRow() {
    Redraw(rect_);
    for (int col = 1; col <= platform::kCols; ++col) {
      const auto& [ch, attr] = prompt_[static_cast<std::size_t>(col - 1)];
      screen_.PutCell(kStatusRow, col, ch, attr);
    }
  }
  void Save(const Rect& r) { SaveScreenRect(screen_, r, buffers_[0], buffers_[1]); }
  void Restore(const Rect& r) { RestoreScreenRect(screen_, r, buffers_[0], buffers_[1]); }
  void Redraw(const Rect& r) {
    rect_ = r;
    DrawFrame(screen_, r, title_, FrameStyle::kBox, frame_, false);
    contents_(r);
  }

  platform::TextScreen& screen_;
  Rect& rect_;
  ScreenBuffers& buffers_;
  std::string_view title_;
  Colour frame_;
  std::uint8_t fillAttr_;
  std::function<void(const Rect&)> contents_;
  std::function<void(const Rect&)> moved_;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> prompt_;  // the status row as the mode began
};

// The mode's loop: keys move the window (or, when it cannot move, are
// dropped) until Scroll Lock goes off.
void RunMoveMode(platform::Keyboard& keyboard, Mover& mover, bool notAvailable) {
  for (;;) {
    keyboard.Discard();
    if (!WaitKeyOrScrollOff(keyboard)) {
      return;
    }
    const platform::Key key = keyboard.ReadKey();
    if (!notAvailable && platform::IsExtended(key)) {
      mover.Apply(platform::ScanCode(key));
    }
  }
}

}  // namespace

ListKey ReadListKey(platform::Keyboard& keyboard) {
  for (;;) {
    if (!WaitKeyOrScrollOn(keyboard)) {
      return ListKey::kScrollLock;
    }
    const ListKey key = KeyFlag(keyboard.ReadKey());
    if (key != ListKey::kNone) {
      return key;
    }
  }
}

namespace detail {

ListInput ReadListInput(platform::Keyboard& keyboard) {
  for (;;) {
    if (!WaitKeyOrScrollOn(keyboard, true)) {
      return {ListKey::kScrollLock, 0, std::nullopt};
    }
    const platform::Key key = keyboard.ReadKeyOrMouse();
    if (const platform::MouseEvent* mouse = key.Mouse()) {
      return {ListKey::kNone, 0, *mouse};
    }
    if (const ListKey flag = KeyFlag(key); flag != ListKey::kNone) {
      return {flag, 0, std::nullopt};
    }
    const auto typed = key.Character();
    if (typed && std::isalnum(static_cast<unsigned char>(*typed))) {
      return {ListKey::kNone, *typed, std::nullopt};
    }
  }
}

}  // namespace detail

void MoveWindowMode(platform::Machine& machine, WindowState& window, ScreenBuffers& buffers,
                    std::string_view title, const ListColours& colours, const search::ItemTable& items,
                    const EntryText& text, bool notAvailable) {
  auto& screen = machine.screen;
  WriteAt(screen, kStatusRow, kStatusColumn, notAvailable ? colours.window : colours.bar,
          notAvailable ? kNotAvailablePrompt : kMovePrompt);
  detail::ListView view(screen, window, items, colours, text ? &text : nullptr);
  const auto inner = [&window](const Rect& r) {
    window.inner = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
  };
  Mover mover(
      screen, window.rect, buffers, title, colours.window, kMoveFillAttr,
      [&](const Rect& r) {
        inner(r);
        view.Redraw();
      },
      inner);
  RunMoveMode(machine.keyboard, mover, notAvailable);
}

void MoveOwnWindow(platform::Machine& machine, Rect& rect, ScreenBuffers& buffers, const OwnWindowMove& how) {
  WriteAt(machine.screen, kStatusRow, kStatusColumn, how.prompt, kMovePrompt);
  machine.screen.SetColour(kPlainColours.foreground, kPlainColours.background);
  Mover mover(machine.screen, rect, buffers, how.title, how.frame, how.fillAttr, how.contents, how.moved);
  RunMoveMode(machine.keyboard, mover, false);
}

bool HideWindow(platform::Machine& machine, const Rect& rect, ScreenBuffers& buffers) {
  auto& screen = machine.screen;
  SaveScreenRect(screen, rect, buffers[2], buffers[3]);
  RestoreScreenRect(screen, rect, buffers[0], buffers[1]);
  WriteAt(screen, kStatusRow, kStatusColumn, kPromptColours, kHiddenPrompt);
  screen.SetColour(kPlainColours.foreground, kPlainColours.background);
  for (;;) {
    const platform::Key key = machine.keyboard.ReadKey();
    machine.keyboard.Discard();
    if (key == platform::keys::kSpace) {
      RestoreScreenRect(screen, rect, buffers[2], buffers[3]);
      return false;
    }
    if (key == platform::keys::kEsc) {
      return true;
    }
  }
}

}  // namespace tq::lists
