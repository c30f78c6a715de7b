// The screens of higher rooms that a lower room opens: an editor's F2 to F7
// windows, a list's print menu and VIEW's record editor. The lower room calls
// through this interface, which app implements over the real screens and the
// program state, so that every library links only what stands below it; an
// operation answers what was chosen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "state/field_description.h"

namespace tq::search {
struct ListItem;
}

namespace tq::state {

class Rooms {
 public:
  virtual ~Rooms();

  // The function-key window for key F2, F3, F4, F5 or F10; selectKey is
  // the field's selection key, chainFlag 1 only for the TO field (and may
  // be set to 0). Returns the entry chosen in the list (empty: none).
  virtual std::string FunctionKeyWindow(platform::Key key, const SelectKey& selectKey, bool& chainFlag) = 0;

  // The F6 menu of reference tables (key F6; any other key opens nothing).
  virtual void MiscReferenceMenu(platform::Key key) = 0;

  // The F7 equipment list (key F7 to choose from it); the line chosen
  // (empty: none).
  virtual std::string EquipmentListWindow(platform::Key key) = 0;

  // Alt-P in a list: the print menu with mode 1 (a list window's lines) or 2
  // (the records of the flight file of cityIndex), the line under the bar
  // (from 1) and the list's title.
  virtual void PrintMenu(int mode, const std::vector<search::ListItem>& lines, int current,
                         std::string_view title, int cityIndex) = 0;

  // VIEW's F9: the record editor on the flight of flightLine, the record at
  // recordPos of the list page pageRecords (11-byte records; paged: page
  // page of 275) of city's flight file. A deletion marks pageRecords too.
  virtual void FlightEditor(const std::string& flightLine, int recordPos, bool paged, int page,
                            std::vector<std::string>& pageRecords, int city) = 0;

 protected:
  Rooms() = default;
  Rooms(const Rooms&) = default;
  Rooms& operator=(const Rooms&) = default;
};

}  // namespace tq::state
