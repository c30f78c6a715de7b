// The guide's way into the list window: what every list of the guide takes
// from the program state, in one place. Alt-P opens the print menu, a room
// above this one, through the rooms interface.
#include "lists/guide_lists.h"

namespace tq::lists {

namespace {

ListSettings Settings(const ListScreen& on, std::string_view title, ShowOptions options) {
  ListSettings settings;
  settings.print = [&rooms = on.rooms, city = options.printCity](int mode, const search::ItemTable& lines,
                                                                 int current, std::string_view printTitle) {
    rooms.PrintMenu(mode, lines, current, printTitle, city);
  };
  settings.title = title;
  settings.status = on.values.statusText;
  settings.colours = ListColoursOf(on.display);
  settings.keepOpen = options.keepOpen;
  settings.wholeList = on.values.wholeListFlag;
  settings.f9Selects = options.f9Selects;
  return settings;
}

}  // namespace

ListColours ListColoursOf(state::DisplayMode display) {
  const auto role = [&](state::ColourRole r) { return state::Colour(display, r); };
  return {role(state::ColourRole::kWindow), role(state::ColourRole::kBar),
          role(state::ColourRole::kFirstAlternative), role(state::ColourRole::kSecondAlternative)};
}

ListChoice ShowList(const ListScreen& on, const search::ItemTable& items, std::string_view title, Rect& rect,
                    ShowOptions options) {
  return ListWindow(on.machine, items, rect, on.values.listWindow, on.values.screenSave.buffers,
                    Settings(on, title, options));
}

ListChoice ShowPagedList(const ListScreen& on, const search::ItemTable& items, std::string_view title,
                         Rect& rect, const EntryText& text, const Paging& paging, ShowOptions options) {
  return PagedListWindow(on.machine, items, rect, on.values.pagedListWindow, on.values.screenSave.buffers,
                         Settings(on, title, options), text, paging);
}

}  // namespace tq::lists
