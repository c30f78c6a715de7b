// The monkey in the default run: a few seeds of a few thousand keys each.
// TQ_MONKEY_KEYS=n (and TQ_MONKEY_SEED=s) makes the long run; a key script
// printed by a failing run replays with TQ_MONKEY_REPLAY=file.
#include "monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace tq::monkey {
namespace {

std::optional<long> EnvNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  return std::strtol(text, nullptr, 10);
}

TEST(Monkey, ShortRunsStayClean) {
  long total = 0;
  long printed = 0;
  std::set<std::string> reached;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    MonkeyOptions options;
    options.seed = seed;
    options.keys = 3000;
    const MonkeyReport report = RunMonkey(options);
    EXPECT_TRUE(report.faults.empty()) << Describe(options, report);
    EXPECT_GE(report.keysTyped, options.keys) << Describe(options, report);
    total += report.searches;
    printed += report.printedBytes;
    reached.insert(report.reached.begin(), report.reached.end());
  }
  EXPECT_GT(total, 0) << "the short runs never reached a search";
  EXPECT_GT(printed, 0) << "the short runs never printed";
  for (const char* place : {"F2", "F3", "F4", "F5", "F6", "F7", "F10", "print menu"}) {
    EXPECT_TRUE(reached.count(place)) << "the short runs never reached " << place;
  }
}

// The same seed types the same keys and ends the same way; its script
// typed back gives the same run.
TEST(Monkey, ARunReplaysFromItsSeedAndFromItsScript) {
  MonkeyOptions options;
  options.seed = 7;
  options.keys = 800;
  const MonkeyReport first = RunMonkey(options);
  const MonkeyReport again = RunMonkey(options);
  EXPECT_EQ(first.script, again.script);
  MonkeyOptions replay;
  replay.replay = first.script;
  const MonkeyReport replayed = RunMonkey(replay);
  EXPECT_EQ(replayed.script, first.script);
  EXPECT_EQ(replayed.searches, first.searches);
  EXPECT_EQ(replayed.windows, first.windows);
}

TEST(Monkey, LongRunFromTheEnvironment) {
  const std::optional<long> keys = EnvNumber("TQ_MONKEY_KEYS");
  const char* replayFile = std::getenv("TQ_MONKEY_REPLAY");
  if (!keys && replayFile == nullptr) {
    GTEST_SKIP() << "set TQ_MONKEY_KEYS (and TQ_MONKEY_SEED) or TQ_MONKEY_REPLAY";
  }
  MonkeyOptions options;
  options.seed = static_cast<std::uint64_t>(EnvNumber("TQ_MONKEY_SEED").value_or(1));
  options.keys = keys.value_or(0);
  if (replayFile != nullptr) {
    std::ifstream in(replayFile);
    std::ostringstream script;
    script << in.rdbuf();
    options.replay = script.str();
  }
  const MonkeyReport report = RunMonkey(options);
  std::cout << Describe(options, report) << "the screen at the end:\n" << report.screen << "\n";
  EXPECT_TRUE(report.faults.empty()) << Describe(options, report);
}

}  // namespace
}  // namespace tq::monkey
