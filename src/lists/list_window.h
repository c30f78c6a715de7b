// The list window: every pick list of the guide (flight results, cities,
// airlines, reference tables, the flights of a city) is shown by it. It
// saves the screen under it, draws a box with a title, moves a bar with the
// cursor keys, the wheel and letters (the next entry that begins with one),
// moves the whole window while Scroll Lock is on, hides itself on Space,
// prints on Alt-P and hands back the entry chosen with Enter or a second
// click on the entry a click put the bar on.
//
// A list whose first entry contains "NON-STOPS" is a flight result list
// (flight mode): headings and separators are stepped over and a two-line
// connection is highlighted and chosen as a pair.
//
// Typical use from the guide (a city list):
//
//   lists::Rect rect{2, 62, 23, 79};
//   lists::ListSettings settings;
//   settings.title = "CITIES";
//   settings.status = state.lists.statusText;            // 78 characters, row 25
//   settings.colours = lists::ListColoursOf(state.display);  // lists/guide_lists.h
//   const lists::ListChoice choice = lists::ListWindow(
//       state.machine, items, rect, state.lists.listWindow, state.lists.screenSave.buffers, settings);
//   if (choice.Chosen()) { ... choice.line1, choice.index1 ... }
//
// The item table is search::ItemTable (search/list_item.h): text and line
// type per entry; lists other than flight results leave the type kFixed.
// Nothing here reads program state: what a window uses is passed in, and the
// window state (state.lists.listWindow, state.lists.pagedListWindow) is kept by the caller.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "lists/screen_rect.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "search/list_item.h"

namespace tq::lists {

// The four colour pairs of a list window (the caller takes them from the
// display's colour roles; these defaults are the colour display's).
struct ListColours {
  Colour window{15, 1};     // box, title, entries
  Colour bar{14, 0};        // the highlighted entry
  Colour firstAlt{15, 4};   // first line of an alternative connection under the bar
  Colour secondAlt{15, 2};  // its second line
};

// What a window keeps between calls; one for ListWindow and a separate one
// for PagedListWindow (the guide keeps them in its state).
using WindowState = state::ListWindowState;

// Alt-P: the print menu with mode (1 a list window, 2 a paged flight list),
// the lines, the entry under the bar and the window's title.
using PrintHook =
    std::function<void(int mode, const search::ItemTable& lines, int current, std::string_view title)>;

// Shown text of an entry (PagedListWindow formats its raw records with it).
using EntryText = std::function<std::string(const search::ListItem& item)>;

struct ListSettings {
  std::string_view title;
  // The status text for row 25 (78 characters), a copy of its own: a
  // window opened from this one (the print menu's) sets the guide's anew.
  std::string status;
  ListColours colours;
  bool keepOpen = false;   // stay on the screen after a choice
  bool wholeList = false;  // a choice returns the first eight entries
  bool f9Selects = false;  // F9 chooses like Enter (and sets ListChoice::f9)
  PrintHook print;         // Alt-P; empty: the key does nothing
};

// Ctrl-page keys of a paged list: finish at once, asking for another page.
enum class PageMove { kNone, kNext, kPrevious, kHome, kEnd };

// The result of a list window. Nothing chosen (Esc): line1 is empty.
struct ListChoice {
  std::string line1, line2;
  int index1 = 0, index2 = 0;
  std::array<std::string, 6> chosenFlightLines;  // lines 3 to 8 of a chosen entry
  bool f9 = false;                               // chosen with F9
  PageMove page = PageMove::kNone;               // paged list: line1 is "NEXT", ...
  bool Chosen() const { return page == PageMove::kNone && !line1.empty(); }
};

// Paging of a PagedListWindow.
struct Paging {
  bool enabled = false;  // the Ctrl-page keys finish the window
  int page = 1;
  int pageCount = 1;
  int index1 = 0;  // index1 of the previous call, returned when nothing new is chosen
};

// The key flags of the list keys: exactly one is set.
enum class ListKey {
  kNone,
  kEsc,
  kEnter,
  kSpace,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kUp,
  kDown,
  kLeft,
  kRight,
  kCtrlPgDn,
  kCtrlPgUp,
  kCtrlHome,
  kCtrlEnd,
  kF9,
  kAltP,
  kScrollLock
};

// Shows items in a list window at rect (written back where the window ends
// up) and returns the choice. The caller sizes rect so that the visible rows
// do not exceed the number of entries.
ListChoice ListWindow(platform::Machine& machine, const search::ItemTable& items, Rect& rect,
                      WindowState& window, ScreenBuffers& buffers, const ListSettings& settings);

// The same for a list of raw flight records shown through text; no flight
// mode, F9 always chooses, and with paging on the Ctrl-page keys finish with
// line1 "NEXT", "PREVIOUS", "HOME" or "END". wholeList and f9Selects are not read.
ListChoice PagedListWindow(platform::Machine& machine, const search::ItemTable& items, Rect& rect,
                           WindowState& window, ScreenBuffers& buffers, const ListSettings& settings,
                           const EntryText& text, const Paging& paging);

// Waits for a list key; Scroll Lock found on while no key waits is a key too.
ListKey ReadListKey(platform::Keyboard& keyboard);

// Scroll Lock mode: arrows and Home/End/PgUp/PgDn move the window within
// rows 2 to 23 and columns 2 to 79 until Scroll Lock goes off. With
// notAvailable the window stays and typed keys are dropped. The window's
// rect and inner rect come back updated.
void MoveWindowMode(platform::Machine& machine, WindowState& window, ScreenBuffers& buffers,
                    std::string_view title, const ListColours& colours, const search::ItemTable& items,
                    const EntryText& text, bool notAvailable);

// How a window that draws its own contents (the calendar) takes part in
// Scroll Lock mode.
struct OwnWindowMove {
  std::string_view title;
  Colour frame;                               // the frame's colours
  Colour prompt;                              // the prompt's colours
  std::uint8_t fillAttr = 0;                  // the row a one-row move leaves
  std::function<void(const Rect&)> contents;  // inside the frame at a new place
  std::function<void(const Rect&)> moved;     // after every move (may be empty)
};

// Scroll Lock mode for such a window: always available; rect comes back
// where the window is.
void MoveOwnWindow(platform::Machine& machine, Rect& rect, ScreenBuffers& buffers, const OwnWindowMove& how);

// Space bar: hides the window until Space comes again; true when Esc was
// pressed instead (the window stays hidden).
bool HideWindow(platform::Machine& machine, const Rect& rect, ScreenBuffers& buffers);

// The pair rules of flight mode after a movement made with key; true when
// the window must take another pass without reading a key.
bool AdjustFlightCursor(platform::TextScreen& screen, WindowState& window, const search::ItemTable& items,
                        const ListColours& colours, ListKey key);

}  // namespace tq::lists
