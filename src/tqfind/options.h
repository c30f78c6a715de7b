// tqfind's command line: the options and the values they give, read as GNU
// tools read theirs (--help, -h and --version answer at once, "--" ends the
// options), and the 24-hour forms of --time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tqfind/errors.h"

namespace tq::tqfind {

enum class Output { kLines, kJson, kCsv };

struct FindOptions {
  std::string dataDir = ".";
  std::optional<std::string> to, from, date, day, time;
  bool arrive = false;
  bool oneStop = false;
  bool planeChange = false;
  bool interline = false;
  bool alternatives = false;
  bool late = false;
  std::vector<std::string> preferAirlines, avoidAirlines, preferCities, avoidCities;
  bool json = false;
  bool csv = false;
  bool all = false;
  bool help = false;
  bool version = false;
};

// Reads the arguments ("--opt VALUE" or "--opt=VALUE"); on a usage error
// returns nullopt with error set.
std::optional<FindOptions> ParseOptions(const std::vector<std::string>& args, FindError& error);

// True when the options before any "--" ask for JSON (so that a usage
// error is answered in JSON too).
bool AsksForJson(const std::vector<std::string>& args);

// The --time value as it is typed into the form: a 24-hour hour ("14",
// "14:00", "0:00", "0", "07") becomes the form's hour ("2P", "12A", "7A"), "2:00P" is
// "2P", anything else is typed as given for the form to check. nullopt
// with message set for minutes other than :00.
std::optional<std::string> TimeForForm(const std::string& given, std::string& message);

// The --date value as it is typed into the form, whose year has two digits:
// a four-digit year ("12-24-2026", "12/24/2026") or an ISO date
// ("2026-12-24") becomes "12-24-26"; anything else is typed as given. nullopt
// with message set for a year the two digits cannot name (before 1980 or
// after 2079).
std::optional<std::string> DateForForm(const std::string& given, std::string& message);

}  // namespace tq::tqfind
