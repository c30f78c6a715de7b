// Drawing the query form. The border screen already carries the labels;
// this writes only the values, at the positions of the field table, in the
// colours the field editors themselves leave behind.
#include "query/form_view.h"

#include <string_view>

#include "platform/machine.h"
#include "reference/function_keys.h"
#include "state/colours.h"

namespace tq::query {

namespace {

using state::ColourRole;

constexpr int kMinutesRow = 5;
constexpr int kMinutesColumn = 19;
constexpr int kLongMinutesColumn = 22;
constexpr int kTimeTypeRow = 7;
constexpr int kTimeTypeColumn = 43;

// The form's colours are the same on both displays.
void PrintAt(platform::TextScreen& screen, int row, int column, std::string_view text, ColourRole role) {
  screen.Locate(row, column);
  state::UseColour(screen, state::DisplayMode::kColour, role);
  screen.Print(text);
}

ColourRole RoleOf(bool selected) { return selected ? ColourRole::kChosen : ColourRole::kNormal; }

void DrawChoice(platform::TextScreen& screen, const state::FormValues& values, form::Field field) {
  const state::FieldDescription& description = form::Layout(field).description;
  const bool second = form::SecondSelected(values, field);
  PrintAt(screen, description.row, description.column, description.label1, RoleOf(!second));
  PrintAt(screen, description.row, description.column + static_cast<int>(description.label1.size()) + 1,
          description.label2, RoleOf(second));
}

}  // namespace

void RestoreEnteredNames(state::FormValues& values) {
  if (!values.enteredTo.empty()) {
    values.toCity = form::Padded(values.enteredTo, form::Layout(form::Field::kTo).description.width);
    values.toIndex = values.enteredToIndex;
  }
  if (!values.enteredFrom.empty()) {
    values.fromCity = form::Padded(values.enteredFrom, form::Layout(form::Field::kFrom).description.width);
    values.fromIndex = values.enteredFromIndex;
  }
  values.enteredTo.clear();
  values.enteredFrom.clear();
  values.enteredToIndex = 0;
  values.enteredFromIndex = 0;
}

void DrawField(platform::TextScreen& screen, const state::FormValues& values, form::Field field) {
  if (!form::IsTextField(field)) {
    DrawChoice(screen, values, field);
    return;
  }
  const state::FieldDescription& description = form::Layout(field).description;
  PrintAt(screen, description.row, description.column,
          form::Padded(form::FieldText(values, field), description.width), ColourRole::kField);
}

void DrawConnectMinutes(platform::TextScreen& screen, const state::FormValues& values) {
  const bool shortTime = values.connectMinutes == state::kShortConnectMinutes;
  PrintAt(screen, kMinutesRow, kMinutesColumn, "30", RoleOf(shortTime));
  PrintAt(screen, kMinutesRow, kLongMinutesColumn, "45", RoleOf(!shortTime));
}

void ShowForm(platform::TextScreen& screen, state::FormValues& form, state::TimeType timeType) {
  RestoreEnteredNames(form);
  for (int i = 0; i < form::kFieldCount; ++i) {
    DrawField(screen, form, static_cast<form::Field>(i));
  }
  DrawConnectMinutes(screen, form);
  PrintAt(screen, kTimeTypeRow, kTimeTypeColumn, std::string(1, state::TimeTypeLetter(timeType)),
          ColourRole::kField);
  reference::FunctionKeyBar(screen);
}

std::string ReadField(const platform::TextScreen& screen, form::Field field) {
  const state::FieldDescription& description = form::Layout(field).description;
  return screen.RowText(description.row, description.column, description.width);
}

void ReadFormFromScreen(const platform::TextScreen& screen, state::FormValues& values) {
  for (int i = 0; i < form::kFieldCount; ++i) {
    const auto field = static_cast<form::Field>(i);
    if (form::IsTextField(field)) {
      form::FieldText(values, field) = ReadField(screen, field);
    }
  }
}

}  // namespace tq::query
