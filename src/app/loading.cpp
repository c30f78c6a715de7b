// Database loading: the four index files opened at start-up are decoded
// whole, one symbol value per byte, and kept for the run.
#include "app/loading.h"

#include "app/startup.h"
#include "channel/command.h"
#include "data/symbols.h"
#include "platform/machine.h"
#include "reference/window_rects.h"

namespace tq::app {

namespace {

constexpr const char* kLoadingText = "Loading...Please Wait";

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

std::vector<int> Decode(const std::string& bytes) {
  std::vector<int> values(bytes.size() + 1, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    values[i + 1] = data::SymbolValue(static_cast<std::uint8_t>(bytes[i]));
  }
  return values;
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
    return {true, {}};
  }
  channel::CloseLastWindow(state.machine);
  ShowLoadingLine(state.machine, state.display);

  state::LoadedData loaded;
  for (std::size_t i = 0; i < 4; ++i) {
    auto& file = state.openIndexFiles[i];
    const std::string bytes = file ? file->ReadAll() : std::string();
    if (bytes.empty()) {
      return {false, WhereLookedFor(state, file, kIndexFileNames[i])};
    }
    loaded.indexFiles[i] = Decode(bytes);
  }
  for (auto& file : state.openIndexFiles) {
    file.reset();
  }

  state.screenSave = state::ScreenSave{};
  state.cityRect = reference::kCityRect;
  state.airlineRect = reference::kAirlineRect;
  state.calendarRect = reference::kCalendarRect;
  state.form = state::FormValues{};
  state.data = std::move(loaded);
  state.databaseLoaded = true;
  return {true, {}};
}

}  // namespace tq::app
