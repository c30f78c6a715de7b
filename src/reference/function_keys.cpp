// The function-key windows as the field editors reach them, and the label
// bar that names the keys. Each window first does its bookkeeping (status
// text, the TO city and list position it must leave as they were, the chain
// flag of a field that takes no pick). No list window, calendar or F5 and
// F6 menu is drawn here: nothing is shown and nothing is chosen, and the
// field goes on as after Esc in a list.
#include "reference/function_keys.h"

#include <string>

#include "platform/machine.h"

namespace tq::reference {

namespace {

constexpr int kBarRow = 25, kBarColumn = 3;
constexpr std::size_t kStatusWidth = 78;

struct BarLabel {
  const char* key;
  const char* label;
};
constexpr BarLabel kBarLabels[] = {
    {"F1", "-HLP "}, {"F2", "-CIT "}, {"F3", "-AIR "}, {"F4", "-CAL "},  {"F5", "-VSM "},
    {"F6", "-MSC "}, {"F7", "-EQP "}, {"F8", "-D/A "}, {"F10", "-COM "}, {"ALT-P", "-PRINT "},
};

// A status line: the words after leading blanks, padded to 78.
void SetStatus(state::State& state, int leadingBlanks, const std::string& words) {
  std::string text = std::string(static_cast<std::size_t>(leadingBlanks), ' ') + words;
  text.resize(kStatusWidth, ' ');
  state.statusText = text;
}

// What FunctionKeyWindow keeps as it was whatever its window does.
struct Kept {
  std::string toCity;
  int toIndex;
  int lastListIndex;
};

void CityList(state::State& state, const std::string& selectKey, bool& chainFlag, std::string& result) {
  if (selectKey == "F2") {
    if (chainFlag) {
      SetStatus(state, 23, "Select TO City From List");
    } else if (state.fromFieldActive) {
      SetStatus(state, 21, "Select FROM City From List");
    } else {
      SetStatus(state, 17, "Select PREFERRED/AVOID City From List");
    }
  } else {
    chainFlag = false;
    SetStatus(state, 23, "Cities For Reference Only");
  }
  // No city list window yet: no city is chosen.
  result.clear();
}

void AirlineList(state::State& state, const std::string& selectKey, bool& chainFlag, std::string& result) {
  if (selectKey == "F3") {
    SetStatus(state, 23, chainFlag ? "Select AIRLINE from List" : "Select AIRLINE From Menu");
  } else {
    chainFlag = false;
    SetStatus(state, 20, "AIRLINES For Reference Only");
  }
  // No airline list window yet: no airline is chosen.
  result.clear();
}

void Calendar(state::State& state) {
  SetStatus(state, 20, "Direction Arrows Change Calendar");
  // No calendar window yet.
}

}  // namespace

void FunctionKeyBar(platform::TextScreen& screen) {
  screen.Locate(kBarRow, kBarColumn);
  screen.ShowCursor(false);
  // The bar looks the same on both displays.
  for (const auto& entry : kBarLabels) {
    state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kKeyName);
    screen.Print(entry.key);
    state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kKeyLabel);
    screen.Print(entry.label);
  }
}

void FunctionKeyWindow(state::State& state, const std::string& key, const std::string& selectKey,
                       bool& chainFlag, std::string& result) {
  state.wholeListFlag = false;
  const Kept kept{state.form.toCity, state.form.toIndex, state.lastListIndex};
  if (key == "F2") {
    CityList(state, selectKey, chainFlag, result);
  } else if (key == "F3") {
    AirlineList(state, selectKey, chainFlag, result);
  } else if (key == "F4") {
    Calendar(state);
  }
  // "F5": no menu of panel commands is drawn here.
  // "F10" and any other key: nothing is shown.
  state.form.toCity = kept.toCity;
  state.form.toIndex = kept.toIndex;
  state.lastListIndex = kept.lastListIndex;
}

void MiscReferenceMenu(state::State&, const std::string&, const std::string&, bool&, std::string&) {
  // No menu of reference tables is drawn here.
}

void EquipmentListWindow(state::State& state, const std::string& key, const std::string&, bool&,
                         std::string& result) {
  SetStatus(state, key == "F7" ? 22 : 26, key == "F7" ? "Select Equipment From List" : "For Reference Only");
  // No equipment list window yet: no code is chosen.
  result.clear();
  state.machine.screen.Locate(state.fieldCursorRow, state.fieldCursorCol);
}

}  // namespace tq::reference
