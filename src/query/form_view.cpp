// Drawing the query form. The border screen already carries the labels;
// this writes only the values, at the positions of the field table, in the
// colours the field editors themselves leave behind.
#include "query/form_view.h"

#include <string_view>

#include "platform/machine.h"
#include "reference/function_keys.h"

namespace tq::query {

namespace {

constexpr int kMinutesRow = 5;
constexpr int kMinutesColumn = 19;
constexpr int kLongMinutesColumn = 22;
constexpr int kTimeTypeRow = 7;
constexpr int kTimeTypeColumn = 43;
constexpr int kShortConnection = 30;

void PrintAt(state::State& state, int row, int column, std::string_view text, state::ColourPair colour) {
  auto& screen = state.machine.screen;
  screen.Locate(row, column);
  screen.SetColour(colour.foreground, colour.background);
  screen.Print(text);
}

state::ColourPair ColourOf(bool selected) { return selected ? kSelectedColour : kUnselectedColour; }

void DrawChoice(state::State& state, form::Field field) {
  const form::FieldLayout& layout = form::Layout(field);
  const bool second = form::SecondSelected(state.form, field);
  const std::string_view first(layout.label1);
  PrintAt(state, layout.row, layout.column, first, ColourOf(!second));
  PrintAt(state, layout.row, layout.column + static_cast<int>(first.size()) + 1, layout.label2,
          ColourOf(second));
}

}  // namespace

void RestoreEnteredNames(state::FormValues& values) {
  if (!values.enteredTo.empty()) {
    values.toCity = form::Padded(values.enteredTo, form::Layout(form::Field::kTo).width);
    values.toIndex = values.enteredToIndex;
  }
  if (!values.enteredFrom.empty()) {
    values.fromCity = form::Padded(values.enteredFrom, form::Layout(form::Field::kFrom).width);
    values.fromIndex = values.enteredFromIndex;
  }
  values.enteredTo.clear();
  values.enteredFrom.clear();
  values.enteredToIndex = 0;
  values.enteredFromIndex = 0;
}

void DrawField(state::State& state, form::Field field) {
  if (!form::IsTextField(field)) {
    DrawChoice(state, field);
    return;
  }
  const form::FieldLayout& layout = form::Layout(field);
  PrintAt(state, layout.row, layout.column, form::Padded(form::FieldText(state.form, field), layout.width),
          kFieldColour);
}

void DrawConnectMinutes(state::State& state) {
  const bool shortTime = state.form.connectMinutes == kShortConnection;
  PrintAt(state, kMinutesRow, kMinutesColumn, "30", ColourOf(shortTime));
  PrintAt(state, kMinutesRow, kLongMinutesColumn, "45", ColourOf(!shortTime));
}

void ShowForm(state::State& state) {
  RestoreEnteredNames(state.form);
  for (int i = 0; i < form::kFieldCount; ++i) {
    DrawField(state, static_cast<form::Field>(i));
  }
  DrawConnectMinutes(state);
  PrintAt(state, kTimeTypeRow, kTimeTypeColumn, state.timeType, kFieldColour);
  reference::FunctionKeyBar(state);
}

std::string ReadField(const state::State& state, form::Field field) {
  const form::FieldLayout& layout = form::Layout(field);
  return state.machine.screen.RowText(layout.row, layout.column, layout.width);
}

void ReadFormFromScreen(state::State& state) {
  for (int i = 0; i < form::kFieldCount; ++i) {
    const auto field = static_cast<form::Field>(i);
    if (form::IsTextField(field)) {
      form::FieldText(state.form, field) = ReadField(state, field);
    }
  }
}

}  // namespace tq::query
