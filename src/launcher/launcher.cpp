// The launcher's steps, in their fixed order, over the machine: every window
// and the logo belong to the screen manager, which sees the commands sent
// here; the launcher itself only prints its few message lines. It reads no
// flight data but "fltdate.dat" and writes nothing but the first byte of
// "MONO.INF" (and the empty "fltdate.dat" that opening creates).
#include "launcher/launcher.h"

#include <array>
#include <optional>

#include "dates/dates.h"
#include "platform/files.h"
#include "platform/text.h"
#include "popup/send.h"

namespace tq::launcher {

namespace {

constexpr int kMessageColour = 14;  // yellow on black
constexpr int kPlainColour = 7;     // light grey on black
constexpr int kBlack = 0;
constexpr int kUnsetDatePauseMs = 5000;

constexpr const char* kUnsetDate = "01-01-1980";
constexpr const char* kDateNotSetText = "SYSTEM DATE NOT SET";
constexpr const char* kDriveBText = "LAPTOP or A: B: IN USE";
constexpr const char* kHardDiskText = "   HARD DISK IN USE   ";
constexpr const char* kOutOfDateText = "FLIGHT DATABASE OUT OF DATE - CONTINUE? (Y/N) ";
constexpr const char* kModeNotKeptText = "MONO.INF NOT WRITTEN (A LINK, OR NOT WRITABLE)";
constexpr const char* kContinueText = "PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE";
constexpr const char* kCannotReadText = " CANNOT BE READ: ";
// Row 21 lies outside the help regions of the prompts on row 22, whose
// texts would tell of a way on that is not there.
constexpr const char* kExitText = "PRESS ANY KEY TO EXIT";

void PrintAt(platform::Machine& machine, int row, int col, const std::string& text) {
  machine.screen.Locate(row, col);
  machine.screen.Print(text);
}

// Writes the display mode and shows the matching logo; false when the
// mode could not be kept (the file is a link, which is never written
// through, or cannot be written).
bool RecordDisplayMode(platform::Machine& machine, bool mono) {
  const auto file = machine.files.Open(data::kMonoFileName);
  const bool kept = file && file->Write(0, mono ? "1" : "0");
  popup::SendCommandText(machine, mono ? "s=tqlogom/" : "s=tqlogo/");
  return kept;
}

void PrintCentred(platform::Machine& machine, int row, const std::string& text) {
  const int width = static_cast<int>(text.size());
  PrintAt(machine, row, width >= platform::kCols ? 1 : (platform::kCols - width) / 2 + 1,
          text.substr(0, platform::kCols));
}

// The file a DOS name stands for when it is there but cannot be read (a
// missing one is no such file: it means the data are elsewhere).
std::optional<UnreadableFile> Unreadable(const platform::FileSystem& files, const std::string& dosName) {
  const auto path = files.Resolve(dosName);
  if (!path) {
    return std::nullopt;
  }
  const auto reason = platform::UnreadableReason(*path);
  if (!reason) {
    return std::nullopt;
  }
  return UnreadableFile{path->string(), *reason};
}

// The three bytes of "fltdate.dat", or the file that could not be read.
struct PeriodBytes {
  std::string bytes;
  std::optional<UnreadableFile> unreadable;
  std::string shownName;  // the unreadable file's DOS name, for the screen
};

// From the current directory, or from drive B: when the one here is empty
// or missing. One that is there but cannot be read is no reason to look on
// drive B:. The drive B: file is only read: a missing one reads as empty,
// and no folder is made for it.
PeriodBytes ReadPeriodBytes(platform::Machine& machine) {
  const std::string here(data::kFltDateFileName);
  std::string bytes;
  if (auto file = machine.files.Open(here)) {
    bytes = file->Read(0, 3);
  }
  if (!bytes.empty()) {
    PrintAt(machine, 17, 30, kHardDiskText);
    return {bytes, std::nullopt, {}};
  }
  if (auto unreadable = Unreadable(machine.files, here)) {
    return {{}, std::move(unreadable), here};
  }
  PrintAt(machine, 17, 30, kDriveBText);
  const std::string onDriveB = "B:" + here;
  if (auto unreadable = Unreadable(machine.files, onDriveB)) {
    return {{}, std::move(unreadable), onDriveB};
  }
  if (auto there = machine.files.OpenExisting(onDriveB)) {
    return {there->Read(0, 3), std::nullopt, {}};
  }
  return {};
}

// The date file named with the system's reason where the period would
// show, until a key; the program then ends and says it once more.
LaunchResult StopOnUnreadable(platform::Machine& machine, const PeriodBytes& found) {
  PrintCentred(machine, 15,
               platform::UpperText(found.shownName + kCannotReadText + found.unreadable->reason));
  PrintCentred(machine, 21, kExitText);
  machine.screen.ShowCursor(true);
  (void)machine.keyboard.ReadKey();
  machine.screen.Clear();
  return {LaunchEnd::kDateFileUnreadable, *found.unreadable};
}

void ShowPeriod(platform::Machine& machine, const data::DatabasePeriod& period) {
  machine.screen.Locate(15, 30);
  machine.screen.ShowCursor(true);
  machine.screen.Print(PeriodLine(period));
}

bool IsEnter(const platform::Key& key) {
  return key == platform::keys::kEnter || key == platform::Character('\n');
}

// The out-of-date question: "Y", "y" or Enter go on, every other key leaves.
bool AskToContinue(platform::Machine& machine) {
  PrintAt(machine, 22, 15, kOutOfDateText);
  const platform::Key key = machine.keyboard.ReadKey();
  return key == platform::Character('Y') || key == platform::Character('y') || IsEnter(key);
}

// The continue prompt: only Escape leaves. F1 belongs to the screen manager.
bool PromptToContinue(platform::Machine& machine) {
  machine.screen.Locate(22, 12);
  machine.screen.ShowCursor(true);
  machine.screen.Print(kContinueText);
  machine.screen.SetColour(kPlainColour, kBlack);
  return machine.keyboard.ReadKey() != platform::keys::kEsc;
}

LaunchResult HandOver(platform::Machine& machine) {
  // The cleared screen is not sent to the terminal: the guide that runs
  // next clears it as it takes it, so the blank frame would only delay it.
  machine.screen.Clear();
  popup::SendCommandText(machine, "M={Ctrl-2}/");
  return {LaunchEnd::kHandedOver, {}};
}

LaunchResult Leave(platform::Machine& machine) {
  machine.screen.Clear();
  machine.Present();
  machine.programs.Run("popup", {"u="});
  return {LaunchEnd::kLeft, {}};
}

}  // namespace

std::string MonthName(int month) { return std::string(dates::MonthWord(month)); }

int FullYear(int yearValue) {
  const int lastTwo = yearValue % 100;
  return lastTwo >= 80 ? 1900 + lastTwo : 2000 + lastTwo;
}

std::string PeriodLine(const data::DatabasePeriod& period) {
  return MonthName(period.firstMonth) + " - " + MonthName(period.lastMonth) + " " +
         std::to_string(FullYear(period.year)) + " FLIGHTS";
}

bool OutOfDate(const data::DatabasePeriod& period, const dates::Date& today) {
  const int now = today.year * 12 + today.month;
  const int last = FullYear(period.year) * 12 + period.lastMonth;
  return now > last + 1;
}

std::string CommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (!tail.empty()) {
      tail += ' ';
    }
    tail += argv[i];
  }
  return tail;
}

