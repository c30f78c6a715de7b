// The whole-guide monkey: seeded random keys through the guide on the
// virtual screen, with checks between keys (no stray writes, no hang, the
// main menu alone on the window stack whenever it is back, no refused
// record write) and a database check at the end. A run is replayable from
// its seed, or from the key script it prints.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dates/dates.h"

namespace tq::monkey {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long keys = 2000;  // keys to type before the run ends
  // A key script to type instead of random keys (names as key scripts
  // write them, plus IDLE for a look that finds no key).
  std::optional<std::string> replay;
  // Operations (screen shows, looks finding no key) allowed between two
  // keys read; more is a hang.
  long hangBudget = 200000;
  // Real seconds without a key read after which a run is taken for hung in
  // a loop that neither shows the screen nor reads a key: it prints its
  // keys and aborts.
  int hangSeconds = 60;
  // The full-size sample (cities with several pages of flights) instead of
  // the small one, a monochrome display (MONO.INF "1"), the data on drive B:.
  bool fullDatabase = false;
  bool monochrome = false;
  bool driveB = false;
  // The guide's today (the database covers December 2026 to February 2027).
  dates::Date today{.month = 12, .day = 22, .year = 2026};
};

struct MonkeyReport {
  std::vector<std::string> faults;  // empty: the run was clean
  std::string script;               // every key typed, as a replayable script
  std::string screen;               // the screen as the last key found it
  long keysTyped = 0;
  int sessions = 0;                    // times the guide was started
  int searches = 0;                    // searches that finished with results kept
  long printedBytes = 0;               // bytes in the printer file at the end
  std::map<std::string, int> windows;  // window name -> times opened
  // What the run reached -> times: F-key windows ("F2"), menu choices ("F5
  // VIEW", "F6 TYPE EQUIPMENT", "menu Exit", "print LINE"), screens seen
  // ("results list", "F1 help"), record writes ("record written").
  std::map<std::string, int> reached;
};

// Builds a small sample database in a scratch folder, runs the guide on it
// session after session until the keys are typed, checks the database.
MonkeyReport RunMonkey(const MonkeyOptions& options);

// The report as text for a failure message: the faults, the seed, the key
// script that reproduces them and what the run reached.
std::string Describe(const MonkeyOptions& options, const MonkeyReport& report);

}  // namespace tq::monkey
