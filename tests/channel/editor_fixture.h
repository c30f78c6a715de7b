// A scenario for the field editors: the keys of a test are typed once the
// editor waits for them, as a person types into a field already shown, so
// that nothing a test types counts as typed ahead of the field.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "channel/editors.h"
#include "state/exit_key.h"
#include "state/state.h"
#include "support/guide_bench.h"
#include "support/recording_rooms.h"

namespace tq::channel::testing {

using channel::FieldScreenOf;

// What Run answers when the keys ran out before the editor returned.
inline constexpr const char* kStillWaiting = "(still waiting)";

// Rooms: what opens the higher rooms' windows; a channel test has the
// recording stand-in, a higher room's test the guide's own rooms.
template <typename Rooms = tq::testing::RecordingRooms>
class EditorHarnessWith {
 public:
  EditorHarnessWith() {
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

  // Runs an editor on the state and the rooms; the name of the key that
  // ended it, or kStillWaiting.
  std::string RunEditor(const std::function<state::ExitKey(state::State&, state::Rooms&)>& editor) {
    std::string key = kStillWaiting;
    scenario.Drive(
        [&](state::State& state, state::Rooms& rooms) { key = state::ExitKeyName(editor(state, rooms)); });
    return key;
  }

  tq::testing::GuideBench<Rooms> scenario;

 private:
  std::string pending_;
};

using EditorHarness = EditorHarnessWith<>;
class EditorTest : public ::testing::Test, public EditorHarness {};

// The same with the guide's rooms (Rooms = app::GuideRooms), for the tests of
// the rooms the editors open.
template <typename Rooms>
class EditorTestWith : public ::testing::Test, public EditorHarnessWith<Rooms> {};

}  // namespace tq::channel::testing
