// Option parsing: flags, options with one value each, and the four
// preference lists of at most three values.
#include "tqfind/options.h"

#include <algorithm>
#include <array>
#include <cctype>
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
constexpr std::array<Flag, 12> kFlags = {{{"--arrive", &FindOptions::arrive},
                                          {"--one-stop", &FindOptions::oneStop},
                                          {"--plane-change", &FindOptions::planeChange},
                                          {"--interline", &FindOptions::interline},
                                          {"--alternatives", &FindOptions::alternatives},
                                          {"--late", &FindOptions::late},
                                          {"--all", &FindOptions::all},
                                          {"--json", &FindOptions::json},
                                          {"--csv", &FindOptions::csv},
                                          {"--help", &FindOptions::help},
                                          {"-h", &FindOptions::help},
                                          {"--version", &FindOptions::version}}};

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

FindError Usage(std::string option, std::optional<std::string> value, std::string message) {
  FindError e;
  e.option = std::move(option);
  e.value = std::move(value);
  e.message = std::move(message);
  e.given = true;
  e.usage = true;
  return e;
}

// Stores one option's value; false with error set when it is refused.
bool Store(FindOptions& o, std::string_view name, const std::string& value, FindError& error) {
  if (name == "--data") {
    o.dataDir = value;
    return true;
  }
  for (const Single& s : kSingles) {
    if (name == s.name) {
      if ((o.*s.member).has_value()) {
        error = Usage(std::string(name), value, "given twice");
        return false;
      }
      o.*s.member = value;
      return true;
    }
  }
  for (const List& l : kLists) {
    if (name == l.name) {
      if ((o.*l.member).size() == kMaxPreferences) {
        error = Usage(std::string(name), value, "given more than three times");
        return false;
      }
      (o.*l.member).push_back(value);
      return true;
    }
  }
  error = Usage(std::string(name), std::nullopt, "unknown option");
  return false;
}

bool TakesValue(std::string_view name) {
  return name == "--data" ||
         std::any_of(kSingles.begin(), kSingles.end(), [&](const Single& s) { return s.name == name; }) ||
         std::any_of(kLists.begin(), kLists.end(), [&](const List& l) { return l.name == name; });
}

const Flag* FlagNamed(std::string_view name) {
  const auto* f =
      std::find_if(kFlags.begin(), kFlags.end(), [&](const Flag& flag) { return flag.name == name; });
  return f == kFlags.end() ? nullptr : f;
}

bool AllDigits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string TwelveHour(int hour) {
  if (hour == 0) {
    return "12A";
  }
  if (hour < 12) {
    return std::to_string(hour) + "A";
  }
  return std::to_string(hour == 12 ? 12 : hour - 12) + "P";
}

// The parts of a date between '-' or '/' separators.
std::vector<std::string> DateParts(const std::string& given) {
  std::vector<std::string> parts(1);
  for (const char c : given) {
    if (c == '-' || c == '/') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

std::optional<FindOptions> ParseOptions(const std::vector<std::string>& args, FindError& error) {
  FindOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // tqfind takes no operands: whatever follows is one too many.
      if (i + 1 < args.size()) {
        error = Usage("", args[i + 1], "unexpected argument");
        return std::nullopt;
      }
      break;
    }
    const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, eq);
    if (const Flag* flag = FlagNamed(name)) {
      if (eq != std::string::npos) {
        error = Usage(name, arg.substr(eq + 1), "takes no value");
        return std::nullopt;
      }
      o.*flag->member = true;
      if (o.help || o.version) {
        return o;  // answered at once, as GNU tools do
      }
      continue;
    }
    if (!TakesValue(name)) {
      error = arg.rfind('-', 0) == 0 ? Usage(arg, std::nullopt, "unknown option")
                                     : Usage("", arg, "unexpected argument");
      return std::nullopt;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0) {
      value = args[++i];
    } else {
      error =
          Usage(name, std::nullopt, "wants a value (a value starting with - is given as " + name + "=VALUE)");
      return std::nullopt;
    }
    if (!Store(o, name, value, error)) {
      return std::nullopt;
    }
  }
  if (o.json && o.csv) {
    error = Usage("--csv", std::nullopt, "cannot be given with --json");
    return std::nullopt;
  }
  return o;
}

bool AsksForJson(const std::vector<std::string>& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin(), end, "--json") != end;
}

std::optional<std::string> TimeForForm(const std::string& given, std::string& message) {
  const std::size_t colon = given.find(':');
  if (colon == std::string::npos) {
    if (AllDigits(given) && given.size() <= 2) {
      const int hour = std::stoi(given);
      // 1 to 12 keep the form's own reading (7 is 7P, 9 is 9A); a leading
      // zero is 24-hour writing (07 is 7A).
      if (hour == 0 || (hour >= 13 && hour <= 23) || (given.size() == 2 && given[0] == '0')) {
        return TwelveHour(hour);
      }
    }
    return given;
  }
  const std::string hours = given.substr(0, colon);
  const std::string minutes = given.substr(colon + 1, 2);
  std::string letter = given.substr(std::min(given.size(), colon + 3));
  if (!AllDigits(hours) || hours.size() > 2 || minutes.size() != 2 || !AllDigits(minutes) ||
      letter.size() > 1) {
    return given;
  }
  if (minutes != "00") {
    message = "the guide searches by the hour (" + hours + ":00, not " + given + ")";
    return std::nullopt;
  }
  const int hour = std::stoi(hours);
  if (letter.empty()) {
    return hour <= 23 ? TwelveHour(hour) : given;
  }
  letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  return (letter == "A" || letter == "P") && hour >= 1 && hour <= 12 ? std::to_string(hour) + letter : given;
}

std::optional<std::string> DateForForm(const std::string& given, std::string& message) {
  const std::vector<std::string> parts = DateParts(given);
  if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), AllDigits)) {
    return given;
  }
  const bool iso = parts[0].size() == 4;
  const std::string& year = iso ? parts[0] : parts[2];
  if (year.size() != 4 || (iso ? parts[2] : parts[0]).size() > 2 || parts[1].size() > 2) {
    return given;
  }
  const int y = std::stoi(year);
  if (y < 1980 || y > 2079) {
    message = "the guide's years run from 1980 to 2079";
    return std::nullopt;
  }
  const std::string& month = iso ? parts[1] : parts[0];
  const std::string& day = iso ? parts[2] : parts[1];
  return month + "-" + day + "-" + year.substr(2);
}

}  // namespace tq::tqfind
