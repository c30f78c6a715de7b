// The F5 "VIEW" command on the screen: the city list, the refusal of a -ALL
// city, then the city's flights in a list window (formatted lines for a
// small file, raw records paged 275 at a time otherwise) until the user
// leaves, copies a line into the selected flights, or asks to edit one.
#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "lists/guide_lists.h"
#include "lists/list_window.h"
#include "lists/screen_rect.h"
#include "platform/machine.h"
#include "reference/city_flights.h"
#include "search/flight_lines.h"
#include "state/rooms.h"

namespace tq::reference {
namespace {

constexpr lists::Colour kYellow{14, 0};
constexpr lists::Colour kGrey{7, 0};
constexpr int kStatusRow = 25, kStatusColumn = 2;
constexpr int kSmallList = 10;

std::string Padded(std::string_view words, std::size_t before, std::size_t width) {
  std::string out(before, ' ');
  out += words;
  out.resize(std::max(width, out.size()), ' ');
  return out;
}

const std::string kFlightsStatus =
    " Point to FLIGHT-Press Enter to Select, F9 to Delete/Modify or ALT-P to Print";

void WriteStatus(platform::TextScreen& screen, const std::string& text) {
  lists::WriteAt(screen, kStatusRow, kStatusColumn, kYellow, text);
}

// The city list; 0 when none was chosen.
int ChooseCity(state::State& state, state::Rooms& rooms) {
  search::ItemTable cities;
  for (std::string_view name : data::kCityNames) {
    cities.push_back({std::string(name), search::LineType::kFixed});
  }
  state.lists.statusText = Padded("Select TO City From List", 25, 78);
  lists::Rect rect{2, 62, 23, 79};
  const lists::ListChoice choice =
      lists::ShowList({state.machine, state.display, state.lists, rooms}, cities, "CITIES", rect);
  state.lastListIndex = choice.Chosen() ? choice.index1 : 0;
  return state.lastListIndex;
}

// The viewed city becomes the form's TO; twins are read from their own file.
int NormaliseForm(state::FormValues& form, int city) {
  form.toIndex = data::NormaliseToSide(city);
  form.toCity = std::string(data::CityName(form.toIndex));
  const int from = data::NormaliseFromSide(form.fromIndex);
  if (from != form.fromIndex) {
    form.fromIndex = from;
    form.fromCity = std::string(data::CityName(from));
  }
  return form.toIndex;
}

// The label line of the record editor, drawn before it starts.
void EditorKeyBar(platform::TextScreen& screen) {
  screen.Locate(kStatusRow, kStatusColumn);
  constexpr std::pair<const char*, const char*> kLabels[] = {{"       F1", "-HELP  "},
                                                             {"  F3", "-AIRLINES "},
                                                             {"  F7", "-EQUIP "},
                                                             {"  F10", "-MODIFY/DEL "},
                                                             {"  ESC", "-RETURN       "}};
  for (const auto& [name, label] : kLabels) {
    screen.SetColour(kYellow.foreground, kYellow.background);
    screen.Print(name);
    screen.SetColour(kGrey.foreground, kGrey.background);
    screen.Print(label);
  }
}

// A chosen line goes to the next free row of the selected flights, without
// its day text.
void PlaceLine(platform::TextScreen& screen, const std::string& line) {
  lists::WriteAt(screen, ViewPlacementRow(screen), 3, kYellow, ViewPlacedText(line));
}

struct Shown {
  lists::ListChoice choice;
  std::string records;  // what the list held
};

Shown ShowSmall(state::State& state, state::Rooms& rooms, const platform::DataFile& file, int records,
                int city) {
  Shown shown;
  shown.records = ReadPage(file, records, 1);
  const std::string symbol(1, data::EncodeSymbol(city));
  search::ItemTable lines;
  for (std::size_t at = 0; at < shown.records.size(); at += data::kFlightRecordSize) {
    lines.push_back({search::FlightLine(1, symbol + shown.records.substr(at, data::kFlightRecordSize)),
                     search::LineType::kFixed});
  }
  lists::Rect rect{12, 2, 13 + static_cast<int>(lines.size()), 79};
  const std::string title = search::FlightLineHeading();
  state.lists.boxTitle = true;
  shown.choice = lists::ShowList({state.machine, state.display, state.lists, rooms}, lines, title, rect,
                                 {.f9Selects = true});
  state.lists.boxTitle = false;
  return shown;
}

// Alt-P prints the lines as shown: with the city of the list, which for
// an airport under two names is the name chosen, not its file's.
Shown ShowPage(state::State& state, state::Rooms& rooms, const platform::DataFile& file, int records,
               int page, int city, int previousIndex) {
  Shown shown;
  shown.records = ReadPage(file, records, page);
  search::ItemTable raw;
  for (std::size_t at = 0; at < shown.records.size(); at += data::kFlightRecordSize) {
    raw.push_back({shown.records.substr(at, data::kFlightRecordSize), search::LineType::kFixed});
  }
  const std::string symbol(1, data::EncodeSymbol(city));
  const lists::EntryText text = [&symbol](const search::ListItem& item) {
    return search::FlightLine(1, symbol + item.text);
  };
  lists::Paging paging;
  paging.enabled = records > kPageRecords;
  paging.page = page;
  paging.pageCount = PageCount(records);
  paging.index1 = previousIndex;
  lists::Rect rect{12, 2, ViewWindowBottom(records, page), 79};
  const std::string title = search::FlightLineHeading();
  state.lists.boxTitle = true;
  shown.choice = lists::ShowPagedList({state.machine, state.display, state.lists, rooms}, raw, title, rect,
                                      text, paging, {.printCity = city});
  state.lists.boxTitle = false;
  return shown;
}

int NextPage(lists::PageMove move, int page, int pageCount) {
  switch (move) {
    case lists::PageMove::kNext:
      return page + 1;
    case lists::PageMove::kPrevious:
      return page - 1;
    case lists::PageMove::kHome:
      return 1;
    case lists::PageMove::kEnd:
      return pageCount;
    case lists::PageMove::kNone:
      break;
  }
  return page;
}

// The flights of the file, page after page, until a line is chosen or the
// user leaves.
void ShowFlights(state::State& state, state::Rooms& rooms, int city, int fileCity) {
  const std::string name = data::FlightFileNameOf(fileCity, state.dataOnDriveB);
  const auto file = state.machine.files.OpenExisting(state.dataPrefix + name);
  const platform::DataFile empty;
  const platform::DataFile& flights = file ? *file : empty;
  const int records = file ? std::max(0, data::HeaderCount(flights.Read(0, data::kFlightHeaderSize))) : 0;
  state.lists.statusText = Padded(kFlightsStatus, 0, 78);
  WriteStatus(state.machine.screen, kFlightsStatus);
  int page = 1;
  int previousIndex = 0;
  for (;;) {
    const Shown shown = records < kSmallList
                            ? ShowSmall(state, rooms, flights, records, city)
                            : ShowPage(state, rooms, flights, records, page, city, previousIndex);
    const lists::ListChoice& choice = shown.choice;
    if (choice.page != lists::PageMove::kNone) {
      page = NextPage(choice.page, page, PageCount(records));
      previousIndex = choice.index1;
      continue;
    }
    if (!choice.Chosen()) {
      return;
    }
    if (choice.f9) {
      EditorKeyBar(state.machine.screen);
      std::vector<std::string> pageRecords;
      for (std::size_t at = 0; at < shown.records.size(); at += data::kFlightRecordSize) {
        pageRecords.push_back(shown.records.substr(at, data::kFlightRecordSize));
      }
      rooms.FlightEditor(choice.line1, choice.index1, records > kPageRecords, page, pageRecords, fileCity);
      return;
    }
    PlaceLine(state.machine.screen, choice.line1);
    return;
  }
}

}  // namespace

void ViewCityFlights(state::State& state, state::Rooms& rooms) {
  for (;;) {
    const int city = ChooseCity(state, rooms);
    if (city == 0) {
      return;
    }
    WriteStatus(state.machine.screen, Padded("Please Wait", 33, 0));
    if (!data::IsAllCity(city)) {
      ShowFlights(state, rooms, city, NormaliseForm(state.form, city));
      return;
    }
    WriteStatus(state.machine.screen, Padded("Cannot View -ALL City", 27, 77));
    state.machine.Pause(2000);
    WriteStatus(state.machine.screen, std::string(77, ' '));
  }
}

}  // namespace tq::reference
