// The list window as the guide's screens call it: the display's colours,
// the status text, the screen buffers and the kept window state come from
// the list windows' part of the program state. Guide glue over
// lists/list_window.h.
#pragma once

#include <string_view>

#include "lists/list_window.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::lists {

// The list colours of the display in use.
ListColours ListColoursOf(state::DisplayMode display);

// What a list window of the guide works on: the machine, the display, the
// list windows' values (state.lists) and the rooms Alt-P's print menu opens
// through.
struct ListScreen {
  platform::Machine& machine;
  state::DisplayMode display;
  state::ListValues& values;
  state::Rooms& rooms;
};

struct ShowOptions {
  bool keepOpen = false;   // stay on the screen after a choice
  bool f9Selects = false;  // F9 chooses too
  int printCity = 0;       // a paged flight list: the city whose flight file Alt-P prints from
};

// ListWindow with the status text on row 25, the kept listWindow, the main
// screen's buffers and the whole-list flag, and Alt-P opening the print
// menu; rect comes back where the window ends up.
ListChoice ShowList(const ListScreen& on, const search::ItemTable& items, std::string_view title, Rect& rect,
                    ShowOptions options = {});

// PagedListWindow the same way, on the kept pagedListWindow.
ListChoice ShowPagedList(const ListScreen& on, const search::ItemTable& items, std::string_view title,
                         Rect& rect, const EntryText& text, const Paging& paging, ShowOptions options = {});

}  // namespace tq::lists
