// The monkey: the guide runs as tqmain runs it, but its keyboard is a seeded
// generator of the keys a hurried traveller presses (single keys, city
// prefixes, dates, times, a whole query now and then). Between two keys the
// harness checks the screen and the window stack; the run stops at the first
// fault and keeps the keys typed so far as a replayable script.
#include "monkey/monkey.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/main_loop.h"
#include "app/rooms.h"
#include "data/tables.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "scenario/scenario.h"
#include "state/rooms.h"
#include "state/state.h"
#include "tools/check.h"
#include "tools/database.h"
#include "tools/sample.h"

namespace tq::monkey {

namespace {

using platform::Key;

// Ends the guide's run from inside a key read: the keys are typed, or a
// fault was found. Derived from the script's end so that the guide unwinds
// exactly as it does when a scenario's keys run out.
struct Stop : platform::ScriptEnded {};

// The script of a crash, for the signal handler; the run in progress.
const std::string* crashScript = nullptr;

extern "C" void OnCrash(int signal) {
  static const char kHead[] = "\nmonkey: the guide crashed; keys typed:\n";
  ssize_t ignored = write(STDERR_FILENO, kHead, sizeof kHead - 1);
  if (crashScript != nullptr) {
    ignored = write(STDERR_FILENO, crashScript->data(), crashScript->size());
  }
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The keys of the vocabulary, by script name.
const char* const kSingleKeys[] = {
    "ENTER",   "ENTER",    "ENTER",    "TAB",        "TAB",   "ESC",   "ESC",  "BKSP", "SPACE",
    "UP",      "DOWN",     "DOWN",     "LEFT",       "RIGHT", "PGUP",  "PGDN", "HOME", "END",
    "INS",     "DEL",      "F1",       "F2",         "F3",    "F4",    "F5",   "F6",   "F7",
    "F8",      "F9",       "F10",      "F11",        "F12",   "SHTAB", "ALTP", "ALTP", "CTRLHOME",
    "CTRLEND", "CTRLPGUP", "CTRLPGDN", "SCROLLLOCK", "CTRL2"};

std::string CityWord(std::mt19937_64& random) {
  std::string name(data::CityName(static_cast<int>(random() % data::kCityCount) + 1));
  while (!name.empty() && name.back() == ' ') {
    name.pop_back();
  }
  if (name.size() > 3 && random() % 2 == 0) {
    name.resize(3 + random() % (name.size() - 2));
  }
  return name;
}

std::string DateWord(std::mt19937_64& random) {
  const int month = static_cast<int>(random() % 13);  // 0: a wrong month now and then
  const int day = static_cast<int>(random() % 33);
  switch (random() % 4) {
    case 0:
      return std::to_string(day);
    case 1:
      return std::to_string(month) + "/" + std::to_string(day);
    case 2:
      return std::to_string(month) + "-" + std::to_string(day) + "-" + (random() % 2 ? "26" : "27");
    default:
      return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(random() % 100);
  }
}

std::string TimeWord(std::mt19937_64& random) {
  const std::string hour = std::to_string(random() % 14);
  const char* const tails[] = {"", "A", "P", ":30", ":15P", "00", "N", "M"};
  return hour + tails[random() % 8];
}

std::string Quoted(const std::string& word) {
  std::string script;
  for (char ch : word) {
    script += ch == ' ' ? std::string(" SPACE ") : " \"" + std::string(1, ch) + "\" ";
  }
  return script;
}

// A printable character (no blank and no quote: those have names).
std::string Printable(std::mt19937_64& random) {
  static const std::string kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-/:.,*#!?'";
  return Quoted(std::string(1, kChars[random() % kChars.size()]));
}

// One step of the monkey: a key, a word, or a whole query with F10.
std::string NextStep(std::mt19937_64& random) {
  const int roll = static_cast<int>(random() % 100);
  if (roll < 45) {
    return kSingleKeys[random() % std::size(kSingleKeys)];
  }
  if (roll < 60) {
    return Printable(random);
  }
  if (roll < 70) {
    return Quoted(CityWord(random)) + " ENTER";
  }
  if (roll < 75) {
    return Quoted(DateWord(random));
  }
  if (roll < 79) {
    return Quoted(TimeWord(random));
  }
  if (roll < 83) {
    return std::string("ALT") + static_cast<char>('A' + random() % 26);
  }
  if (roll < 86) {
    // A command of the F5 menu: letters jump to items, a second letter to
    // the next item of that letter.
    const char* const commands[] = {"\"C\"", "\"M\"",       "\"R\"", "\"V\"",
                                    "\"S\"", "\"C\" \"C\"", "\"W\"", "\"A\"",
                                    "\"E\"", "\"R\" \"R\"", "\"V\"", "\"V\" ENTER ENTER DOWN DOWN F9"};
    return std::string("F5 ") + commands[random() % std::size(commands)] + " ENTER";
  }
  if (roll < 90) {
    const char* const menu[] = {"\"F\" ENTER", "\"F\" ENTER", "\"C\" ENTER",
                                "\"M\" ENTER", "\"H\" ENTER", "ENTER"};
    return menu[random() % std::size(menu)];
  }
  // A whole query: TO, FROM, date, time, then the search.
  return Quoted(CityWord(random)) + " ENTER " + Quoted(CityWord(random)) + " ENTER " +
         Quoted(DateWord(random)) + " ENTER " + Quoted(TimeWord(random)) + " ENTER F10";
}

// Splits a script into tokens: names, IDLE, and one quoted character each.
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

Key KeyOf(const std::string& token) {
  auto keys = platform::ParseKeyScript(token);
  if (!keys || keys->size() != 1) {
    throw std::invalid_argument("monkey: bad key in script: " + token);
  }
  return keys->front();
}

// The keyboard of the monkey: tokens from the generator (or a replay), every
// one recorded. Looks find the next key as waits do, except for an IDLE,
// which a look answers with no key (the lock indicators' idle path).
class MonkeyKeys : public platform::KeyInput {
 public:
  MonkeyKeys(const MonkeyOptions& options, MonkeyReport& report)
      : options_(options), report_(report), random_(options.seed) {
    if (options.replay) {
      pending_ = Tokens(*options.replay);
    }
  }

  // Runs before every key is handed over: the checks between keys.
  void SetCheck(std::function<void()> check) { check_ = std::move(check); }
  // An operation of the guide that read no key (a screen shown).
  void Operation() {
    if (++operations_ > options_.hangBudget) {
      Fault("hang: " + std::to_string(operations_) + " operations without reading a key");
    }
  }
  [[noreturn]] void Fault(const std::string& what) {
    report_.faults.push_back(what);
    throw Stop();
  }
  bool TypesOnDemand() const override { return true; }

  std::optional<Key> Next(int timeoutMs) override {
    for (;;) {
      if (pending_.empty()) {
        Refill();
      }
      std::string token = std::move(pending_.front());
      pending_.pop_front();
      if (token == "IDLE") {
        if (timeoutMs == 0) {
          Record(token);
          Operation();
          return std::nullopt;
        }
        continue;
      }
      if (check_) {
        check_();
      }
      const Key key = KeyOf(token);
      Record(token);
      ++report_.keysTyped;
      operations_ = 0;
      return key;
    }
  }

 private:
  void Refill() {
    if (options_.replay || report_.keysTyped >= options_.keys) {
      if (check_) {
        check_();  // the checks after the last key
      }
      throw Stop();
    }
    pending_ = Tokens(NextStep(random_));
    if (random_() % 8 == 0) {
      pending_.push_front("IDLE");
    }
  }
  void Record(const std::string& token) {
    report_.script += token;
    report_.script += ++column_ % 16 == 0 ? '\n' : ' ';
  }

  const MonkeyOptions& options_;
  MonkeyReport& report_;
  std::mt19937_64 random_;
  std::deque<std::string> pending_;
  std::function<void()> check_;
  long operations_ = 0;
  long column_ = 0;
};

// Shows nothing; every show counts as an operation towards a hang.
class CountingDisplay : public platform::VirtualDisplay {
 public:
  explicit CountingDisplay(MonkeyKeys& keys) : keys_(keys) {}
  void Present(const platform::TextScreen& screen) override {
    platform::VirtualDisplay::Present(screen);
    keys_.Operation();
  }

 private:
  MonkeyKeys& keys_;
};

// The guide's rooms, noting which of them the monkey reached.
class NotingRooms : public state::Rooms {
 public:
  explicit NotingRooms(std::set<std::string>& reached) : reached_(reached) {}
  void FunctionKeyWindow(state::State& state, const std::string& key, const std::string& selectKey,
                         bool& chainFlag, std::string& result) override {
    reached_.insert(key);
    rooms_.FunctionKeyWindow(state, key, selectKey, chainFlag, result);
  }
  void MiscReferenceMenu(state::State& state, const std::string& key, const std::string& selectKey,
                         bool& chainFlag, std::string& result) override {
    reached_.insert("F6");
    rooms_.MiscReferenceMenu(state, key, selectKey, chainFlag, result);
  }
  void EquipmentListWindow(state::State& state, const std::string& key, const std::string& selectKey,
                           bool& chainFlag, std::string& result) override {
    reached_.insert("F7");
    rooms_.EquipmentListWindow(state, key, selectKey, chainFlag, result);
  }
  void PrintMenu(state::State& state, int mode, const std::vector<search::ListItem>& lines, int current,
                 std::string_view title, int cityIndex) override {
    reached_.insert("print menu");
    rooms_.PrintMenu(state, mode, lines, current, title, cityIndex);
  }
  void FlightEditor(state::State& state, const std::string& flightLine, int recordPos, bool paged, int page,
                    std::vector<std::string>& pageRecords, int city) override {
    reached_.insert("flight editor");
    rooms_.FlightEditor(state, flightLine, recordPos, paged, page, pageRecords, city);
  }

 private:
  app::GuideRooms rooms_;
  std::set<std::string>& reached_;
};

// Texts on the screen that show an F5 command's window.
struct Marker {
  const char* label;
  const char* text;
};
const Marker kMarkers[] = {
    {"F5 CITY PAIRS", " HAS DIRECT FLIGHTS FROM THESE CITIES"},
    {"F5 ROUTES", "ONE-STOP CITIES FOR ABOVE CITY PAIR"},
    {"F5 VIEW", "F9 to Delete/Modify"},
    {"mileage", " MILES"},
};

bool IsMainMenu(const std::vector<std::string>& open) {
  return !open.empty() && (open.back() == "Mainmen" || open.back() == "LMainme");
}

// One start of the guide on the database folder, until it ends or the
// keys stop it.
class Session {
 public:
  Session(const std::filesystem::path& dir, MonkeyKeys& keys, MonkeyReport& report)
      : display_(keys),
        machine_(display_, keys, platform::Clock(testing::ScenarioOptions{}.today, /*virtualTime=*/true),
                 platform::FileSystem(dir, dir / "B"), platform::Printer((dir / "PRINTER.TXT").string()),
                 runner_),
        // No session record: its writes are synced to disk, which would make
        // the run wait on the disk; the record has a fuzz target of its own.
        manager_(machine_, std::nullopt),
        rooms_(report.reached),
        state_(machine_, rooms_),
        keys_(keys),
        report_(report) {
    if (const auto error = manager_.Load(testing::SourceWindowFile())) {
      throw std::runtime_error("window file: " + *error);
    }
    keys.SetCheck([this] { Check(); });
  }
  ~Session() { keys_.SetCheck({}); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False when the keys stopped it.
  bool Run() {
    try {
      app::RunGuide(state_);
      return true;
    } catch (const Stop&) {
      return false;
    }
  }

 private:
  void Check() {
    Observe();
    if (machine_.screen.strayWrites != 0) {
      keys_.Fault("a write or the cursor outside the 80 x 25 screen (" +
                  std::to_string(machine_.screen.strayWrites) + " times)");
    }
    const std::vector<std::string> open = manager_.OpenWindows();
    if (IsMainMenu(open)) {
      if (!menuDepth_) {
        menuDepth_ = open.size();
      } else if (open.size() != *menuDepth_) {
        std::string names;
        for (const auto& name : open) {
          names += " " + name;
        }
        keys_.Fault("window stack unbalanced at the main menu:" + names);
      }
    }
  }

  // What the run reached, and the screen as the next key finds it.
  void Observe() {
    for (const auto& command : manager_.CommandLog()) {
      if (command.rfind("~W=", 0) == 0) {
        ++report_.windows[command.substr(3, command.find_first_of(",/") - 3)];
      }
    }
    manager_.ClearLog();
    if (state_.lastSearch.has_value() && !hadSearch_) {
      ++report_.searches;
    }
    hadSearch_ = state_.lastSearch.has_value();
    std::string& screen = report_.screen;
    screen.clear();
    for (int row = 1; row <= platform::kRows; ++row) {
      screen += machine_.screen.RowText(row) + "\n";
    }
    for (const Marker& marker : kMarkers) {
      if (screen.find(marker.text) != std::string::npos) {
        report_.reached.insert(marker.label);
      }
    }
  }

  CountingDisplay display_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  popup::ScreenManager manager_;
  NotingRooms rooms_;
  state::State state_;
  MonkeyKeys& keys_;
  MonkeyReport& report_;
  std::optional<std::size_t> menuDepth_;
  bool hadSearch_ = false;
};

void WriteSampleDatabase(const std::filesystem::path& dir) {
  tools::SampleOptions sample;
  sample.scale = tools::SampleScale::kSmall;
  const tools::BuildResult built = tools::BuildDatabase(tools::GenerateSample(sample), {12, 2, 27});
  if (!built.files) {
    throw std::runtime_error("monkey: the sample database was refused");
  }
  // Written plainly: the tool's publishing syncs every file to disk, which
  // would cost the short run its seconds.
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : *built.files) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
}

void CheckDatabaseFolder(const std::filesystem::path& dir, MonkeyReport& report) {
  std::string error;
  const auto files = tools::ReadDatabaseDirectory(dir, error);
  if (!files) {
    report.faults.push_back("database unreadable at the end: " + error);
    return;
  }
  // As tqdata check judges it: what record maintenance leaves different
  // from a fresh build is a note, not a fault.
  std::vector<std::string> notes;
  for (const std::string& problem : tools::CheckDatabase(*files, &notes)) {
    report.faults.push_back("database check: " + problem);
  }
}

}  // namespace

MonkeyReport RunMonkey(const MonkeyOptions& options) {
  MonkeyReport report;
  testing::TempDir dir;
  const auto database = dir.Path() / "db";
  WriteSampleDatabase(database);
  MonkeyKeys keys(options, report);
  crashScript = &report.script;
  const auto previousSegv = std::signal(SIGSEGV, OnCrash);
  const auto previousAbort = std::signal(SIGABRT, OnCrash);
  try {
    for (bool more = true; more;) {
      ++report.sessions;
      Session session(database, keys, report);
      more = session.Run();
    }
  } catch (const std::exception& e) {
    report.faults.push_back(std::string("exception from the guide: ") + e.what());
  }
  std::signal(SIGSEGV, previousSegv);
  std::signal(SIGABRT, previousAbort);
  crashScript = nullptr;
  std::error_code ignored;
  report.printedBytes = static_cast<long>(std::filesystem::file_size(database / "PRINTER.TXT", ignored));
  if (ignored) {
    report.printedBytes = 0;
  }
  CheckDatabaseFolder(database, report);
  return report;
}

std::string Describe(const MonkeyOptions& options, const MonkeyReport& report) {
  std::ostringstream text;
  for (const auto& fault : report.faults) {
    text << "fault: " << fault << "\n";
  }
  text << "seed " << options.seed << ", " << report.keysTyped << " keys, " << report.sessions << " sessions, "
       << report.searches << " searches, " << report.printedBytes << " bytes printed\nreached:";
  for (const auto& label : report.reached) {
    text << " [" << label << "]";
  }
  text << "\nwindows:";
  for (const auto& [name, count] : report.windows) {
    text << " " << name << "=" << count;
  }
  text << "\n";
  if (!report.faults.empty()) {
    text << "the screen:\n" << report.screen;
    text << "keys that reproduce it (TQ_MONKEY_REPLAY=file):\n" << report.script << "\n";
  }
  return text.str();
}

}  // namespace tq::monkey
