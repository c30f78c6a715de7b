// The launcher's steps, in their fixed order, over the machine: every window
// and the logo belong to the screen manager, which sees the commands sent
// here; the launcher itself only prints its few message lines. It reads no
// flight data but "fltdate.dat" and writes nothing but the first byte of
// "MONO.INF" (and the empty "fltdate.dat" that opening creates).
#include "launcher/launcher.h"

#include <array>

#include "dates/dates.h"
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

// The three bytes of "fltdate.dat": from the current directory, or from
// drive B: when the one here is empty. The drive B: file is only read: a
// missing one reads as empty, and no folder is made for it.
std::string ReadPeriodBytes(platform::Machine& machine) {
  std::string bytes;
  if (auto here = machine.files.Open(data::kFltDateFileName)) {
    bytes = here->Read(0, 3);
  }
  if (!bytes.empty()) {
    PrintAt(machine, 17, 30, kHardDiskText);
    return bytes;
  }
  PrintAt(machine, 17, 30, kDriveBText);
  const std::string onDriveB = "B:" + std::string(data::kFltDateFileName);
  if (auto there = machine.files.OpenExisting(onDriveB)) {
    return there->Read(0, 3);
  }
  return {};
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

LaunchEnd HandOver(platform::Machine& machine) {
  // The cleared screen is not sent to the terminal: the guide that runs
  // next clears it as it takes it, so the blank frame would only delay it.
  machine.screen.Clear();
  popup::SendCommandText(machine, "M={Ctrl-2}/");
  return LaunchEnd::kHandedOver;
}

LaunchEnd Leave(platform::Machine& machine) {
  machine.screen.Clear();
  machine.Present();
  machine.programs.Run("popup", {"u="});
  return LaunchEnd::kLeft;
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

LaunchEnd RunLauncher(platform::Machine& machine, const std::string& commandTail, bool noColour) {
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
    return LaunchEnd::kDateNotSet;
  }

  const data::DatabasePeriod period = data::DecodeFltDate(ReadPeriodBytes(machine));
  ShowPeriod(machine, period);

  const bool goOn =
      OutOfDate(period, machine.clock.Today()) ? AskToContinue(machine) : PromptToContinue(machine);
  return goOn ? HandOver(machine) : Leave(machine);
}

}  // namespace tq::launcher
