// The F5 "SEARCH" command on the screen: the three panel fields (city,
// airline, flight number) edited in a loop with their moves and checks, the
// search once F10 or the last field asks for it, the list of the legs found
// and the whole flight copied into the selected flights.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "lists/guide_lists.h"
#include "lists/list_window.h"
#include "lists/lookup.h"
#include "lists/selected_flights.h"
#include "platform/machine.h"
#include "reference/f5_menu.h"
#include "reference/flights_by_number.h"
#include "search/results_list.h"

namespace tq::reference {
namespace {

using state::ExitKey;

// Each pass of the loop in FlightsByNumber edits one field, turns its exit key into a Step and
// acts on it: leave, move, check and then move, or search. The field texts live in
// state.panelFields and are reached through TextOf, so they outlast the command. Search reads all
// three fields again from the screen, looks the names up afresh and returns either the field to go
// back to or nothing, which ends the command. Moving past a field unchecked is therefore allowed.
enum class Field { kCity, kAirline, kNumber };

constexpr state::FieldDescription kPlaces[] = {
    {.row = 3, .column = 63, .width = 16, .selectKey = platform::keys::kF2},
    {.row = 5, .column = 75, .width = 3, .selectKey = platform::keys::kF3},
    {.row = 6, .column = 75, .width = 4, .mode = state::FieldMode::kDigits},
};
const state::FieldDescription& PlaceOf(Field field) { return kPlaces[static_cast<int>(field)]; }
constexpr const char* kCityNotFound = "     CITY NOT FOUND-REENTER ";
constexpr const char* kAirlineNotFound = "    AIRLINE NOT FOUND-REENTER";
constexpr const char* kNumberIllegal = "   FLIGHT # ILLEGAL - REENTER";

// What an exit key of a field leads to.
enum class Act { kLeave, kGo, kCheckThenGo, kSearch };
// The field counts only for kGo and kCheckThenGo; for kLeave and kSearch the loop ignores it.
struct Step {
  Act act;
  Field field;
};

// The fields form a ring of city, airline and number, so Up from the city wraps round to the
// number, while Shift-Tab stays where it is.
Step CityMove(ExitKey k) {
  if (k == ExitKey::kUp || k == ExitKey::kEnd) {
    return {Act::kGo, Field::kNumber};
  }
  if (k == ExitKey::kShiftTab) {
    return {Act::kGo, Field::kCity};
  }
  if (k == ExitKey::kEnter || k == ExitKey::kFull || k == ExitKey::kSelect) {
    return {Act::kCheckThenGo, Field::kAirline};
  }
  return {Act::kGo, Field::kAirline};  // Tab, Down, Home and every other exit
}

Step AirlineMove(ExitKey k) {
  if (k == ExitKey::kUp || k == ExitKey::kShiftTab || k == ExitKey::kHome) {
    return {Act::kGo, Field::kCity};
  }
  if (k == ExitKey::kEnter || k == ExitKey::kFull) {
    return {Act::kCheckThenGo, Field::kNumber};
  }
  // An entry selected from the list moves on without a check here; Search looks the airline up
  // before using it.
  return {Act::kGo, Field::kNumber};  // Tab, Down, End, "select" and every other exit
}

Step NumberMove(ExitKey k) {
  if (k == ExitKey::kTab || k == ExitKey::kDown || k == ExitKey::kHome) {
    return {Act::kGo, Field::kCity};
  }
  if (k == ExitKey::kUp || k == ExitKey::kShiftTab) {
    return {Act::kGo, Field::kAirline};
  }
  if (k == ExitKey::kEnd) {
    return {Act::kGo, Field::kNumber};
  }
  if (k == ExitKey::kEnter || k == ExitKey::kFull) {
    return {Act::kCheckThenGo, Field::kCity};
  }
  // What is left after the tests above, such as "select", starts the search. Enter does not: a
  // valid number leads back to the city.
  return {Act::kSearch, Field::kNumber};
}

// Esc and F10 are taken first, so they mean the same in every field and the three move functions
// never see them.
Step Move(Field field, ExitKey k) {
  if (k == ExitKey::kEsc) {
    return {Act::kLeave, field};
  }
  if (k == ExitKey::kF10) {
    return {Act::kSearch, field};
  }
  switch (field) {
    case Field::kCity:
      return CityMove(k);
    case Field::kAirline:
      return AirlineMove(k);
    case Field::kNumber:
      break;
  }
  return NumberMove(k);
}

// The panel's kept value of a field, padded to the field's width.
std::string& TextOf(std::array<std::string, 10>& panelFields, Field field) {
  PanelField panel = PanelField::kFlightNumber;
  if (field == Field::kCity) {
    panel = PanelField::kCity;
  } else if (field == Field::kAirline) {
    panel = PanelField::kAirline;
  }
  std::string& text = panelFields[static_cast<std::size_t>(panel)];
  text.resize(static_cast<std::size_t>(PlaceOf(field).width), ' ');
  return text;
}

// An empty string counts as blank too.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void PrintAt(platform::TextScreen& screen, int row, int column, const std::string& text,
             state::ColourPair colour) {
  screen.SetColour(colour.foreground, colour.background);
  screen.Locate(row, column);
  screen.Print(text);
}

// Name lookup of a panel field; index is set when found.
bool Lookup(platform::TextScreen& screen, Field field, std::string& text, int& index) {
  const state::FieldDescription& p = PlaceOf(field);
  screen.SetColour(p.colour.foreground, p.colour.background);
  const std::optional<int> found =
      field == Field::kCity
          ? lists::LookupName(screen, p, text, std::span<const std::string_view>(data::kCityNames),
                              data::kCityCount)
          : lists::LookupName(screen, p, text, std::span<const std::string_view>(data::kAirlineEntries),
                              data::kAirlineCount);
  if (found) {
    index = *found;
  }
  return found.has_value();
}

// The check on Enter or a full field of text; false keeps the user in the
// field.
bool CheckField(platform::Machine& machine, bool& errorWindowOpen, Field field, std::string& text) {
  if (field == Field::kNumber) {
    int number = 0;
    const NumberCheck check = CheckFlightNumber(text, number);
    if (check == NumberCheck::kIllegal) {
      channel::ShowError(machine, errorWindowOpen, kNumberIllegal);
    }
    return check == NumberCheck::kOk;
  }
  if (Blank(text)) {
    return true;
  }
  int index = 0;
  if (Lookup(machine.screen, field, text, index)) {
    return true;
  }
  channel::ShowError(machine, errorWindowOpen, field == Field::kCity ? kCityNotFound : kAirlineNotFound);
  return false;
}

std::string ReadField(const platform::TextScreen& screen, Field field) {
  const state::FieldDescription& p = PlaceOf(field);
  return screen.RowText(p.row, p.column, p.width);
}

// No file name and no file both give an empty string. ScanCity finds no complete record in it, so
// a missing file ends a route just as a file without legs does.
std::string FlightFile(const state::State& state, int city) {
  const std::string name = data::FlightFileNameOf(city, state.dataOnDriveB);
  if (name.empty()) {
    return {};
  }
  const auto file = state.machine.files.OpenExisting(state.dataPrefix + name);
  return file ? file->ReadAll() : std::string();
}

std::vector<int> AirlineCities(const std::optional<state::LoadedData>& data, int airline) {
  return data::ItemsOf(state::LoadedIndex(data, state::IndexFile::kAirlineCity), airline,
                       data::IndexKind::kAirlineCity);
}

void ShowLegs(state::State& state, state::Rooms& rooms, std::vector<std::string> legs) {
  const FlightNumberList list = BuildFlightNumberList(std::move(legs));
  search::ItemTable items;
  for (const std::string& line : list.lines) {
    items.push_back({line, search::LineType::kFixed});
  }
  state.lists.statusText = list.statusText;
  state.lists.wholeListFlag = true;
  state.lists.boxTitle = true;
  lists::Rect rect{12, 2, list.bottom, 79};
  const lists::ListChoice choice =
      lists::ShowList({state.machine, state.display, state.lists, rooms}, items, list.title, rect);
  state.lists.wholeListFlag = false;
  state.lists.boxTitle = false;
  if (!search::IsFlightLine(choice.line1)) {
    return;
  }
  std::array<std::string, 6> further;
  for (std::size_t i = 0; i < further.size(); ++i) {
    further[i] = WithoutDayText(choice.chosenFlightLines[i]);
  }
  lists::PlaceSelectedFlight(state.machine.screen, lists::FurtherLines::kPlain, WithoutDayText(choice.line1),
                             WithoutDayText(choice.line2), further, lists::ListColoursOf(state.display));
}

// Checks the three fields as the screen shows them and searches; the field
// to go back to when one is refused.
std::optional<Field> Search(state::State& state, state::Rooms& rooms) {
  int city = 0;
  TextOf(state.panelFields, Field::kCity) = ReadField(state.machine.screen, Field::kCity);
  const bool noCity = Blank(TextOf(state.panelFields, Field::kCity));
  if (!noCity) {
    if (!Lookup(state.machine.screen, Field::kCity, TextOf(state.panelFields, Field::kCity), city)) {
      channel::ShowError(state.machine, state.errorWindowOpen, kCityNotFound);
      return Field::kCity;
    }
    if (data::IsAllCity(city)) {
      channel::ShowError(state.machine, state.errorWindowOpen, "     CANNOT SEARCH -ALL CITY");
      return Field::kCity;
    }
  }
  int airline = 0;
  TextOf(state.panelFields, Field::kAirline) = ReadField(state.machine.screen, Field::kAirline);
  if (Blank(TextOf(state.panelFields, Field::kAirline))) {
    channel::ShowError(state.machine, state.errorWindowOpen, "      AIRLINE MUST BE ENTERED");
    return Field::kAirline;
  }
  if (!Lookup(state.machine.screen, Field::kAirline, TextOf(state.panelFields, Field::kAirline), airline)) {
    channel::ShowError(state.machine, state.errorWindowOpen, kAirlineNotFound);
    return Field::kAirline;
  }
  TextOf(state.panelFields, Field::kNumber) = ReadField(state.machine.screen, Field::kNumber);
  int number = 0;
  switch (CheckFlightNumber(TextOf(state.panelFields, Field::kNumber), number)) {
    case NumberCheck::kBlank:
      channel::ShowError(state.machine, state.errorWindowOpen, "  FLIGHT NUMBER MUST BE ENTERED");
      return Field::kNumber;
    case NumberCheck::kIllegal:
      channel::ShowError(state.machine, state.errorWindowOpen, kNumberIllegal);
      return Field::kNumber;
    case NumberCheck::kOk:
      break;
  }
  const FlightKey flight = MakeFlightKey(airline, number);
  const FlightFileBytes files = [&state](int c) { return FlightFile(state, c); };
  if (noCity) {
    const std::vector<int> cities = AirlineCities(state.data, airline);
    if (cities.empty()) {
      return std::nullopt;
    }
    ShowLegs(state, rooms, LegsOfAirline(cities, flight, files));
  } else {
    ShowLegs(state, rooms, LegsFromCity(city, flight, files));
  }
  return std::nullopt;
}

// Edits one field; returns its exit key.
ExitKey EditPanelField(state::State& state, state::Rooms& rooms, Field field) {
  const state::FieldDescription& p = PlaceOf(field);
  auto& screen = state.machine.screen;
  screen.Locate(p.row, p.column);
  screen.ShowCursor(true);
  const ExitKey exitKey =
      channel::EditField(channel::FieldScreenOf(state, rooms), p, TextOf(state.panelFields, field));
  if (field != Field::kNumber) {
    SearchKeyBar(state.machine.screen, state.display);
  }
  return exitKey;
}

}  // namespace

