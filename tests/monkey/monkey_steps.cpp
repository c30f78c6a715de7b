// The steps of the monkey. Most are single keys and words a hurried
// traveller types (printable characters, city beginnings, dates, day words,
// times, airline codes, Alt-letters); a few are phrases that steer: a whole
// query with F10, a command of the F5 or F6 menu, VIEW on a city with F9
// and a change or a deletion, SEARCH for a flight the database holds. The
// phrases only start a path; the keys after them are random again.
#include "monkey/monkey_steps.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "data/tables.h"

namespace tq::monkey {

namespace {

using Random = std::mt19937_64;

// Cities down to this position of the city list are reached with Down alone.
constexpr int kNearTop = 40;

// The key bars on row 25 of the query form and of the SEARCH panel.
constexpr std::string_view kFormKeyBar = "  F1-HLP F2-CIT F3-AIR";
constexpr std::string_view kSearchKeyBar = "F3-AIRLINES  F10-SEARCH";

// The keys of the vocabulary, by script name.
const char* const kSingleKeys[] = {
    "ENTER",   "ENTER",    "ENTER",    "TAB",        "TAB",   "ESC",   "ESC",  "BKSP", "SPACE",
    "UP",      "DOWN",     "DOWN",     "LEFT",       "RIGHT", "PGUP",  "PGDN", "HOME", "END",
    "INS",     "DEL",      "F1",       "F2",         "F3",    "F4",    "F5",   "F6",   "F7",
    "F8",      "F9",       "F10",      "F11",        "F12",   "SHTAB", "ALTP", "ALTP", "CTRLHOME",
    "CTRLEND", "CTRLPGUP", "CTRLPGDN", "SCROLLLOCK", "CTRL2"};

template <typename T, std::size_t N>
const T& Pick(Random& random, const T (&items)[N]) {
  return items[random() % N];
}

template <typename T>
const T& Pick(Random& random, const std::vector<T>& items) {
  return items[random() % items.size()];
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return std::string(text);
}

std::string Repeated(const char* key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) {
    script += std::string(key) + " ";
  }
  return script;
}

// Each character of word as a key (a blank by its name).
std::string Quoted(const std::string& word) {
  std::string script;
  for (char ch : word) {
    script += ch == ' ' ? std::string(" SPACE ") : " \"" + std::string(1, ch) + "\" ";
  }
  return script;
}

// A city name or its beginning: mostly a city with flights.
std::string CityWord(Random& random, const Vocabulary& words, int city = 0) {
  if (city == 0) {
    city = !words.servedCities.empty() && random() % 4 != 0
               ? Pick(random, words.servedCities)
               : static_cast<int>(random() % data::kCityCount) + 1;
  }
  std::string name = Trimmed(data::CityName(city));
  if (name.size() > 3 && random() % 2 == 0) {
    name.resize(3 + random() % (name.size() - 2));
  }
  return name;
}

// A date: mostly in the database's months (December to February), now and
// then a wrong month or day, in every form the date field takes.
std::string DateWord(Random& random) {
  const int months[] = {12, 1, 2, 12, 1, 2, 0, 3, 7, 13};
  const int month = Pick(random, months);
  const int day = static_cast<int>(random() % 33);
  const std::string year = month == 12 ? "26" : "27";
  switch (random() % 4) {
    case 0:
      return std::to_string(day);
    case 1:
      return std::to_string(month) + "/" + std::to_string(day);
    case 2:
      return std::to_string(month) + "-" + std::to_string(day) + "-" + (random() % 4 ? year : "25");
    default:
      return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(random() % 100);
  }
}

// A travel date the database covers, from the guide's today (12-22-26) on.
std::string TravelDate(Random& random) {
  switch (random() % 3) {
    case 0:
      return "12-" + std::to_string(22 + random() % 10) + "-26";
    case 1:
      return "1/" + std::to_string(1 + random() % 31) + "/27";
    default:
      return "2-" + std::to_string(1 + random() % 28) + "-27";
  }
}

std::string DayWord(Random& random) {
  const char* const days[] = {"MONDAY", "TU",  "WEDNESDAY", "TH",       "FRIDAY",
                              "SA",     "SUN", "TODAY",     "TOMORROW", "FRI"};
  return Pick(random, days);
}

std::string TimeWord(Random& random) {
  const std::string hour = std::to_string(random() % 14);
  const char* const tails[] = {"", "A", "P", ":30", ":15P", "00", "N", "M"};
  return hour + Pick(random, tails);
}

std::string AirlineWord(Random& random, const Vocabulary& words) {
  const int airline = !words.flights.empty() && random() % 3 != 0
                          ? Pick(random, words.flights).airline
                          : static_cast<int>(random() % data::kAirlineCount) + 1;
  return Trimmed(data::AirlineCode(airline));
}

// A printable character (no blank and no quote: those have names).
std::string Printable(Random& random) {
  static const std::string kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-/:.,*#!?'";
  return Quoted(std::string(1, kChars[random() % kChars.size()]));
}

// A mouse report at a random cell, as a terminal sends them: a click, a
// double click, another button, the wheel, and now and then the release
// and a drag the keyboard drops.
std::string MouseStep(Random& random) {
  const std::string cell = ":" + std::to_string(random() % 25 + 1) + ":" + std::to_string(random() % 80 + 1);
  const char* const kinds[] = {"CLICK",     "CLICK",  "CLICK", "WHEELUP",
                               "WHEELDOWN", "RCLICK", "DRAG",  "RELEASE"};
  const std::string first = Pick(random, kinds) + cell;
  return random() % 3 == 0 ? first + " " + first : first;
}

// A command of the F5 menu: letters jump to the next item of that letter
// (the menu opens on CITY PAIRS), so every item has its letters.
std::string F5Command(Random& random) {
  const char* const commands[] = {"",      "\"C\" \"C\"", "\"M\"", "\"R\"", "DOWN DOWN",   "\"V\"", "\"S\"",
                                  "\"C\"", "\"W\"",       "\"A\"", "\"E\"", "\"R\" \"R\"", "END"};
  return std::string("F5 ") + Pick(random, commands) + " ENTER";
}

std::string F6Command(Random& random) {
  const char* const commands[] = {"\"O\"", "\"A\"", "\"C\"", "\"T\"", "\"L\"", "\"R\"", "DOWN DOWN"};
  const char* const after[] = {"", "DOWN ENTER", "ESC", "PGDN DOWN ENTER", "ALTP"};
  return std::string("F6 ") + Pick(random, commands) + " ENTER " + Pick(random, after);
}

// A function key in a field, and a first key in what it opens.
std::string FunctionKey(Random& random) {
  const char* const keys[] = {"F1", "F2", "F3", "F4", "F7", "F8"};
  const char* const after[] = {"", "ESC", "DOWN ENTER", "PGDN DOWN ENTER", "RIGHT DOWN ESC", "ALTP", "ENTER"};
  return std::string(Pick(random, keys)) + " " + Pick(random, after);
}

// F2 in the TO field: the city chosen there, the list stays on the screen
// and goes on as the FROM list; in between the list may be moved, hidden or
// printed.
std::string CityChain(Random& random) {
  const char* const between[] = {"",
                                 "",
                                 "SCROLLLOCK DOWN LEFT SCROLLLOCK",
                                 "SPACE SPACE",
                                 "ALTP \"R\" ENTER",
                                 "SCROLLLOCK END SCROLLLOCK"};
  return "HOME UP F2 " + Repeated("DOWN", static_cast<int>(random() % 30)) + Pick(random, between) +
         " ENTER " + Repeated("PGDN", static_cast<int>(random() % 3)) + Pick(random, between) + " ENTER";
}

std::string MenuChoice(Random& random) {
  const char* const menu[] = {"\"F\" ENTER", "\"F\" ENTER", "\"C\" ENTER", "\"M\" ENTER",
                              "\"H\" ENTER", "\"E\" ENTER", "ENTER",       "\"R\" ENTER"};
  return Pick(random, menu);
}

// A whole query from the TO field (Home goes there from every field but TO
// itself, which Home leaves for FROM and Up comes back to), each field
// emptied first with PgUp: mostly a route
// of the database on a day it covers, now and then any two cities or a
// wrong date; F10, and a first key in the results list.
std::string Query(Random& random, const Vocabulary& words) {
  int to = 0, from = 0;
  if (!words.routes.empty() && random() % 8 != 0) {
    const Vocabulary::Route route = Pick(random, words.routes);
    to = route.to;
    from = route.from;
  }
  std::string script = "HOME UP PGUP " + Quoted(CityWord(random, words, to)) + " ENTER PGUP " +
                       Quoted(CityWord(random, words, from)) + " ENTER PGUP ";
  switch (random() % 8) {
    case 0:
      script += "BKSP ENTER " + Quoted(DayWord(random));  // the day field instead
      break;
    case 1:
      script += Quoted(DateWord(random));
      break;
    default:
      script += Quoted(TravelDate(random));
  }
  const char* const halves[] = {"A", "P"};
  const std::string time =
      random() % 4 == 0 ? TimeWord(random) : std::to_string(1 + random() % 12) + Pick(random, halves);
  // Enter on the time goes to the stops choice: Right asks for connections,
  // and Tab and Right then switch the options after it to OK.
  const char* const stops[] = {"",
                               "",
                               "",
                               "LEFT",
                               "RIGHT",
                               "RIGHT",
                               "RIGHT TAB RIGHT",
                               "RIGHT TAB RIGHT TAB RIGHT",
                               "RIGHT TAB RIGHT TAB RIGHT TAB RIGHT TAB RIGHT"};
  script += " ENTER PGUP " + Quoted(time) + " ENTER " + Pick(random, stops) + " F10 ";
  const char* const inList[] = {"",     "DOWN ENTER", "DOWN DOWN ENTER", "PGDN ENTER",
                                "ALTP", "ESC",        "ENTER",           "DOWN DOWN DOWN ENTER"};
  return script + Pick(random, inList);
}

// A change in the record editor, ended by F10 (or left with Esc).
std::string RecordChange(Random& random, const Vocabulary& words) {
  switch (random() % 10) {
    case 0:
    case 1:
    case 9:
      return "TAB PGUP " + Quoted("00:00A") + " F10";  // a deletion
    case 2:
    case 8: {
      const char* const meals[] = {"\"B\"", "\"L\"", "\"D\"", "\"S\"", "SPACE"};
      return std::string("END ") + Pick(random, meals) + " F10";
    }
    case 3: {
      const char* const frequencies[] = {"1357", "X6", "67", "X7", "12345", "7"};
      return "PGUP " + Quoted(Pick(random, frequencies)) + " ENTER F10";
    }
    case 4:
      return "TAB TAB TAB PGUP " + Quoted(AirlineWord(random, words)) + " ENTER F10";
    case 5:
      return "TAB TAB TAB TAB PGUP " + Quoted(std::to_string(random() % 9100)) + " ENTER F10";
    case 6:
      return "ESC";
    default:
      return "F10";
  }
}

// VIEW on a city of the city list (by its position), then a flight of it:
// copied to the selected flights, printed, or edited with F9.
std::string View(Random& random, const Vocabulary& words) {
  // A served city near the top of the list by its position; further down
  // a page or more, to wherever that lands.
  const int city = words.servedCities.empty() ? 1 : Pick(random, words.servedCities);
  std::string script = "F5 \"V\" ENTER ";
  script += city <= kNearTop ? Repeated("DOWN", city - 1)
                             : Repeated("PGDN", 1 + static_cast<int>(random() % 9)) +
                                   Repeated("DOWN", static_cast<int>(random() % 19));
  // Paged lists (275 flights a page) turn their pages with Ctrl-PgDn and
  // Ctrl-End, or PgDn at the foot of a page.
  const char* const pages[] = {"",   "", "", "PGDN PGDN", "CTRLPGDN", "CTRLEND", "CTRLPGDN CTRLPGDN PGDN",
                               "END"};
  script +=
      "ENTER " + std::string(Pick(random, pages)) + " " + Repeated("DOWN", static_cast<int>(random() % 4));
  switch (random() % 8) {
    case 0:
      return script + "ENTER";
    case 1:
      return script + "ALTP";
    default:
      return script + "F9 " + RecordChange(random, words);
  }
}

// SEARCH for a flight of the database, from its city or from no city.
std::string FlightSearch(Random& random, const Vocabulary& words) {
  std::string script = "F5 \"C\" ENTER F5 \"S\" ENTER ";  // a clear panel first
  if (words.flights.empty()) {
    return script;
  }
  const Vocabulary::Flight flight = Pick(random, words.flights);
  if (random() % 2 == 0) {
    script += "PGUP " + Quoted(CityWord(random, words, flight.city));
  }
  script += " ENTER PGUP " + Quoted(Trimmed(data::AirlineCode(flight.airline))) + " ENTER PGUP " +
            Quoted(std::to_string(flight.number)) + " F10 ";
  const char* const inList[] = {"ENTER", "ENTER", "ESC", "ALTP", "DOWN ENTER"};
  return script + Pick(random, inList);
}

}  // namespace

