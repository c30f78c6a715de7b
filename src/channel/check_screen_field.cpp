// CheckScreenField: a city or airline field read back from the screen (what
// the user sees is what is checked) and completed from its table; a field
// that matches nothing gets the not-found message.
#include <optional>
#include <span>
#include <string>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/tables.h"
#include "lists/lookup.h"
#include "platform/machine.h"

namespace tq::channel {

namespace {

// Fields wider than an airline code are city fields.
constexpr int kAirlineFieldWidth = 3;
constexpr const char* kCityNotFound = "~W=Error1,NOWAIT,TXT1=  CITY NOT FOUND  -  REENTER/";
constexpr const char* kAirlineNotFound = "~W=Error1,NOWAIT,TXT1= AIRLINE NOT FOUND - REENTER/";

std::string ReadField(const platform::TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(screen.CharAt(row, column + i));
  }
  return text;
}

}  // namespace

lists::LookupResult CheckScreenField(platform::Machine& machine, bool& errorWindowOpen,
                                     const state::FieldDescription& field, std::string& text, int count,
                                     int& index) {
  auto& screen = machine.screen;
  text = ReadField(screen, field.row, field.column, field.width);
  if (text.find_first_not_of(' ') == std::string::npos) {
    return lists::LookupResult::kFound;
  }
  const bool city = field.width > kAirlineFieldWidth;
  const std::optional<int> found =
      city
          ? lists::LookupName(screen, field, text, std::span<const std::string_view>(data::kCityNames), count)
          : lists::LookupName(screen, field, text, std::span<const std::string_view>(data::kAirlineEntries),
                              count);
  if (found) {
    index = *found;
    return lists::LookupResult::kFound;
  }
  SendCommand(machine, "~P=TEMP/");
  errorWindowOpen = true;
  SendCommand(machine, city ? kCityNotFound : kAirlineNotFound);
  return lists::LookupResult::kNotFound;
}

}  // namespace tq::channel
