// The monkey: the guide runs as tqmain runs it, but its keyboard is a seeded
// generator of the keys a hurried traveller presses (monkey_steps.h). Each
// start of the guide begins with "Flights"; when the guide ends (Exit, a
// hand-over) it is started again on the same database until the keys are
// typed. Between two keys the harness checks the screen, the window stack
// and the record writes, and notes what the run reached; the run stops at
// the first fault and keeps the keys typed so far as a replayable script.
#include "monkey/monkey.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "app/main_loop.h"
#include "app/rooms.h"
#include "data/flight_file.h"
#include "data/tables.h"
#include "monkey/monkey_steps.h"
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
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

extern "C" void OnCrash(int signal) {
  WriteError("\nmonkey: the guide crashed; keys typed:\n");
  if (crashScript != nullptr) {
    WriteError(*crashScript);
  }
  WriteError("\n");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

Key KeyOf(const std::string& token) {
  auto keys = platform::ParseKeyScript(token);
  if (!keys || keys->size() != 1) {
    throw std::invalid_argument("monkey: bad key in script: " + token);
  }
  return keys->front();
}

// Watches from a thread of its own that keys keep being read: a loop that
// neither shows the screen nor reads a key escapes the operation budget.
// It then prints the keys typed and aborts.
class Watchdog {
 public:
  Watchdog(const std::string& script, std::mutex& scriptLock, int seconds)
      : script_(script), scriptLock_(scriptLock), limit_(seconds), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void KeyRead() { keys_.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch() {
    std::unique_lock guard(lock_);
    long seen = keys_.load();
    while (!wake_.wait_for(guard, limit_, [this] { return stopping_; })) {
      const long now = keys_.load();
      if (now == seen) {
        const std::lock_guard scriptGuard(scriptLock_);
        WriteError("\nmonkey: hang: no key read for " + std::to_string(limit_.count()) + " s; keys typed:\n" +
                   script_ + "\n");
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
      }
      seen = now;
    }
  }

  const std::string& script_;
  std::mutex& scriptLock_;
  const std::chrono::seconds limit_;
  std::atomic<long> keys_{0};
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

// The keyboard of the monkey: tokens from the generator (or a replay), every
// one recorded. Looks find the next key as waits do, except for an IDLE,
// which a look answers with no key (the lock indicators' idle path).
class MonkeyKeys : public platform::KeyInput {
 public:
  using Check = std::function<void(const std::string& next)>;

  MonkeyKeys(const MonkeyOptions& options, MonkeyReport& report, const Vocabulary& words)
      : options_(options),
        report_(report),
        words_(words),
        random_(options.seed),
        watchdog_(report.script, scriptLock_, options.hangSeconds) {
    if (options.replay) {
      pending_ = Tokens(*options.replay);
    }
  }

  // Where the next step starts.
  void SetPlace(Place place) { place_ = std::move(place); }
  // A new start of the guide: its first step (a replay has it in its script).
  void StartSession() {
    if (!options_.replay) {
      std::deque<std::string> start = Tokens(kSessionStart);
      pending_.insert(pending_.begin(), start.begin(), start.end());
    }
  }
  // Runs before every key is handed over, with the key's name: the checks
  // between keys. After the last key it runs with an empty name.
  void SetCheck(Check check) { check_ = std::move(check); }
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
        check_(token);
      }
      const Key key = KeyOf(token);
      Record(token);
      ++report_.keysTyped;
      operations_ = 0;
      watchdog_.KeyRead();
      return key;
    }
  }

 private:
  void Refill() {
    if (options_.replay || report_.keysTyped >= options_.keys) {
      if (check_) {
        check_("");  // the checks after the last key
      }
      throw Stop();
    }
    pending_ = Tokens(NextStep(random_, words_, place_));
    if (random_() % 8 == 0) {
      pending_.push_front("IDLE");
    }
  }
  void Record(const std::string& token) {
    const std::lock_guard guard(scriptLock_);
    report_.script += token;
    report_.script += ++column_ % 16 == 0 ? '\n' : ' ';
  }

  const MonkeyOptions& options_;
  MonkeyReport& report_;
  const Vocabulary& words_;
  std::mt19937_64 random_;
  std::deque<std::string> pending_;
  Place place_;
  Check check_;
  long operations_ = 0;
  long column_ = 0;
  std::mutex scriptLock_;
  Watchdog watchdog_;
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

using Reached = std::map<std::string, int>;

// The editor's status field (row 8, column 59) as the editor leaves it.
constexpr int kStatusRow = 8, kStatusColumn = 59, kStatusWidth = 8;

// The guide's rooms, noting which of them the monkey reached; after a
// record write, the flight files on disk must hold what the editor shows.
class NotingRooms : public state::Rooms {
 public:
  // The windows the guide's rooms open in turn open through these, so that
  // every one is noted.
  NotingRooms(state::State& state, Reached& reached, MonkeyKeys& keys)
      : state_(state), rooms_(state, *this), reached_(reached), keys_(keys) {}
  std::string FunctionKeyWindow(platform::Key key, const state::SelectKey& selectKey,
                                bool& chainFlag) override {
    ++reached_[platform::KeyName(key)];
    return rooms_.FunctionKeyWindow(key, selectKey, chainFlag);
  }
  void MiscReferenceMenu(platform::Key key) override {
    ++reached_["F6"];
    rooms_.MiscReferenceMenu(key);
  }
  std::string EquipmentListWindow(platform::Key key) override {
    ++reached_["F7"];
    return rooms_.EquipmentListWindow(key);
  }
  void PrintMenu(int mode, const std::vector<search::ListItem>& lines, int current, std::string_view title,
                 int cityIndex) override {
    ++reached_["print menu"];
    rooms_.PrintMenu(mode, lines, current, title, cityIndex);
  }
  void FlightEditor(const std::string& flightLine, int recordPos, bool paged, int page,
                    std::vector<std::string>& pageRecords, int city) override {
    const state::State& state = state_;
    ++reached_["flight editor"];
    if (paged && page > 1) {
      ++reached_["flight editor past page 1"];
    }
    rooms_.FlightEditor(flightLine, recordPos, paged, page, pageRecords, city);
    // The editor shows its status only once the flight files hold the change.
    const std::string status = state.machine.screen.RowText(kStatusRow, kStatusColumn, kStatusWidth);
    if (status == "MODIFIED") {
      ++reached_["record written"];
    } else if (status == "DELETED ") {
      ++reached_["record deleted"];
    } else {
      return;
    }
    const int number = paged ? kPageRecords * (page - 1) + recordPos : recordPos;
    const std::string& shown = pageRecords.at(static_cast<std::size_t>(recordPos - 1));
    for (const int c : {city, data::TwinOf(city)}) {
      if (c != 0) {
        CheckRecordOnDisk(state, data::FlightFileNameOf(c, state.dataOnDriveB), number, shown,
                          status == "DELETED ");
      }
    }
  }

 private:
  static constexpr int kPageRecords = 275;

  void CheckRecordOnDisk(const state::State& state, const std::string& name, int number,
                         const std::string& shown, bool deleted) {
    const auto path = state.machine.files.Resolve(state.dataPrefix + name);
    std::ifstream in(path.value_or(std::filesystem::path()), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = data::RecordOffset(number);
    const std::string onDisk = at < file.size() ? file.substr(at, data::kFlightRecordSize) : std::string();
    if (onDisk != shown || (deleted && !data::IsDeleted(data::DecodeRecord(onDisk)))) {
      keys_.Fault("record " + std::to_string(number) + " of " + name +
                  " on disk is not the record the editor shows as written");
    }
  }

  state::State& state_;
  app::GuideRooms rooms_;
  Reached& reached_;
  MonkeyKeys& keys_;
};

// Texts on the screen that show a window of the guide's own; each is noted
// when it appears.
struct Marker {
  const char* label;
  const char* text;
};
const Marker kMarkers[] = {
    {"city pairs list", " HAS DIRECT FLIGHTS FROM THESE CITIES"},
    {"routes list", "ONE-STOP CITIES FOR ABOVE CITY PAIR"},
    {"view list", "F9 to Delete/Modify"},
    {"results list", "Here are Flights You Have Selected"},
    {"flights by number window", "F10-SEARCH"},
    {"flights by number list", "Flights by Airline and Flight Number"},
};

// The messages of a record write the editor refused: in a run on a sound
// scratch copy each is a fault (a write that lost its way).
const char* const kRefusedWrites[] = {"NOT CHANGED", "NOT WRITTEN", "RUN TQDATA CHECK"};

bool IsMainMenu(const std::string& window) { return window == "Mainmen" || window == "LMainme"; }

// The label a menu choice is noted under.
std::string ChoiceLabel(const std::string& menu, const std::string& answer) {
  if (menu == "CF5VSM" || menu == "F5VSM") {
    return "F5 " + answer;
  }
  if (menu == "CF6MISC" || menu == "F6MISC") {
    return "F6 " + answer;
  }
  if (IsMainMenu(menu)) {
    return "menu " + answer;
  }
  return menu + " " + answer;
}

// The query form's key bar on row 25 while a field of the form is edited.
constexpr std::string_view kFormKeyBar = "  F1-HLP F2-CIT F3-AIR";

// The screen's characters as 25 lines of 80, each ended by a line feed:
// made at every key, so read straight from the video bytes.
constexpr std::size_t kRowWidth = platform::kCols;
constexpr std::size_t RowStart(int row) { return static_cast<std::size_t>(row - 1) * (kRowWidth + 1); }

void ScreenText(const platform::TextScreen& screen, std::string& text) {
  text.assign(RowStart(platform::kRows + 1), '\n');
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int col = 1; col <= platform::kCols; ++col) {
      text[RowStart(row) + static_cast<std::size_t>(col - 1)] =
          static_cast<char>(screen.video[static_cast<std::size_t>(platform::CellOffset(row, col))]);
    }
  }
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

// One start of the guide on the database folder, until it ends or the
// keys stop it.
class Session {
 public:
  Session(const std::filesystem::path& dir, const dates::Date& today, MonkeyKeys& keys, MonkeyReport& report)
      : display_(keys),
        machine_(display_, keys, platform::Clock(today, /*virtualTime=*/true),
                 platform::FileSystem(dir, dir / "B"), platform::Printer((dir / "PRINTER.TXT").string()),
                 runner_),
        // No session record: its writes are synced to disk, which would make
        // the run wait on the disk; the record has a fuzz target of its own.
        manager_(machine_, std::nullopt),
        state_(machine_),
        rooms_(state_, report.reached, keys),
        keys_(keys),
        report_(report) {
    if (const auto error = manager_.Load(testing::SourceWindowFile())) {
      throw std::runtime_error("window file: " + *error);
    }
    keys.SetCheck([this](const std::string& next) { Check(next); });
    keys.StartSession();
  }
  ~Session() { keys_.SetCheck({}); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // How the guide ended; nullopt when the keys stopped it.
  std::optional<app::RunResult> Run() {
    try {
      return app::RunGuide(state_, rooms_);
    } catch (const Stop&) {
      return std::nullopt;
    }
  }

 private:
  void Check(const std::string& next) {
    Observe(next);
    if (machine_.screen.strayWrites != 0) {
      keys_.Fault("a write or the cursor outside the 80 x 25 screen (" +
                  std::to_string(machine_.screen.strayWrites) + " times)");
    }
    // Whenever the main menu is back, every window opened since is closed.
    const std::vector<std::string> open = manager_.OpenWindows();
    if (open.empty() &&
        report_.screen.compare(RowStart(platform::kRows), kFormKeyBar.size(), kFormKeyBar) == 0) {
      CheckFrame();
    }
    if (!open.empty() && IsMainMenu(open.back()) && open.size() != 1) {
      std::string names;
      for (const auto& name : open) {
        names += " " + name;
      }
      keys_.Fault("window stack unbalanced at the main menu:" + names);
    }
  }

  // While the form waits with no window open, every character the border
  // screen draws (frame, labels, headings) shows on the main screen as it
  // has it, below the lock indicators' row: a window that closed left
  // nothing behind, and no field wrote over a label.
  void CheckFrame() {
    const platform::TextScreen& shown = machine_.screen;
    std::string first;
    for (const popup::ScreenDef& def : manager_.Definitions().screens) {
      if (def.name != "border" && def.name != "borderm") {
        continue;
      }
      std::optional<std::string> differs;
      for (int row = 2; row < platform::kRows && !differs; ++row) {
        for (int col = 1; col <= platform::kCols && !differs; ++col) {
          const std::uint8_t want = def.video[static_cast<std::size_t>(platform::CellOffset(row, col))];
          if (want != ' ' && shown.CharAt(row, col) != want) {
            differs = "row " + std::to_string(row) + ", column " + std::to_string(col);
          }
        }
      }
      if (!differs) {
        return;
      }
      first = first.empty() ? *differs : first;
    }
    keys_.Fault("the main screen differs from the border screen at " + first);
  }

  // What the run reached, and the screen as the next key finds it.
  void Observe(const std::string& next) {
    for (const auto& command : manager_.CommandLog()) {
      if (command.rfind("~W=", 0) == 0) {
        ++report_.windows[command.substr(3, command.find_first_of(",/") - 3)];
      }
      for (const char* refused : kRefusedWrites) {
        if (command.find(refused) != std::string::npos) {
          keys_.Fault("a record write was refused: " + command);
        }
      }
    }
    manager_.ClearLog();
    if (state_.lastSearch.has_value() && !hadSearch_) {
      ++report_.searches;
    }
    hadSearch_ = state_.lastSearch.has_value();
    std::string& screen = report_.screen;
    ScreenText(machine_.screen, screen);
    for (std::size_t k = 0; k < std::size(kMarkers); ++k) {
      const bool shown = screen.find(kMarkers[k].text) != std::string::npos;
      if (shown && !markersShown_[k]) {
        ++report_.reached[kMarkers[k].label];
      }
      markersShown_[k] = shown;
    }
    // A results list of a search that asked for connections.
    const bool oneStop = screen.find("Here are Flights You Have Selected") != std::string::npos &&
                         screen.find("ONE-STOPS") != std::string::npos &&
                         screen.find("NONE REQUESTED") == std::string::npos;
    if (oneStop && !oneStopShown_) {
      ++report_.reached["one-stop results list"];
    }
    oneStopShown_ = oneStop;
    const std::vector<std::string> open = manager_.OpenWindows();
    keys_.SetPlace(
        {open.empty() ? std::string() : open.back(), screen.substr(RowStart(platform::kRows), kRowWidth)});
    if (!open.empty() && open.back() == "(notice)") {
      ++report_.reached["F1 help"];
    }
    if (next == "ENTER" && !open.empty()) {
      if (const auto answer = ItemUnderBar(open.back(), screen)) {
        ++report_.reached[ChoiceLabel(open.back(), *answer)];
      }
    }
  }

  // The answer of the item under the bar of the menu on top: what Enter
  // chooses there. The bar is found on the screen by its colour.
  std::optional<std::string> ItemUnderBar(const std::string& menu, const std::string& screen) const {
    for (const popup::WindowDef& def : manager_.Definitions().windows) {
      if (def.name != menu || def.kind != popup::WindowDef::Kind::kMenu) {
        continue;
      }
      for (const popup::MenuItem& item : def.items) {
        const std::string shown = Trimmed(item.shown);
        for (std::size_t at = shown.empty() ? std::string::npos : screen.find(shown); at != std::string::npos;
             at = screen.find(shown, at + 1)) {
          const int row = static_cast<int>(at / (kRowWidth + 1)) + 1;
          const int column = static_cast<int>(at % (kRowWidth + 1)) + 1;
          if (machine_.screen.AttrAt(row, column) == def.bar) {
            return item.answer.empty() ? shown : item.answer;
          }
        }
      }
    }
    return std::nullopt;
  }

  CountingDisplay display_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  popup::ScreenManager manager_;
  state::State state_;
  NotingRooms rooms_;
  MonkeyKeys& keys_;
  MonkeyReport& report_;
  bool hadSearch_ = false;
  bool oneStopShown_ = false;
  std::array<bool, std::size(kMarkers)> markersShown_{};
};

tools::Source SampleSource(const MonkeyOptions& options) {
  tools::SampleOptions sample;
  sample.scale = options.fullDatabase ? tools::SampleScale::kFull : tools::SampleScale::kSmall;
  return tools::GenerateSample(sample);
}

// Where a database file lies: in the folder, or with the data on drive B:
// the index files on B: and the flight files in its folders A and B, by the
// first letter of their names as the guide looks for them.
std::filesystem::path DatabasePath(const std::filesystem::path& dir, const std::string& name, bool driveB) {
  if (!driveB) {
    return dir / name;
  }
  if (!name.ends_with(data::kFlightExtension)) {
    return dir / "B" / name;
  }
  return dir / "B" / (static_cast<unsigned char>(name[0]) < 'M' ? "A" : "B") / name;
}

void WriteSampleDatabase(const tools::Source& source, const std::filesystem::path& dir,
                         const MonkeyOptions& options) {
  const tools::BuildResult built = tools::BuildDatabase(source, {12, 2, 27});
  if (!built.files) {
    throw std::runtime_error("monkey: the sample database was refused");
  }
  // Written plainly: the tool's publishing syncs every file to disk, which
  // would cost the short run its seconds.
  for (const char* folder : {"", "B/A", "B/B"}) {
    std::filesystem::create_directories(dir / folder);
  }
  for (const auto& [name, bytes] : *built.files) {
    std::ofstream(DatabasePath(dir, name, options.driveB), std::ios::binary) << bytes;
  }
  if (options.driveB) {
    std::ofstream(dir / "fltdate.dat", std::ios::binary);  // empty here: the data are on B:
  }
  if (options.monochrome) {
    std::ofstream(dir / "MONO.INF", std::ios::binary) << "1";
  }
}

void CheckDatabaseFolder(const std::filesystem::path& dir, bool driveB, MonkeyReport& report) {
  std::string error;
  std::filesystem::path flat = dir;
  if (driveB) {  // gathered into one folder, as tqdata check reads a database
    flat = dir / "gathered";
    std::filesystem::create_directories(flat);
    for (const char* folder : {"B", "B/A", "B/B"}) {
      for (const auto& entry : std::filesystem::directory_iterator(dir / folder)) {
        if (entry.is_regular_file()) {
          std::filesystem::copy_file(entry.path(), flat / entry.path().filename());
        }
      }
    }
  }
  const auto files = tools::ReadDatabaseDirectory(flat, error);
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

// Notes how the guide ended by itself; false when that end is a fault.
bool NoteEnd(const app::RunResult& result, MonkeyReport& report) {
  switch (result.end) {
    case app::RunResult::End::kExit:
      ++report.reached["guide ended: Exit"];
      return true;
    case app::RunResult::End::kReplaced:
      ++report.reached["guide ended: hand-over"];
      return true;
    case app::RunResult::End::kEmptyIndexFile:
      break;
  }
  report.faults.push_back("the guide ended on an empty index file: " + result.emptyFile);
  return false;
}

}  // namespace

MonkeyReport RunMonkey(const MonkeyOptions& options) {
  MonkeyReport report;
  testing::TempDir dir;
  const auto database = dir.Path() / "db";
  const tools::Source source = SampleSource(options);
  WriteSampleDatabase(source, database, options);
  const Vocabulary words = VocabularyOf(source);
  MonkeyKeys keys(options, report, words);
  crashScript = &report.script;
  std::vector<void (*)(int)> previous;
  for (int signal : kCrashSignals) {
    previous.push_back(std::signal(signal, OnCrash));
  }
  try {
    for (bool more = true; more;) {
      ++report.sessions;
      Session session(database, options.today, keys, report);
      const std::optional<app::RunResult> result = session.Run();
      more = result && NoteEnd(*result, report);
    }
  } catch (const std::exception& e) {
    report.faults.push_back(std::string("exception from the guide: ") + e.what());
  }
  for (std::size_t k = 0; k < previous.size(); ++k) {
    std::signal(kCrashSignals[k], previous[k]);
  }
  crashScript = nullptr;
  std::error_code ignored;
  report.printedBytes = static_cast<long>(std::filesystem::file_size(database / "PRINTER.TXT", ignored));
  if (ignored) {
    report.printedBytes = 0;
  }
  CheckDatabaseFolder(database, options.driveB, report);
  return report;
}

std::string Describe(const MonkeyOptions& options, const MonkeyReport& report) {
  std::ostringstream text;
  for (const auto& fault : report.faults) {
    text << "fault: " << fault << "\n";
  }
  text << "seed " << options.seed << (options.fullDatabase ? ", full database" : "")
       << (options.monochrome ? ", monochrome" : "") << (options.driveB ? ", data on drive B:" : "")
       << ", today " << options.today.month << "-" << options.today.day << "-" << options.today.year << ", "
       << report.keysTyped << " keys, " << report.sessions << " sessions, " << report.searches
       << " searches, " << report.printedBytes << " bytes printed\nreached:";
  for (const auto& [label, times] : report.reached) {
    text << " [" << label << "]=" << times;
  }
  text << "\nwindows:";
  for (const auto& [name, count] : report.windows) {
    text << " " << name << "=" << count;
  }
  text << "\n";
  if (!report.faults.empty()) {
    text << "the screen:\n" << report.screen;
    text << "keys that reproduce it (TQ_MONKEY_REPLAY=file, with the same TQ_MONKEY_FULL, "
            "TQ_MONKEY_MONO, TQ_MONKEY_DRIVE_B and TQ_MONKEY_TODAY):\n"
         << report.script << "\n";
  }
  return text.str();
}

}  // namespace tq::monkey