void SearchKeyBar(platform::TextScreen& screen, state::DisplayMode display) {
  state::UseColour(screen, display, state::ColourRole::kField);
  screen.Locate(25, 2);
  screen.ShowCursor(false);
  constexpr std::pair<const char*, const char*> kLabels[] = {{"   F1", "-HELP  "},    {" F2", "-CITIES"},
                                                             {"   F3", "-AIRLINES "}, {" F10", "-SEARCH "},
                                                             {"  ESC", "-RETURN "},   {"  ALT-P", "-PRINT"}};
  for (const auto& [name, label] : kLabels) {
    state::UseColour(screen, display, state::ColourRole::kKeyName);
    screen.Print(name);
    state::UseColour(screen, display, state::ColourRole::kKeyLabel);
    screen.Print(label);
  }
  state::UseColour(screen, display, state::ColourRole::kField);
}

void FlightsByNumber(state::State& state, state::Rooms& rooms) {
  SearchKeyBar(state.machine.screen, state.display);
  PrintAt(state.machine.screen, 8, 59, "SEARCH  ", state::Colour(state.display, state::ColourRole::kField));
  TextOf(state.panelFields, Field::kCity) = ReadField(state.machine.screen, Field::kCity);
  Field field = Field::kCity;
  for (;;) {
    const Step step = Move(field, EditPanelField(state, rooms, field));
    switch (step.act) {
      case Act::kLeave:
        state.machine.screen.Locate(3, 63);
        return;
      case Act::kGo:
        field = step.field;
        break;
      case Act::kCheckThenGo:
        if (CheckField(state.machine, state.errorWindowOpen, field, TextOf(state.panelFields, field))) {
          field = step.field;
        }
        break;
      case Act::kSearch: {
        const std::optional<Field> back = Search(state, rooms);
        if (!back) {
          return;
        }
        field = *back;
        break;
      }
    }
  }
}

}  // namespace tq::reference
