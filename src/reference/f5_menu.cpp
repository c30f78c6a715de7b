// The F5 menu. The screen manager shows it and types the chosen item's text
// back; that text picks the command: here, or the screen of CITY PAIRS,
// MILEAGE, ROUTES, VIEW or SEARCH. The clearing commands work on the F5
// panel and on the selected-flights area (rows 14 to 23) of the main screen.
#include "reference/f5_menu.h"

#include <string>
#include <string_view>

#include "channel/command.h"
#include "lists/screen_rect.h"
#include "platform/machine.h"
#include "reference/city_flights.h"
#include "reference/city_pairs.h"
#include "reference/flights_by_number.h"
#include "reference/list_helpers.h"

namespace tq::reference {

namespace {

constexpr int kFirstFlightRow = 14, kLastFlightRow = 23, kFlightColumn = 3, kFlightWidth = 76;
constexpr int kCityColumn = 4, kHourColumn = 38;
constexpr lists::Colour kStatusColours{14, 0};
constexpr lists::Colour kBlankColours{7, 0};
constexpr std::size_t kEchoWidth = 18;

void Blank(platform::TextScreen& screen, int row, int column, int width) {
  lists::WriteAt(screen, row, column, kBlankColours, std::string(static_cast<std::size_t>(width), ' '));
}

// VIEW and SEARCH work on the panel's fields, which the program state keeps.
void View(state::State& state, state::Rooms& rooms) { ViewCityFlights(state, rooms); }
void Search(state::State& state, state::Rooms& rooms) { FlightsByNumber(state, rooms); }

// The commands that open no window take the rooms only to share the table's
// signature.
void Mileage(state::State& state, state::Rooms& /*rooms*/) {
  ShowMileage(state.machine, state.errorWindowOpen, state.form);
}

void Return(state::State& state, state::Rooms& /*rooms*/) {
  detail::CursorToField(state.machine.screen, state.editing.fieldCursorRow, state.editing.fieldCursorCol);
}

void ClearPanel(state::State& state, state::Rooms& /*rooms*/) {
  ClearPanelFields(state.machine.screen, state.panelFields);
}
void ClearFlights(state::State& state, state::Rooms& /*rooms*/) { ClearFlightRows(state.machine.screen); }
void EraseLast(state::State& state, state::Rooms& /*rooms*/) { EraseLastFlightLine(state.machine.screen); }

void ClearAll(state::State& state, state::Rooms& rooms) {
  ClearPanel(state, rooms);
  ClearFlights(state, rooms);
}

struct Command {
  std::string_view text;
  void (*run)(state::State&, state::Rooms&);
};
constexpr Command kCommands[] = {
    {"RETURN", Return},
    {"CLEAR V/S/M WINDOW", ClearPanel},
    {"WINDOW CLEAR FLIGHTS", ClearFlights},
    {"ALL WINDOWS CLEAR", ClearAll},
    {"ERASE", EraseLast},
    {"CITY PAIRS", ShowCityPairs},
    {"MILEAGE", Mileage},
    {"ROUTES", ShowRoutes},
    {"VIEW", View},
    {"SEARCH", Search},
};

bool Blank(const platform::TextScreen& screen, int row, int col) { return screen.CharAt(row, col) == ' '; }

}  // namespace

void F5Menu(state::State& state, state::Rooms& rooms) {
  auto& screen = state.machine.screen;
  detail::SetStatus(state.lists.statusText, 23, "Choose Selection From Menu");
  lists::WriteAt(screen, 25, 1, kStatusColours, state.lists.statusText);
  screen.Locate(25, 1);
  channel::SendCommand(state.machine, state.displayModeChar == '0' ? "~W=CF5VSM,MOVE,NORECALL,NOESC/"
                                                                   : "~W=F5VSM,MOVE,NORECALL,NOESC/");
  screen.Locate(25, 1);
  screen.ShowCursor(false);
  const std::string line = state.machine.InputLine();
  lists::WriteAt(screen, 25, 1, kStatusColours, std::string(kEchoWidth, ' '));
  for (const Command& command : kCommands) {
    if (command.text == line) {
      command.run(state, rooms);
      return;
    }
  }
}

void ClearPanelFields(platform::TextScreen& screen, std::array<std::string, kPanelFieldCount>& panelFields) {
  for (std::size_t k = 0; k < kPanelPlaces.size(); ++k) {
    Blank(screen, kPanelPlaces[k].row, kPanelPlaces[k].column, kPanelPlaces[k].width);
    panelFields[k].clear();
  }
}

void ClearFlightRows(platform::TextScreen& screen) {
  for (int row = kFirstFlightRow; row <= kLastFlightRow; ++row) {
    Blank(screen, row, kFlightColumn, kFlightWidth);
  }
}

void EraseLastFlightLine(platform::TextScreen& screen) {
  int remembered = kLastFlightRow + 1;
  for (int row = kLastFlightRow; row >= kFirstFlightRow; --row) {
    if (Blank(screen, row, kCityColumn) && Blank(screen, row, kHourColumn)) {
      remembered = row;
    }
  }
  // An empty area has no last line; the row above it is not the area's.
  if (remembered == kFirstFlightRow) {
    return;
  }
  Blank(screen, remembered - 1, kFlightColumn, kFlightWidth);
}

}  // namespace tq::reference
