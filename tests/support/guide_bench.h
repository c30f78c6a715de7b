// A guide bench: the virtual PC, the screen manager with the window file, a
// temporary data directory and the program state, driven by a key script;
// the higher rooms are GuideRooms (the guide's own in scenarios, a recording
// stand-in where one room is tested alone), made on the state when they run
// screens on it. Driving ends when the operation
// returns or when the script has run out while it waits for a key.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "state/state.h"
#include "support/temp_dir.h"

namespace tq::testing {

inline std::filesystem::path SourceWindowFile() {
  return std::filesystem::path(TQ_SOURCE_DIR) / "resources" / "tq.win";
}

struct ScenarioOptions {
  bool colours = true;  // terminal with colours (colour adapter)
  std::optional<dates::Date> today = dates::Date{.month = 12, .day = 22, .year = 2026};
  std::string printer;  // empty: PRINTER.TXT in the data folder
};

template <typename GuideRooms>
class GuideBench {
 public:
  explicit GuideBench(ScenarioOptions options = {})
      : display_(options.colours),
        machine_(display_, keys_, platform::Clock(options.today, /*virtualTime=*/true),
                 platform::FileSystem(dir_.Path(), dir_.Path() / "B"),
                 platform::Printer(options.printer.empty() ? (dir_.Path() / "PRINTER.TXT").string()
                                                           : options.printer),
                 runner_),
        manager_(machine_, dir_.Path() / "session"),
        state_(machine_),
        rooms_(MakeRooms(state_)) {
    const auto error = manager_.Load(SourceWindowFile());
    if (error) ADD_FAILURE() << "window file: " << *error;
  }

  TempDir& Dir() { return dir_; }
  platform::Machine& Machine() { return machine_; }
  popup::ScreenManager& Manager() { return manager_; }
  state::State& State() { return state_; }
  platform::RecordingRunner& Runner() { return runner_; }
  platform::ScriptKeys& Keys() { return keys_; }
  GuideRooms& Rooms() { return rooms_; }

  // Appends keys to the script.
  GuideBench& Type(std::string_view script) {
    keys_.Add(script);
    return *this;
  }

  // Runs any operation on the state (and the rooms, when it takes them)
  // until it returns or the script ends; true when it returned.
  template <typename Operation>
  bool Drive(Operation&& operation) {
    try {
      if constexpr (std::is_invocable_v<Operation, state::State&, GuideRooms&>) {
        operation(state_, rooms_);
      } else {
        operation(state_);
      }
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }

  const platform::TextScreen& Screen() const { return machine_.screen; }
  std::string Row(int row, int col = 1, int len = platform::kCols) const {
    return machine_.screen.RowText(row, col, len);
  }
  // The whole screen as 25 text rows, for failure messages.
  std::string Dump() const {
    std::string text;
    for (int r = 1; r <= platform::kRows; ++r) text += Row(r) + "\n";
    return text;
  }
  const std::vector<std::string>& Commands() const { return manager_.CommandLog(); }
  bool Sent(const std::string& command) const {
    for (const auto& c : Commands()) {
      if (c == command) return true;
    }
    return false;
  }
  int CountSent(const std::string& command) const {
    int n = 0;
    for (const auto& c : Commands()) n += c == command ? 1 : 0;
    return n;
  }

 private:
  static GuideRooms MakeRooms(state::State& state) {
    if constexpr (std::is_constructible_v<GuideRooms, state::State&>) {
      return GuideRooms(state);
    } else {
      return GuideRooms();
    }
  }

  TempDir dir_;
  platform::VirtualDisplay display_;
  platform::ScriptKeys keys_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  popup::ScreenManager manager_;
  state::State state_;
  GuideRooms rooms_;
};

}  // namespace tq::testing
