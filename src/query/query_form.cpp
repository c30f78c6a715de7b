// The query form's field loop: each field is edited with KeyField or
// ChoicePair, and the key that ended it picks the next field from the
// movement table, through the field's check where the table says so.
// Escape leaves for the main menu, Alt-P prints the screen, F10 runs the
// final validation and, when it passes, the search.
#include "query/query_form.h"

#include <optional>
#include <span>
#include <vector>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/tables.h"
#include "form/final_validation.h"
#include "form/form_checks.h"
#include "form/form_moves.h"
#include "lists/lookup.h"
#include "platform/machine.h"
#include "printing/print_screen.h"
#include "query/form_view.h"
#include "query/start_search.h"

namespace tq::query {

namespace {

using state::ExitKey;

// Edits a text field. On Escape the text (and index) it had on entry are
// put back.
ExitKey EditText(state::State& state, state::Rooms& rooms, form::Field field,
                 const channel::ClickFilter& clicks) {
  const state::FieldDescription& description = form::Layout(field).description;
  std::string& text = form::FieldText(state.form, field);
  int* index = form::FieldIndex(state.form, field);
  const std::string saved = text;
  const int savedIndex = index ? *index : 0;
  if (field == form::Field::kDay) {
    state.form.savedDay = text;
  }
  state.editing.toFieldActive = field == form::Field::kTo;
  state.editing.fromFieldActive = field == form::Field::kFrom;
  // KeyField records the cursor as the place the menus return to.
  state.machine.screen.Locate(description.row, description.column);
  const ExitKey exitKey = channel::KeyField(channel::FieldScreenOf(state, rooms), description, text, clicks);
  if (exitKey == ExitKey::kEsc) {
    // PgUp may have forgotten the TO or FROM index; it goes back with the text.
    text = saved;
    if (index) {
      *index = savedIndex;
    }
    DrawField(state.machine.screen, state.form, field);
  }
  return exitKey;
}

// Edits a choice; the plane-change and interline rules follow every exit.
void ApplyOptionRules(state::State& state, form::Field field) {
  if (form::ApplyOptionRules(field, state.form)) {
    DrawField(state.machine.screen, state.form, form::Field::kInterline);
    DrawConnectMinutes(state.machine.screen, state.form);
  }
}

ExitKey EditChoice(state::State& state, state::Rooms& rooms, form::Field field,
                   const channel::ClickFilter& clicks) {
  const ExitKey exitKey =
      channel::ChoicePair(channel::FieldScreenOf(state, rooms), form::Layout(field).description,
                          form::Choice(state.form, field), clicks);
  ApplyOptionRules(state, field);
  return exitKey;
}

// The next field after an exit key, running the field's check if the
// movement table asks for it.
form::Next Follow(state::State& state, form::Field field, ExitKey exitKey) {
  const form::Move move = form::MoveFor(field, exitKey);
  if (!move.check) {
    return form::Resolve(move.pass, field, state.form);
  }
  const form::CheckOutcome outcome = form::CheckField(field, state.form, state.machine.clock.Today());
  for (const form::Field changed : outcome.changed) {
    DrawField(state.machine.screen, state.form, changed);
  }
  switch (outcome.result) {
    case form::CheckOutcome::Result::kPassed:
      return form::Resolve(move.pass, field, state.form);
    case form::CheckOutcome::Result::kBlank:
      return form::Resolve(move.blank, field, state.form);
    case form::CheckOutcome::Result::kFailed:
      channel::ShowError(state.machine, state.errorWindowOpen, outcome.message);
      return {false, field};
    case form::CheckOutcome::Result::kToDate:
      channel::ShowError(state.machine, state.errorWindowOpen, outcome.message);
      return {false, form::Field::kDate};
  }
  return {false, field};
}

// The final validation against the screen: TO and FROM are completed in
// place, the preferences re-read and checked by CheckScreenField.
class ScreenFieldAccess : public form::FieldAccess {
 public:
  explicit ScreenFieldAccess(state::State& state) : state_(state) {}

