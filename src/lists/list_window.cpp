// The list window's life: opening (or carrying on where a keep-open choice
// left it), the pass of marker step, pair rules, alternative colours, key
// and action, choosing, and finishing with the screen put back. The paged
// variant shares all of it with its own differences switched in.
#include "lists/list_window.h"

#include <optional>

#include "lists/list_view.h"

namespace tq::lists {

namespace {

using detail::ListInput;
using detail::ListView;
using detail::MarkerStep;

constexpr int kStatusRow = 25;
constexpr Rect kStatusRect{kStatusRow, 1, kStatusRow, platform::kCols};
constexpr int kWholeListEntries = 8;

// What differs between ListWindow and PagedListWindow.
struct Variant {
  bool paged = false;
  const EntryText* text = nullptr;  // paged: how a record is shown
  const Paging* paging = nullptr;
};

class Run {
 public:
  Run(platform::Machine& machine, const search::ItemTable& items, WindowState& window, ScreenBuffers& buffers,
      const ListSettings& settings, Variant variant)
      : machine_(machine),
        items_(items),
        w_(window),
        buffers_(buffers),
        settings_(settings),
        variant_(variant),
        view_(machine.screen, window, items, settings.colours, variant.text) {}

  ListChoice Go(Rect& rect);

 private:
  void Open(const Rect& rect);
  void ShowStatus();
  // One pass; true when the window is finished.
  bool Pass();
  bool BarSteps();  // marker step and pair rules; true: take another pass
  void ShowAlternative();
  // The next list key: a step of a walk under way, or what is read.
  ListKey NextKey();
  // A letter or a mouse report: starts a walk or chooses (kEnter).
  ListKey Take(const ListInput& input);
  ListKey Click(const platform::MouseEvent& mouse);
  void WalkTo(int entry, bool click);
  bool Covers(int entry) const;
  // Acts on the key; true when the window finishes at once.
  bool Act();
  bool PageKey();
  void Print(int mode);
  void Choose();
  void Finish(Rect& rect);

