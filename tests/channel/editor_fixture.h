// A scenario for the field editors: the keys of a test are typed once the
// editor waits for them, as a person types into a field already shown, so
// that nothing a test types counts as typed ahead of the field.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenario/scenario.h"
#include "state/exit_key.h"
#include "state/state.h"

namespace tq::channel::testing {

// What Run answers when the keys ran out before the editor returned.
inline constexpr const char* kStillWaiting = "(still waiting)";

class EditorHarness {
 public:
  EditorHarness() {
    platform::Machine& machine = scenario.Machine();
    machine.keyboard.SetBeforeWait([this, &machine] {
      if (!pending_.empty()) {
        scenario.Keys().Add(pending_);
        pending_.clear();
      }
      machine.Present();
    });
  }

  // Keys typed while the editor waits (key script names and quoted text).
  void Keys(const std::string& script) { pending_ += " " + script; }

  state::State& State() { return scenario.State(); }
  platform::TextScreen& Screen() { return scenario.Machine().screen; }

  // Runs an editor; the name of the key that ended it, or kStillWaiting.
  std::string RunEditor(const std::function<state::ExitKey(state::State&)>& editor) {
    std::string key = kStillWaiting;
    scenario.Drive([&](state::State& state) { key = state::ExitKeyName(editor(state)); });
    return key;
  }

  tq::testing::Scenario scenario;

 private:
  std::string pending_;
};

class EditorTest : public ::testing::Test, public EditorHarness {};

}  // namespace tq::channel::testing
