// Entry point of the search for the query form: the guide-side glue between
// a validated form and the pure search engine. It shows what the engine
// reports while it runs (the mileage, the connecting city being read), lets
// Escape abandon the one-stop search, writes back into the form what the
// search changed, keeps the last results for reuse and hands the results
// list to the results window.
#include "query/start_search.h"

#include <algorithm>
#include <filesystem>

#include "channel/command.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "form/search_query.h"
#include "lists/results_window.h"
#include "platform/machine.h"
#include "reference/city_pairs.h"
#include "search/engine.h"
#include "search/results_list.h"
#include "state/database_files.h"

namespace tq::query {

namespace {

constexpr int kWaitRow = 25, kWaitNameColumn = 51;
constexpr const char* kPleaseWait = "          PLEASE WAIT....FINDING FLIGHTS THROUGH: ";

// What the guide shows while the engine runs.
class ScreenProgress : public search::SearchProgress {
 public:
  explicit ScreenProgress(platform::Machine& machine) : machine_(machine) {}

  void Mileage(int miles) override {
    reference::PrintMileage(machine_.screen, miles);
    machine_.Present();
  }

  void FindingFlightsThrough(int city) override {
    auto& screen = machine_.screen;
    state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kMessage);
    screen.Locate(kWaitRow, 1);
    screen.Print(kPleaseWait);
    screen.Locate(kWaitRow, kWaitNameColumn);
    screen.Print(std::string(data::CityName(city)) + std::string(12, ' '));
    machine_.Present();
  }

  // A key typed while the search runs is read: Escape abandons the
  // search, any other key is dropped.
  bool Abandon() override {
    auto& keyboard = machine_.keyboard;
    return keyboard.KeyWaiting() && keyboard.ReadKey() == platform::keys::kEsc;
  }

 private:
  platform::Machine& machine_;
};

// A file the search refused, as the message window shows it: the file's
// name and the record, none of the characters that end a command's value.
std::string RefusedFileMessage(const search::SearchOutcome& outcome) {
  const std::string name = std::filesystem::path(outcome.unreadableFile).filename().string();
  std::string record;
  if (outcome.damage.starts_with("record ")) {
    const auto end = outcome.damage.find(':');
    record = " RECORD" + outcome.damage.substr(6, end - 6);
  }
  std::string text = "  CANNOT READ " + name + record + " ";
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == ',' || c == '/'; }, ' ');
  return text;
}

std::string SideMarkerText(search::SideMarker marker) {
  switch (marker) {
    case search::SideMarker::kTo:
      return "TO";
    case search::SideMarker::kFrom:
      return "FR";
    case search::SideMarker::kNone:
      break;
  }
  return "  ";
}

// The results window shows the list and places a chosen flight among the
// selected flights; the two copies of the SC/LC/NC switch are the state of
// the alternatives choice's "NO".
void ShowResults(state::State& state, state::Rooms& rooms, const search::ResultsList& list,
                 search::SideMarker marker) {
  std::string sideMarker = SideMarkerText(marker);
  const lists::Switch scLcNc = state.form.alternativesOk ? lists::Switch::kOff : lists::Switch::kOn;
  lists::ShowResultsWindow({state.machine, state.display, state.lists, rooms}, list,
                           lists::FurtherLinesFor(scLcNc, scLcNc), sideMarker);
}

}  // namespace

void StartSearch(state::State& state, state::Rooms& rooms) {
  // A database rebuilt or copied in since loading is loaded again, so the
  // index and the flight files read below are one database.
  state::ReloadIfReplaced(state);
  const data::IndexFile cityPairs = state::LoadedIndex(state.data, state::IndexFile::kCityPair);
  const search::Database database{&cityPairs, &state.machine.files, state.dataPrefix, state.dataOnDriveB,
                                  false};
  const search::Query query = form::QueryOfForm(state.form, state.timeType);
  ScreenProgress progress(state.machine);
  const search::LastSearch* last = state.lastSearch ? &*state.lastSearch : nullptr;
  const search::SearchOutcome outcome = search::Search(query, database, last, state.flightsChanged, progress);
  form::ApplySearchOutcome(outcome, state.form);
  state.lastMileage = outcome.miles;  // for the printout's criteria block
  state.flightsChanged = false;
  search::SearchResults results = outcome.results;
  // A search that did not reuse the last results emptied them: they are no
  // longer there to be shown again, whatever the next query.
  if (outcome.kind != search::SearchOutcome::Kind::kReused) {
    state.lastSearch.reset();
  }
  if (outcome.kind == search::SearchOutcome::Kind::kAbandoned) {
    return;
  }
  // A damaged or unreadable file answers nothing: the form stays, with the
  // file named in the message window.
  if (outcome.kind == search::SearchOutcome::Kind::kUnreadable) {
    channel::ShowError(state.machine, state.errorWindowOpen, RefusedFileMessage(outcome));
    return;
  }

  const search::ResultsList list = search::BuildResultsList(results, search::ListOptionsOf(query));
  ShowResults(state, rooms, list, outcome.sideMarker);
  // The query as asked, not as the search left the form: after an -ALL TO the
  // form holds its last member airport, and a query to that airport alone
  // must not be taken for the -ALL query again.
  state.lastSearch = search::LastSearch{search::CopyOfQuery(query), results};
}

}  // namespace tq::query