  bool LookupCity(form::Field field, std::string& text, int& index) override {
    const state::FieldDescription& description = form::Layout(field).description;
    auto& screen = state_.machine.screen;
    screen.SetColour(description.colour.foreground, description.colour.background);
    const std::optional<int> found = lists::LookupName(
        screen, description, text, std::span<const std::string_view>(data::kCityNames), data::kCityCount);
    if (found) {
      index = *found;
    }
    return found.has_value();
  }

  bool CheckPreference(form::Field field, std::string& text, int& index, std::string& message) override {
    const form::FieldLayout& layout = form::Layout(field);
    const int count = layout.kind == form::FieldKind::kCity ? data::kCityCount : data::kAirlineCount;
    state_.machine.screen.SetColour(layout.description.colour.foreground,
                                    layout.description.colour.background);
    message.clear();  // CheckScreenField reports a field not found itself
    return channel::CheckScreenField(state_.machine, state_.errorWindowOpen, layout.description, text, count,
                                     index) == lists::LookupResult::kFound;
  }

 private:
  state::State& state_;
};

form::ValidationOutcome ValidateScreen(state::State& state) {
  ReadFormFromScreen(state.machine.screen, state.form);
  ScreenFieldAccess access(state);
  form::ValidationOutcome outcome = form::FinalValidation(state.form, access, state.machine.clock.Today());
  if (!outcome.passed && !outcome.message.empty()) {
    channel::ShowError(state.machine, state.errorWindowOpen, outcome.message);
  }
  return outcome;
}

// The day's saved text lasts only while the day is left with Enter.
void LeaveDay(state::State& state, form::Field field, ExitKey exitKey) {
  if (field == form::Field::kDay && exitKey != ExitKey::kEnter) {
    state.form.savedDay.clear();
  }
}

// A click on another field takes the moves the keys would (route): each
// runs its field's check where the table says so, and the cursor stops
// where a check keeps it or sends it elsewhere.
form::Field FollowRoute(state::State& state, form::Field field, const std::vector<ExitKey>& route) {
  for (const ExitKey key : route) {
    const form::Move move = form::MoveFor(field, key);
    const bool blank =
        move.check && form::IsTextField(field) && form::IsBlank(form::FieldText(state.form, field));
    const form::Next planned = form::Resolve(blank ? move.blank : move.pass, field, state.form);
    const form::Next next = Follow(state, field, key);
    LeaveDay(state, field, key);
    if (next.finalValidation || next.field != planned.field) {
      return next.finalValidation ? field : next.field;
    }
    field = next.field;
    if (!form::IsTextField(field)) {
      ApplyOptionRules(state, field);
    }
  }
  return field;
}

}  // namespace

void RunQueryScreens(state::State& state, state::Rooms& rooms) {
  ShowForm(state.machine.screen, state.form, state.timeType);
  form::Field field = form::Field::kTo;
  // The field a click asks for, and the moves that lead there from field.
  std::vector<ExitKey> route;
  const channel::ClickFilter clicks = [&state, &field, &route](int row, int column) {
    const std::optional<form::Field> target = form::FieldAt(row, column);
    if (!target || *target == field) {
      return false;
    }
    auto found = form::RouteTo(field, *target, state.form);
    if (!found) {
      return false;  // a field the keys cannot reach from here: the cursor stays
    }
    route = std::move(*found);
    return true;
  };
  for (;;) {
    const ExitKey exitKey = form::IsTextField(field) ? EditText(state, rooms, field, clicks)
                                                     : EditChoice(state, rooms, field, clicks);
    if (exitKey == ExitKey::kEsc) {
      return;
    }
    if (exitKey == ExitKey::kClick) {
      field = FollowRoute(state, field, route);
      continue;
    }
    if (exitKey == ExitKey::kAltP) {
      printing::PrintScreenWindow(state, rooms);
      continue;
    }
    const form::Next next =
        exitKey == ExitKey::kF10 ? form::Next{true, field} : Follow(state, field, exitKey);
    LeaveDay(state, field, exitKey);
    if (!next.finalValidation) {
      field = next.field;
      continue;
    }
    const form::ValidationOutcome outcome = ValidateScreen(state);
    if (!outcome.passed) {
      field = outcome.field;
      continue;
    }
    StartSearch(state, rooms);
    ShowForm(state.machine.screen, state.form, state.timeType);
    field = form::Field::kTo;
  }
}

}  // namespace tq::query
