// The monkey in the default run: a few seeds of a few thousand keys each,
// which between them must reach every screen the guide has. TQ_MONKEY_KEYS=n
// (and TQ_MONKEY_SEED=s) makes the long run, on the full-size sample with
// TQ_MONKEY_FULL=1, on a monochrome display with TQ_MONKEY_MONO=1, with the
// data on drive B: with TQ_MONKEY_DRIVE_B=1, on another day than 12-22-2026
// with TQ_MONKEY_TODAY=MM-DD-YYYY; a key script printed by a failing run
// replays with TQ_MONKEY_REPLAY=file.
#include "monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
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

// What the short runs must reach between them (labels of MonkeyReport).
const char* const kPlaces[] = {
    // the F-key windows and menus, F1 help among them
    "F1 help", "F2", "F3", "F4", "F5", "F6", "F7", "F10",
    // the F5 commands, and the windows of those that have one
    "F5 RETURN", "F5 CLEAR V/S/M WINDOW", "F5 WINDOW CLEAR FLIGHTS", "F5 ALL WINDOWS CLEAR", "F5 ERASE",
    "F5 CITY PAIRS", "F5 MILEAGE", "F5 ROUTES", "F5 VIEW", "F5 SEARCH", "city pairs list", "routes list",
    "view list", "flights by number window", "flights by number list",
    // the F6 reference windows
    "F6 OFFICIAL AIRLINE CODES", "F6 AIRPORT CODES", "F6 CITIES BY AIRLINE", "F6 TYPE EQUIPMENT",
    "F6 LIST AIRLINE",
    // a search with its list, printing, record maintenance, an orderly end
    "results list", "print menu", "flight editor", "record written", "record deleted", "menu Exit",
    "guide ended: Exit"};

TEST(Monkey, ShortRunsStayCleanAndReachTheWholeGuide) {
  long searches = 0;
  long printed = 0;
  std::map<std::string, int> reached;
  // The third on a monochrome display, the fourth with the data on drive B:.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    MonkeyOptions options;
    options.seed = seed;
    options.keys = 5000;
    options.monochrome = seed == 3;
    options.driveB = seed == 4;
    const MonkeyReport report = RunMonkey(options);
    EXPECT_TRUE(report.faults.empty()) << Describe(options, report);
    EXPECT_GE(report.keysTyped, options.keys) << Describe(options, report);
    searches += report.searches;
    printed += report.printedBytes;
    for (const auto& [label, times] : report.reached) {
      reached[label] += times;
    }
  }
  EXPECT_GT(searches, 0) << "the short runs never finished a search";
  EXPECT_GT(printed, 0) << "the short runs never printed";
  for (const char* place : kPlaces) {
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
  EXPECT_EQ(replayed.reached, first.reached);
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
  options.fullDatabase = EnvNumber("TQ_MONKEY_FULL").value_or(0) != 0;
  options.monochrome = EnvNumber("TQ_MONKEY_MONO").value_or(0) != 0;
  options.driveB = EnvNumber("TQ_MONKEY_DRIVE_B").value_or(0) != 0;
  if (const char* today = std::getenv("TQ_MONKEY_TODAY")) {  // MM-DD-YYYY
    ASSERT_EQ(std::sscanf(today, "%d-%d-%d", &options.today.month, &options.today.day, &options.today.year),
              3)
        << "TQ_MONKEY_TODAY is MM-DD-YYYY";
  }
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
