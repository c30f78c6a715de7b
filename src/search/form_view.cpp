// Drawing the query form. The border screen already carries the labels;
// this writes only the values, at the positions of the field table, in the
// colours the field editors themselves leave behind.
#include "search/form_view.h"

#include <string_view>

#include "reference/function_keys.h"

namespace tq::search {

namespace {

constexpr int kMinutesRow = 5;
constexpr int kMinutesColumn = 19;
constexpr int kLongMinutesColumn = 22;
constexpr int kTimeTypeRow = 7;
constexpr int kTimeTypeColumn = 43;
constexpr int kShortConnection = 30;

void PrintAt(app::State& state, int row, int column, std::string_view text, app::ColourPair colour) {
  auto& screen = state.machine.screen;
  screen.Locate(row, column);
  screen.SetColour(colour.foreground, colour.background);
  screen.Print(text);
}

app::ColourPair ColourOf(bool selected) { return selected ? kSelectedColour : kUnselectedColour; }

void DrawChoice(app::State& state, Field field) {
  const FieldLayout& layout = Layout(field);
  const bool second = SecondSelected(state.form, field);
  const std::string_view first(layout.label1);
  PrintAt(state, layout.row, layout.column, first, ColourOf(!second));
  PrintAt(state, layout.row, layout.column + static_cast<int>(first.size()) + 1, layout.label2, ColourOf(second));
}

}  // namespace

void RestoreEnteredNames(app::FormValues& values) {
  if (!values.enteredTo.empty()) {
    values.toCity = Padded(values.enteredTo, Layout(Field::kTo).width);
    values.toIndex = values.enteredToIndex;
  }
  if (!values.enteredFrom.empty()) {
    values.fromCity = Padded(values.enteredFrom, Layout(Field::kFrom).width);
    values.fromIndex = values.enteredFromIndex;
  }
  values.enteredTo.clear();
  values.enteredFrom.clear();
  values.enteredToIndex = 0;
  values.enteredFromIndex = 0;
}

void DrawField(app::State& state, Field field) {
  if (!IsTextField(field)) {
    DrawChoice(state, field);
    return;
  }
  const FieldLayout& layout = Layout(field);
  PrintAt(state, layout.row, layout.column, Padded(FieldText(state.form, field), layout.width), kFieldColour);
}

void DrawConnectMinutes(app::State& state) {
  const bool shortTime = state.form.connectMinutes == kShortConnection;
  PrintAt(state, kMinutesRow, kMinutesColumn, "30", ColourOf(shortTime));
  PrintAt(state, kMinutesRow, kLongMinutesColumn, "45", ColourOf(!shortTime));
}

void ShowForm(app::State& state) {
  RestoreEnteredNames(state.form);
  for (int i = 0; i < kFieldCount; ++i) {
    DrawField(state, static_cast<Field>(i));
  }
  DrawConnectMinutes(state);
  PrintAt(state, kTimeTypeRow, kTimeTypeColumn, state.timeType, kFieldColour);
  reference::FunctionKeyBar(state);
}

std::string ReadField(const app::State& state, Field field) {
  const FieldLayout& layout = Layout(field);
  return state.machine.screen.RowText(layout.row, layout.column, layout.width);
}

void ReadFormFromScreen(app::State& state) {
  for (int i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    if (IsTextField(field)) {
      FieldText(state.form, field) = ReadField(state, field);
    }
  }
}

}  // namespace tq::search