Vocabulary VocabularyOf(const tools::Source& source) {
  Vocabulary words;
  std::set<int> served;
  for (const tools::SourceFlight& flight : source.flights) {
    for (int city : {flight.to, flight.from}) {
      if (!data::IsAllCity(city)) {
        served.insert(city);
      }
    }
    words.routes.push_back({flight.to, flight.from});
    words.flights.push_back({flight.airline, flight.number, flight.to});
  }
  words.servedCities.assign(served.begin(), served.end());
  return words;
}

std::string NextStep(Random& random, const Vocabulary& words, const Place& place) {
  // The print menu has no Escape and prints on Enter: random keys would
  // spend a third of a run in it. Now and then its RETURN, or its title.
  if (place.topWindow == "print") {
    switch (random() % 6) {
      case 0:
      case 1:
        return "\"R\" ENTER";
      case 2:  // the title field opens the function-key windows too
        return "\"T\" ENTER " + FunctionKey(random);
      default:
        break;
    }
  }
  if (place.topWindow.empty()) {
    // A phrase typed where the form is not lands in other fields: the
    // phrases that start in the form come mostly when it waits.
    if (place.bottomRow.starts_with(kFormKeyBar)) {
      switch (random() % 12) {
        case 0:
        case 1:
          return Query(random, words);
        case 2:
          return View(random, words);
        case 3:
          return FlightSearch(random, words);
        case 4:
          return F5Command(random);
        case 5:
          return F6Command(random);
        case 6:
          return FunctionKey(random);
        case 7:
          return View(random, words);
        case 8:
          return CityChain(random);
        default:
          break;
      }
    }
    // The SEARCH panel answers every Enter on a city it does not know with
    // an error and the city field again; only Escape leaves it.
    if (place.bottomRow.find(kSearchKeyBar) != std::string::npos && random() % 6 == 0) {
      return "ESC";
    }
  }
  const int roll = static_cast<int>(random() % 100);
  if (roll < 33) {
    return Pick(random, kSingleKeys);
  }
  if (roll < 38) {
    return MouseStep(random);
  }
  if (roll < 48) {
    return Printable(random);
  }
  if (roll < 55) {
    return std::string(random() % 2 ? "PGUP " : "") + Quoted(CityWord(random, words)) + " ENTER";
  }
  if (roll < 58) {
    return Quoted(DateWord(random));
  }
  if (roll < 60) {
    return Quoted(DayWord(random));
  }
  if (roll < 63) {
    return Quoted(TimeWord(random));
  }
  if (roll < 65) {
    return Quoted(AirlineWord(random, words)) + " ENTER";
  }
  if (roll < 67) {
    return std::string("ALT") + static_cast<char>('A' + random() % 26);
  }
  if (roll < 74) {
    return F5Command(random);
  }
  if (roll < 76) {
    return F6Command(random);
  }
  if (roll < 80) {
    return MenuChoice(random);
  }
  if (roll < 84) {
    return View(random, words);
  }
  if (roll < 87) {
    return FlightSearch(random, words);
  }
  return Query(random, words);
}

std::deque<std::string> Tokens(std::string_view script) {
  std::deque<std::string> tokens;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == ' ' || script[i] == '\n' || script[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    if (script[i] == '"') {
      end = script.find('"', i + 1);
      end = end == std::string_view::npos ? script.size() : end + 1;
    } else {
      while (end < script.size() && script[end] != ' ' && script[end] != '\n' && script[end] != '\t') {
        ++end;
      }
    }
    tokens.emplace_back(script.substr(i, end - i));
    i = end;
  }
  return tokens;
}

}  // namespace tq::monkey
