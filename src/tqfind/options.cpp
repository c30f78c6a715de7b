// Option parsing: flags, options with one value each, and the four
// preference lists of at most three values.
#include "tqfind/options.h"

#include <array>
#include <string_view>

namespace tq::tqfind {
namespace {

// Parses tqfind's command line into a FindOptions with tables that tie option names to members.
// ParseOptions sets switches itself, asks TakesValue whether another name expects a value, finds
// that value in the same word or the next, and leaves the assignment to Store. TakesValue and
// Store search the same tables, so a new row reaches both; only --data is named in each of them
// separately. Values are kept as plain text and not interpreted here.
constexpr std::size_t kMaxPreferences = 3;

struct Flag {
  std::string_view name;
  // A pointer to member, not to one object's bool, so the constant table serves whichever
  // FindOptions is being filled.
  bool FindOptions::*member;
};
constexpr std::array<Flag, 8> kFlags = {{{"--arrive", &FindOptions::arrive},
                                         {"--one-stop", &FindOptions::oneStop},
                                         {"--plane-change", &FindOptions::planeChange},
                                         {"--interline", &FindOptions::interline},
                                         {"--alternatives", &FindOptions::alternatives},
                                         {"--late", &FindOptions::late},
                                         {"--json", &FindOptions::json},
                                         {"--help", &FindOptions::help}}};

struct Single {
  std::string_view name;
  // The member stays empty until its option is seen, which is how Store notices a repetition.
  std::optional<std::string> FindOptions::*member;
};
constexpr std::array<Single, 5> kSingles = {{{"--to", &FindOptions::to},
                                             {"--from", &FindOptions::from},
                                             {"--date", &FindOptions::date},
                                             {"--day", &FindOptions::day},
                                             {"--time", &FindOptions::time}}};

struct List {
  std::string_view name;
  std::vector<std::string> FindOptions::*member;
};
constexpr std::array<List, 4> kLists = {{{"--prefer-airline", &FindOptions::preferAirlines},
                                         {"--avoid-airline", &FindOptions::avoidAirlines},
                                         {"--prefer-city", &FindOptions::preferCities},
                                         {"--avoid-city", &FindOptions::avoidCities}}};

// Stores one option's value; false with error set when it is refused.
bool Store(FindOptions& o, std::string_view name, const std::string& value, std::string& error) {
  // dataDir has a default and is no optional, so a repeated --data is not refused and the last one
  // counts.
  if (name == "--data") {
    o.dataDir = value;
    return true;
  }
  for (const Single& s : kSingles) {
    if (name != s.name) {
      continue;
    }
    if ((o.*s.member).has_value()) {
      error = std::string(name) + " given twice";
      return false;
    }
    o.*s.member = value;
    return true;
  }
  for (const List& l : kLists) {
    if (name != l.name) {
      continue;
    }
    // Tested before adding, so three values are accepted and the fourth is refused.
    if ((o.*l.member).size() == kMaxPreferences) {
      error = std::string(name) + " given more than three times";
      return false;
    }
    (o.*l.member).push_back(value);
    return true;
  }
  error = "unknown option " + std::string(name);
  return false;
}

bool TakesValue(std::string_view name) {
  if (name == "--data") {
    return true;
  }
  for (const Single& s : kSingles) {
    if (name == s.name) {
      return true;
    }
  }
  for (const List& l : kLists) {
    if (name == l.name) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Stops at the first fault. The options are built in a local object, so a failed parse hands back
// nothing half filled.
std::optional<FindOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  FindOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The first equals sign splits the word, and later ones stay in the value: "--date=-25" has eq
    // at 6 and the name "--date". Without one, eq is npos and the name is the whole word.
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    bool isFlag = false;
    for (const Flag& f : kFlags) {
      if (name == f.name) {
        if (eq != std::string::npos) {
          error = name + " takes no value";
          return std::nullopt;
        }
        o.*f.member = true;
        isFlag = true;
      }
    }
    if (isFlag) {
      continue;
    }
    if (!TakesValue(name)) {
      // The leading dash affects only the wording; no positional arguments are accepted, so both
      // cases fail.
      error = arg.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ";
      error += arg;
      return std::nullopt;
    }
    std::string value;
    // An attached value is taken as it stands, even when empty or starting with a dash. A separate
    // one must not start with a dash, so "--to --json" is an error and not a city named "--json".
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0) {
      value = args[++i];
    } else {
      error = name + " wants a value (a value starting with - is given as ";
      error += name + "=VALUE)";
      return std::nullopt;
    }
    if (!Store(o, name, value, error)) {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tq::tqfind
