// Database loading: the four index files opened at start-up are decoded
// whole, one symbol value per byte, and kept for the run.
#include "app/loading.h"

#include "app/startup.h"
#include "channel/command.h"
#include "data/symbols.h"
#include "data/write_intent.h"
#include "platform/machine.h"
#include "reference/window_rects.h"
#include "state/database_files.h"

namespace tq::app {

namespace {

constexpr const char* kLoadingText = "Loading...Please Wait";
constexpr const char* kTwinsDifferText = "TWIN FILES DIFFER-RUN TQDATA CHECK";

void ShowLoadingLine(platform::Machine& machine, state::DisplayMode display) {
  auto& screen = machine.screen;
  screen.Locate(25, 1);
  state::UseColour(screen, display, state::ColourRole::kMessage);
  screen.Print(std::string(29, ' ') + kLoadingText + std::string(28, ' '));
  state::UseColour(screen, display, state::ColourRole::kField);
  // Shown before the work starts: the terminal is otherwise drawn only
  // when the program waits.
  machine.Present();
}

// The path an index file was looked for at, also when it could not be
// opened, so that the message names a real place rather than "B:...".
std::string WhereLookedFor(const state::State& state, const std::optional<platform::DataFile>& file,
                           const std::string& name) {
  if (file) {
    return file->Path().string();
  }
  const std::string dosName = state.dataPrefix + name;
  const auto path = state.machine.files.Resolve(dosName);
  return path ? path->string() : dosName;
}

}  // namespace

LoadOutcome LoadDatabase(state::State& state) {
  if (state.databaseLoaded) {
    return {true, {}, {}};
  }
  channel::CloseLastWindow(state.machine);
  ShowLoadingLine(state.machine, state.display);
  if (const std::size_t colon = state.unreadableFile.rfind(": "); colon != std::string::npos) {
    return {false, state.unreadableFile.substr(0, colon), state.unreadableFile.substr(colon + 2)};
  }

  // A record write cut short (a kill, a power cut) is finished before
  // anything is read, so both files of a twin airport hold the same.
  for (const data::IntentOutcome& o :
       data::FinishInterruptedWrites({state.machine.files, state.dataPrefix, state.dataOnDriveB})) {
    if (o.kind == data::IntentOutcome::Kind::kUnfinished || o.kind == data::IntentOutcome::Kind::kDamaged) {
      channel::ShowError(state.machine, state.errorWindowOpen, kTwinsDifferText);
    }
  }

  state::LoadedData loaded;
  for (std::size_t i = 0; i < 4; ++i) {
    auto& file = state.openIndexFiles[i];
    const std::string bytes = file ? file->ReadAll() : std::string();
    if (bytes.empty()) {
      const std::string where = WhereLookedFor(state, file, kIndexFileNames[i]);
      return {false, where, platform::UnreadableReason(where).value_or("")};
    }
    loaded.indexFiles[i] = state::DecodeIndexBytes(bytes);
    loaded.identities[i] = platform::IdentityOf(file->Path());
  }
  for (auto& file : state.openIndexFiles) {
    file.reset();
  }

  state.lists.screenSave = state::ScreenSave{};
  state.cityRect = reference::kCityRect;
  state.airlineRect = reference::kAirlineRect;
  state.calendarRect = reference::kCalendarRect;
  state.form = state::FormValues{};
  state.data = std::move(loaded);
  state.databaseLoaded = true;
  return {true, {}, {}};
}

}  // namespace tq::app
