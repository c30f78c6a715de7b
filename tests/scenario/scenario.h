// Scenario harness: the whole guide on the virtual screen (a guide bench
// with the guide's own rooms), run from start-up by a key script. A scenario
// ends when the guide ends or when the script has run out while the guide
// waits for a key.
#pragma once

#include <optional>

#include "app/main_loop.h"
#include "app/rooms.h"
#include "support/guide_bench.h"

namespace tq::testing {

class Scenario : public GuideBench<app::GuideRooms> {
 public:
  using GuideBench::GuideBench;

  // Runs the guide from start-up. Returns the guide's result, or nullopt
  // when it was still waiting for keys when the script ran out.
  std::optional<app::RunResult> Run() {
    try {
      return app::RunGuide(State(), Rooms());
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }
};

}  // namespace tq::testing