bool NoColourWanted(const char* setting) { return setting != nullptr && *setting != '\0'; }

LaunchResult RunLauncher(platform::Machine& machine, const std::string& commandTail, bool noColour) {
  auto& screen = machine.screen;
  screen.Clear();
  screen.Locate(1, 2);
  screen.ShowCursor(true);
  popup::SendCommandText(machine, "L=tq.win/");

  const bool modeKept = RecordDisplayMode(machine, !commandTail.empty() || noColour);
  screen.SetColour(kMessageColour, kBlack);
  if (!modeKept) {
    PrintAt(machine, 19, 17, kModeNotKeptText);
  }

  if (machine.clock.TodayText() == kUnsetDate) {
    PrintAt(machine, 17, 30, kDateNotSetText);
    machine.Pause(kUnsetDatePauseMs);
    return {LaunchEnd::kDateNotSet, {}};
  }

  const PeriodBytes found = ReadPeriodBytes(machine);
  if (found.unreadable) {
    return StopOnUnreadable(machine, found);
  }
  const data::DatabasePeriod period = data::DecodeFltDate(found.bytes);
  ShowPeriod(machine, period);

  const bool goOn =
      OutOfDate(period, machine.clock.Today()) ? AskToContinue(machine) : PromptToContinue(machine);
  return goOn ? HandOver(machine) : Leave(machine);
}

}  // namespace tq::launcher
