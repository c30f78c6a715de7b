// The query form's field loop: each field is edited with KeyField or
// ChoicePair, and the key that ended it picks the next field from the
// movement table, through the field's check where the table says so.
// Escape leaves for the main menu, Alt-P prints the screen, F10 runs the
// final validation and, when it passes, the search.
#include "search/query_form.h"

#include <span>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/tables.h"
#include "lists/lookup.h"
#include "printing/print_screen.h"
#include "search/final_validation.h"
#include "search/form_checks.h"
#include "search/form_moves.h"
#include "search/form_view.h"
#include "search/search.h"

namespace tq::search {

namespace {

namespace key = channel::keyname;

dates::Date Today(const app::State& state) {
  const platform::Date today = state.machine.clock.Today();
  return {today.month, today.day, today.year};
}

// Edits a text field. On Escape the text (and index) it had on entry are
// put back.
std::string EditText(app::State& state, Field field) {
  const FieldLayout& layout = Layout(field);
  std::string& text = FieldText(state.form, field);
  int* index = FieldIndex(state.form, field);
  const std::string saved = text;
  const int savedIndex = index ? *index : 0;
  if (field == Field::kDay) {
    state.form.savedDay = text;
  }
  state.toFieldActive = field == Field::kTo ? 1 : 0;
  state.fromFieldActive = field == Field::kFrom ? 1 : 0;
  int chainFlag = field == Field::kTo ? 1 : 0;
  // KeyField records the cursor as the place the menus return to.
  state.machine.screen.Locate(layout.row, layout.column);
  std::string exitKey =
      channel::KeyField(state, text, layout.row, layout.column, layout.width, kFieldColour.foreground,
                        kFieldColour.background, layout.mode, layout.selectKey, chainFlag);
  if (exitKey == key::kEsc) {
    // PgUp may have forgotten the TO or FROM index; it goes back with the text.
    text = saved;
    if (index) {
      *index = savedIndex;
    }
    DrawField(state, field);
  }
  return exitKey;
}

// Edits a choice; the plane-change and interline rules follow every exit.
std::string EditChoice(app::State& state, Field field) {
  const FieldLayout& layout = Layout(field);
  const ChoiceStates states = Choice(state.form, field);
  std::string exitKey =
      channel::ChoicePair(state, states.first, layout.label1, states.second, layout.label2, layout.row, layout.column,
                          kFieldColour.foreground, kFieldColour.background);
  if (ApplyOptionRules(field, state.form)) {
    DrawField(state, Field::kInterline);
    DrawConnectMinutes(state);
  }
  return exitKey;
}

// The next field after an exit key, running the field's check if the
// movement table asks for it.
Next Follow(app::State& state, Field field, const std::string& exitKey) {
  const Move move = MoveFor(field, exitKey);
  if (!move.check) {
    return Resolve(move.pass, field, state.form);
  }
  const CheckOutcome outcome = CheckField(field, state.form, Today(state));
  for (const Field changed : outcome.changed) {
    DrawField(state, changed);
  }
  switch (outcome.result) {
    case CheckOutcome::Result::kPassed:
      return Resolve(move.pass, field, state.form);
    case CheckOutcome::Result::kBlank:
      return Resolve(move.blank, field, state.form);
    case CheckOutcome::Result::kFailed:
      channel::ShowError(state, outcome.message);
      return {false, field};
    case CheckOutcome::Result::kToDate:
      channel::ShowError(state, outcome.message);
      return {false, Field::kDate};
  }
  return {false, field};
}

// The final validation against the screen: TO and FROM are completed in
// place, the preferences re-read and checked by CheckScreenField.
class ScreenFieldAccess : public FieldAccess {
 public:
  explicit ScreenFieldAccess(app::State& state) : state_(state) {}

  bool LookupCity(Field field, std::string& text, int& index) override {
    const FieldLayout& layout = Layout(field);
    auto& screen = state_.machine.screen;
    screen.SetColour(kFieldColour.foreground, kFieldColour.background);
    return lists::LookupName(screen, text, std::span<const std::string_view>(data::kCityNames),
                             data::kCityCount, layout.row, layout.column, layout.width,
                             index) == lists::LookupResult::kFound;
  }

  bool CheckPreference(Field field, std::string& text, int& index, std::string& message) override {
    const FieldLayout& layout = Layout(field);
    const int count = layout.kind == FieldKind::kCity ? data::kCityCount : data::kAirlineCount;
    state_.machine.screen.SetColour(kFieldColour.foreground, kFieldColour.background);
    message.clear();  // CheckScreenField reports a field not found itself
    return channel::CheckScreenField(state_, text, count, layout.row, layout.column, layout.width, index) ==
           "found";
  }

 private:
  app::State& state_;
};

ValidationOutcome ValidateScreen(app::State& state) {
  ReadFormFromScreen(state);
  ScreenFieldAccess access(state);
  ValidationOutcome outcome = FinalValidation(state.form, access, Today(state));
  if (!outcome.passed && !outcome.message.empty()) {
    channel::ShowError(state, outcome.message);
  }
  return outcome;
}

}  // namespace

void RunQueryScreens(app::State& state) {
  ShowForm(state);
  Field field = Field::kTo;
  for (;;) {
    const std::string exitKey = IsTextField(field) ? EditText(state, field) : EditChoice(state, field);
    if (exitKey == key::kEsc) {
      return;
    }
    if (exitKey == key::kAltP) {
      printing::PrintScreenWindow(state);
      continue;
    }
    const Next next = exitKey == key::kF10 ? Next{true, field} : Follow(state, field, exitKey);
    // The day's saved text lasts only while the day is left with Enter.
    if (field == Field::kDay && exitKey != key::kEnter) {
      state.form.savedDay.clear();
    }
    if (!next.finalValidation) {
      field = next.field;
      continue;
    }
    const ValidationOutcome outcome = ValidateScreen(state);
    if (!outcome.passed) {
      field = outcome.field;
      continue;
    }
    StartSearch(state);
    ShowForm(state);
    field = Field::kTo;
  }
}

}  // namespace tq::search
