// The guide's program-wide state: one object, made at start-up and passed to
// the operations that orchestrate, so that each test can make a fresh one.
// Each block names the screen or subsystem that owns it. Values only: the
// machine is held by reference. The rooms (rooms.h) are not part of it: they
// are passed to the few operations that open a higher room's window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/index_files.h"
#include "platform/files.h"
#include "search/engine.h"
#include "state/colours.h"
#include "state/form_values.h"
#include "state/window_values.h"

namespace tq::platform {
class Machine;
}  // namespace tq::platform

namespace tq::state {

// The four 80 x 25 buffers that list windows save the screen into, indexed
// [column][row] from 1 as the windows address them.
struct ScreenSave {
  using Buffer = ScreenBuffer;
  ScreenBuffers buffers{};
};

// Printing settings (print menu and itinerary).
struct PrintState {
  std::string title = std::string(68, ' ');
  bool titleOption = true;  // each shown as "ON " or "OFF" in the print menu
  bool selectionOption = true;
  bool headingOption = true;
  int lineCounter = 56;  // so that the first print starts a new page
  int page = 1;
  bool menuOpen = false;  // while the print menu runs (a list opened from its title prints nothing)
};

// What the guide's list windows show and keep between calls: the status
// text on row 25, the whole-list and box-title flags, the screen buffers and
// the kept state of ListWindow and PagedListWindow (one each).
struct ListValues {
  std::string statusText = std::string(78, ' ');
  bool wholeListFlag = false;
  bool boxTitle = false;
  ScreenSave screenSave;
  ListWindowState listWindow, pagedListWindow;
};

// What the field editors keep between fields: where the field cursor is, the
// list chains, F5 mode and whether the TO or FROM field is being edited.
struct EditorValues {
  int fieldCursorRow = 1, fieldCursorCol = 1;
  // A pick from the F2 or F3 list in the field before re-opens the list in
  // the next field (KeyField's pair, then EditField's).
  bool f2Chain = false, f3Chain = false;
  bool editF2Chain = false, editF3Chain = false;
  bool f5Mode = false;
  bool toFieldActive = false, fromFieldActive = false;
};

// The flight database as loaded once on the first "Flights".
struct LoadedData {
  // Symbol values of citypair, airlcity, airlequi, equipair, one per byte;
  // element 0 is unused so that positions count from 1.
  std::array<std::vector<int>, 4> indexFiles;
  // The files they were read from, to notice a database replaced under
  // the guide.
  std::array<platform::FileIdentity, 4> identities;
};

// Whether the time typed into the form is a departure or an arrival time
// (shown as the letter "D" or "A", switched with F8): the search's own type.
using search::TimeType;
inline char TimeTypeLetter(TimeType type) { return type == TimeType::kArrival ? 'A' : 'D'; }

enum class IndexFile { kCityPair = 0, kAirlineCity = 1, kAirlineEquipment = 2, kEquipmentAirline = 3 };

// The loaded copy of an index file as the readers take it (the copy counts
// positions from 1 with an unused element 0); empty before loading.
data::IndexFile LoadedIndex(const std::optional<LoadedData>& data, IndexFile which);

struct State {
  explicit State(platform::Machine& m) : machine(m) {}
  platform::Machine& machine;

  // Display and data location, from start-up.
  DisplayMode display = DisplayMode::kColour;
  char displayModeChar = '0';  // first byte of MONO.INF ("0" colour)
  bool colourAdapter = true;   // false: the monochrome adapter
  bool dataOnDriveB = false;
  std::string dataPrefix;
  // A data file that is there but cannot be read, "PATH: REASON"; loading
  // stops on it rather than looking on drive B:.
  std::string unreadableFile;
  // The index files opened at start-up, until loading has read them.
  std::array<std::optional<platform::DataFile>, 4> openIndexFiles;

  // Phase: false until the flight database has been loaded.
  bool databaseLoaded = false;
  std::optional<LoadedData> data;

  // Main menu.
  std::string menuAnswer;
  std::string programName;

  // Command channel and editors.
  bool errorWindowOpen = false;
  EditorValues editing;
  TimeType timeType = TimeType::kDeparture;

  // Function-key and list windows.
  ListValues lists;
  int lastListIndex = 0;
  std::array<std::string, 6> chosenFlightLines;
  Rect cityRect, airlineRect, calendarRect;

  // Query form and search.
  FormValues form;
  // The F5 panel's fields as its commands keep them, in the order of
  // reference::PanelField (reference/f5_menu.h names their places).
  std::array<std::string, 10> panelFields;
  bool flightsChanged = false;  // a flight file was changed since the last search
  // The last search whose results were listed, with the query they answer;
  // empty when there is none or a search since emptied the results.
  std::optional<search::LastSearch> lastSearch;
  // The mileage between TO and FROM of the last search (the search sets it;
  // the printout's criteria block shows it).
  int lastMileage = 0;

  PrintState print;
};

}  // namespace tq::state
