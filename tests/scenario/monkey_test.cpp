// The whole guide under random keys: a sample database, a seeded stream of
// keys (letters, city beginnings, dates and times, arrows, F1 to F12,
// Escape, Enter, Tab, Backspace, PgUp/PgDn, Insert, Scroll Lock, Alt-P), run
// in-process on the virtual screen. The guide must take every key and stop
// by itself (the keys ran out or Exit was chosen; a hang is caught by the
// test's time limit), and when it stops at the main menu, that menu must
// be the only window open. A
// failing seed prints the keys that repeat it.
//   TQ_MONKEY_SEEDS (default 12) seeds of TQ_MONKEY_KEYS (default 150) keys;
//   the long run: TQ_MONKEY_SEEDS=5000 TQ_MONKEY_KEYS=200 build/bin/scenario_tests --gtest_filter='Monkey*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scenario.h"
#include "tools/database.h"
#include "tools/sample.h"

namespace tq {
namespace {

using testing::Scenario;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

const tools::DatabaseFiles& SampleDatabase() {
  static const tools::DatabaseFiles files =
      *tools::BuildDatabase(tools::GenerateSample({7, tools::SampleScale::kSmall}), {12, 2, 26}).files;
  return files;
}

// One random key in key-script form.
std::string RandomKey(std::mt19937& random) {
  static const std::vector<std::string> kKeys = {
      "ENTER",     "ENTER",      "TAB",          "TAB",      "ESC",        "ESC",    "BKSP",    "SPACE",
      "UP",        "DOWN",       "DOWN",         "LEFT",     "RIGHT",      "HOME",   "END",     "PGUP",
      "PGDN",      "INS",        "DEL",          "SHTAB",    "F1",         "F2",     "F3",      "F4",
      "F5",        "F6",         "F7",           "F8",       "F9",         "F10",    "F11",     "F12",
      "ALTP",      "SCROLLLOCK", "CTRLPGUP",     "CTRLPGDN", "\"F\"",      "\"E\"",  "\"DEN\"", "\"CHIC\"",
      "\"NEW Y\"", "\"BOS\"",    "\"12-25-26\"", "\"25\"",   "\"FRIDAY\"", "\"9A\"", "\"12N\"", "\"UAL\"",
      "\"x\"",     "\"7\"",
  };
  return kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random)];
}

// Runs one seed. The keys are typed one at a time, each when the guide
// waits for it, as a person types (keys typed ahead of a field are dropped
// on purpose). Returns what went wrong ("" when nothing).
std::string RunSeed(unsigned seed, int keyCount, std::string& script) {
  std::mt19937 random(seed);
  Scenario s;
  for (const auto& [name, bytes] : SampleDatabase()) {
    s.Dir().Write(name, bytes);
  }
  // The first keys go to the form, so that most keys reach the screens.
  std::vector<std::string> keys = {"\"F\"", "ENTER"};
  while (static_cast<int>(keys.size()) < keyCount) {
    keys.push_back(RandomKey(random));
  }
  for (const std::string& key : keys) {
    script += key + " ";
  }
  std::size_t next = 0;
  platform::Machine& machine = s.Machine();
  machine.keyboard.SetBeforeWait([&] {
    if (next < keys.size()) {
      s.Keys().Add(keys[next++]);
    }
    machine.Present();
  });
  const std::optional<app::RunResult> result = s.Run();
  if (result) {
    return "";  // Exit was chosen: an orderly end
  }
  // Waiting for a key. At the main menu, no other window may be left open.
  const auto& commands = s.Commands();
  const bool atMainMenu =
      !commands.empty() && commands.back() == "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/";
  if (atMainMenu) {
    const std::vector<std::string> open = s.Manager().OpenWindows();
    if (open.size() != 1) {
      std::string names;
      for (const std::string& name : open) {
        names += " " + name;
      }
      return "at the main menu the open windows are:" + names + "\n" + s.Dump();
    }
  }
  return "";
}

TEST(Monkey, RandomKeysThroughTheWholeGuide) {
  const int seeds = FromEnvironment("TQ_MONKEY_SEEDS", 12);
  const int keys = FromEnvironment("TQ_MONKEY_KEYS", 150);
  for (int seed = 1; seed <= seeds; ++seed) {
    std::string script;
    const std::string fault = RunSeed(static_cast<unsigned>(seed), keys, script);
    EXPECT_EQ(fault, "") << "seed " << seed << " repeats with the keys:\n" << script;
  }
}

}  // namespace
}  // namespace tq