  platform::Machine& machine_;
  const search::ItemTable& items_;
  WindowState& w_;
  ScreenBuffers& buffers_;
  const ListSettings& settings_;
  Variant variant_;
  ListView view_;
  ListKey key_ = ListKey::kNone;
  // A letter or a click moves the bar to its entry by the steps Up and Down
  // take, so the marker steps and pair rules hold on the way.
  struct Walk {
    int target = 0;  // the entry; 0: no walk
    int from = 0;    // the bar before the last step
    ListKey step = ListKey::kNone;
    bool click = false;  // a click began it
  } walk_;
  int clicked_ = 0;  // the entry the last click left the bar on; 0 after any key
  bool escaped_ = false;
  ListChoice choice_;
};

ListChoice Run::Go(Rect& rect) {
  if (variant_.paged) {
    choice_.index1 = variant_.paging->index1;
  }
  if (!w_.open) {
    Open(rect);
  }
  ShowStatus();
  while (!Pass()) {
  }
  Finish(rect);
  return choice_;
}

void Run::Open(const Rect& rect) {
  auto& screen = machine_.screen;
  w_.rect = rect;
  SaveScreenRect(screen, rect, buffers_[0], buffers_[1]);
  SaveScreenRect(screen, kStatusRect, buffers_[0], buffers_[1]);
  DrawFrame(screen, rect, settings_.title, FrameStyle::kBox, settings_.colours.window, false);
  w_.inner = {rect.top + 1, rect.left + 1, rect.bottom - 1, rect.right - 1};
  w_.rows = rect.bottom - rect.top - 1;
  w_.flightMode =
      !variant_.paged && !items_.empty() && items_.front().text.find("NON-STOPS") != std::string::npos;
  machine_.keyboard.Discard();
  view_.Restart();
}

void Run::ShowStatus() {
  detail::ShowStatus(machine_.screen, settings_.status);
  machine_.screen.SetColour(settings_.colours.bar.foreground, settings_.colours.bar.background);
}

bool Run::BarSteps() {
  if (variant_.paged) {
    return false;
  }
  if (StepOverMarker(view_, key_) == MarkerStep::kRestart) {
    // The pass begins again; the marker step is not repeated, since a
    // flight list's restart leaves the bar on a line that is no marker, and
    // a list that began with one would otherwise restart for ever.
    ShowStatus();
  }
  return w_.flightMode && AdjustFlightCursor(machine_.screen, w_, items_, settings_.colours, key_);
}

void Run::ShowAlternative() {
  const int i = w_.bar;
  if (w_.flightMode && view_.Type(i) == search::LineType::kFirstOfPair &&
      view_.Text(i - 1).find(" # ") != std::string::npos) {
    view_.Draw(i, w_.barRow, settings_.colours.firstAlt);
    view_.Draw(i + 1, w_.barRow + 1, settings_.colours.secondAlt);
  }
}

bool Run::Pass() {
  if (BarSteps()) {
    return false;
  }
  ShowAlternative();
  key_ = NextKey();
  if (Act()) {
    return true;
  }
  ShowStatus();
  if (variant_.paged && key_ == ListKey::kAltP && settings_.print) {
    Print(2);
  }
  if (escaped_) {
    return true;
  }
  const bool f9 = key_ == ListKey::kF9 && (variant_.paged || settings_.f9Selects);
  if (key_ == ListKey::kEnter || f9) {
    choice_.f9 = f9;
    Choose();
    return true;
  }
  return false;
}

// The bar covers an entry when it stands on it, or on the first line of a
// pair whose second line it is.
bool Run::Covers(int entry) const {
  const int i = w_.bar;
  return entry == i || (w_.flightMode && view_.Type(i) == search::LineType::kFirstOfPair && entry == i + 1);
}

void Run::WalkTo(int entry, bool click) { walk_ = {entry, 0, ListKey::kNone, click}; }

ListKey Run::NextKey() {
  if (walk_.target != 0) {
    const int i = w_.bar;
    const ListKey step = walk_.target > i ? ListKey::kDown : ListKey::kUp;
    // Done, stuck (the bar did not move), or gone past (a step over a
    // marker or a pair): the bar stays where the steps left it.
    const bool stuck = walk_.step != ListKey::kNone && (i == walk_.from || step != walk_.step);
    if (!Covers(walk_.target) && !stuck) {
      walk_.from = i;
      walk_.step = step;
      return step;
    }
    clicked_ = walk_.click ? w_.bar : 0;
    walk_ = {};
  }
  for (;;) {
    const ListInput input = detail::ReadListInput(machine_.keyboard);
    if (input.key != ListKey::kNone) {
      clicked_ = 0;
      return input.key;
    }
    if (const ListKey key = Take(input); key != ListKey::kNone) {
      return key;
    }
    if (walk_.target != 0) {
      return NextKey();
    }
  }
}

ListKey Run::Take(const ListInput& input) {
  if (input.mouse) {
    return Click(*input.mouse);
  }
  clicked_ = 0;
  if (const int entry = detail::EntryByLetter(view_, w_.bar, input.letter)) {
    WalkTo(entry, false);
  }
  return ListKey::kNone;
}

// A click on an entry puts the bar there; a click on the entry a click
// left the bar on chooses it (so a double click chooses). The wheel is Up
// and Down.
ListKey Run::Click(const platform::MouseEvent& mouse) {
  using Action = platform::MouseEvent::Action;
  if (mouse.action == Action::kWheelUp || mouse.action == Action::kWheelDown) {
    clicked_ = 0;
    return mouse.action == Action::kWheelUp ? ListKey::kUp : ListKey::kDown;
  }
  if (mouse.action != Action::kPress || mouse.button != platform::MouseEvent::Button::kLeft ||
      mouse.row < w_.inner.top || mouse.row >= w_.inner.top + w_.rows || mouse.col < w_.inner.left ||
      mouse.col > w_.inner.right) {
    return ListKey::kNone;
  }
  const int entry = w_.bar - w_.barRow + (mouse.row - w_.inner.top + 1);
  if (entry < 1 || entry > view_.Count()) {
    return ListKey::kNone;
  }
  if (clicked_ != 0 && clicked_ == w_.bar && Covers(entry)) {
    clicked_ = 0;
    return ListKey::kEnter;
  }
  WalkTo(entry, true);
  return ListKey::kNone;
}

bool Run::Act() {
  const int i = w_.bar, r = w_.barRow, rows = w_.rows, count = view_.Count();
  switch (key_) {
    case ListKey::kScrollLock:
      MoveWindowMode(machine_, w_, buffers_, settings_.title, settings_.colours, items_,
                     variant_.text ? *variant_.text : EntryText{}, w_.flightMode);
      break;
    case ListKey::kUp:
      if ((w_.flightMode && i == 2 && r == 2) || (i == 1 && r == 1)) {
        break;
      }
      r == 1 ? view_.ScrollBack() : view_.MoveUp();
      break;
    case ListKey::kHome:
      view_.Restart();
      ShowStatus();
      break;
    case ListKey::kEnd:
      view_.End();
      break;
    case ListKey::kDown:
      if (r == rows && i != count) {
        view_.ScrollForward();
      } else if (r != rows) {
        view_.MoveDown();
      }
      break;
    case ListKey::kPgUp:
      if (i != r) {
        view_.PageUp();
      }
      break;
    case ListKey::kPgDn:
      if (count - rows + 1 >= i - r + 1) {
        view_.PageDown();
      }
      break;
    case ListKey::kEsc:
      escaped_ = true;
      break;
    case ListKey::kAltP:
      if (!variant_.paged && settings_.print) {
        Print(1);
      }
      break;
    case ListKey::kSpace:
      escaped_ = HideWindow(machine_, w_.rect, buffers_);
      break;
    default:
      return variant_.paged && PageKey();
  }
  return false;
}

bool Run::PageKey() {
  const Paging& p = *variant_.paging;
  if (!p.enabled) {
    return false;
  }
  struct PageKeyRule {
    ListKey key;
    bool allowed;
    PageMove move;
    const char* text;
  };
  const PageKeyRule rules[] = {
      {ListKey::kCtrlPgDn, p.page != p.pageCount, PageMove::kNext, "NEXT"},
      {ListKey::kCtrlPgUp, p.page != 1, PageMove::kPrevious, "PREVIOUS"},
      {ListKey::kCtrlHome, p.page != 1, PageMove::kHome, "HOME"},
      {ListKey::kCtrlEnd, p.page != p.pageCount, PageMove::kEnd, "END"},
  };
  for (const auto& rule : rules) {
    if (rule.key == key_ && rule.allowed) {
      choice_.page = rule.move;
      choice_.line1 = rule.text;
      return true;
    }
  }
  return false;
}

void Run::Choose() {
  const int i = w_.bar, count = view_.Count();
  choice_.line1 = view_.Text(i);
  choice_.index1 = i;
  if (variant_.paged) {
    return;
  }
  auto& chosen = choice_.chosenFlightLines;
  if (w_.flightMode && view_.Type(i) != search::LineType::kNonStop) {
    choice_.line2 = view_.Text(i + 1);
    choice_.index2 = i + 1;
    if (view_.Text(i - 1).find(" # ") != std::string::npos) {
      // The bar is on the alternative: the connection is the pair above it.
      choice_.line1 = view_.Text(i - 3);
      choice_.line2 = view_.Text(i - 2);
      chosen[0] = view_.Text(i);
      chosen[1] = view_.Text(i + 1);
    } else if (i + 3 < count) {
      chosen[0] = view_.Text(i + 3);
      chosen[1] = view_.Text(i + 4);
    }
  }
  if (settings_.wholeList) {
    choice_.line1 = view_.Text(1);
    choice_.index1 = 1;
    if (count >= 2) {
      choice_.line2 = view_.Text(2);
    }
    for (int k = 3; k <= kWholeListEntries && k <= count; ++k) {
      chosen[static_cast<std::size_t>(k - 3)] = view_.Text(k);
    }
  }
}

// The print menu can open a list of its own (the equipment list from the
// title field), which takes the same window state and screen buffers: they
// are put back for this window when the menu returns.
void Run::Print(int mode) {
  const WindowState window = w_;
  const ScreenBuffers saved = buffers_;
  settings_.print(mode, items_, w_.bar, settings_.title);
  w_ = window;
  buffers_ = saved;
}

void Run::Finish(Rect& rect) {
  auto& screen = machine_.screen;
  if (!settings_.keepOpen || escaped_) {
    RestoreScreenRect(screen, w_.rect, buffers_[0], buffers_[1]);
    RestoreScreenRect(screen, kStatusRect, buffers_[0], buffers_[1]);
    w_.open = false;
  } else {
    w_.open = true;
  }
  rect = w_.rect;
  screen.SetColour(kPlainColours.foreground, kPlainColours.background);
}

}  // namespace

ListChoice ListWindow(platform::Machine& machine, const search::ItemTable& items, Rect& rect,
                      WindowState& window, ScreenBuffers& buffers, const ListSettings& settings) {
  return Run(machine, items, window, buffers, settings, Variant{}).Go(rect);
}

ListChoice PagedListWindow(platform::Machine& machine, const search::ItemTable& items, Rect& rect,
                           WindowState& window, ScreenBuffers& buffers, const ListSettings& settings,
                           const EntryText& text, const Paging& paging) {
  return Run(machine, items, window, buffers, settings, Variant{true, &text, &paging}).Go(rect);
}

}  // namespace tq::lists
