// The launcher on the virtual machine: a fixed date, a key script, a
// temporary data directory, the real screen manager with the real window
// file, and a runner that records what would be started.
#include "launcher/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/dbdate.h"
#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "popup/session.h"
#include "support/temp_dir.h"

namespace tq::launcher {
namespace {

namespace fs = std::filesystem;
using data::DatabasePeriod;
using dates::Date;

// ---------------------------------------------------------------- pure rules

TEST(LauncherPeriodLine, ShowsMonthsAndFullYear) {
  struct Case {
    DatabasePeriod period;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{1, 3, 89}, "JAN - MAR 1989 FLIGHTS"},
      {{11, 1, 27}, "NOV - JAN 2027 FLIGHTS"},
      {{12, 12, 99}, "DEC - DEC 1999 FLIGHTS"},
      {{1, 2, 80}, "JAN - FEB 1980 FLIGHTS"},
      {{6, 8, 79}, "JUN - AUG 2079 FLIGHTS"},
      {{4, 6, 5}, "APR - JUN 2005 FLIGHTS"},
      {{4, 6, 0}, "APR - JUN 2000 FLIGHTS"},  // year byte outside the alphabet
      {{1, 1, 1}, "JAN - JAN 2001 FLIGHTS"},  // every byte missing
      {{0, 3, 89}, " - MAR 1989 FLIGHTS"},    // month outside 1 to 12
      {{2, 13, 89}, "FEB -  1989 FLIGHTS"},
      {{1, 2, 126}, "JAN - FEB 2026 FLIGHTS"},  // only the last two digits count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeriodLine(c.period), c.line)
        << c.period.firstMonth << "/" << c.period.lastMonth << "/" << c.period.year;
  }
}

TEST(LauncherAgeCheck, AcceptsThroughTheMonthAfterTheLastMonth) {
  struct Case {
    DatabasePeriod period;
    Date today;
    bool outOfDate;
  };
  const std::vector<Case> cases = {
      {{10, 12, 88}, {1, 31, 1989}, false}, {{10, 12, 88}, {2, 1, 1989}, true},
      {{1, 3, 89}, {4, 30, 1989}, false},   {{1, 3, 89}, {5, 1, 1989}, true},
      {{1, 3, 89}, {12, 22, 2026}, true},   {{12, 12, 26}, {12, 22, 2026}, false},  // made this month
      {{11, 1, 27}, {12, 22, 2026}, false},                                         // period not yet over
      {{11, 1, 27}, {2, 28, 2027}, false},  {{11, 1, 27}, {3, 1, 2027}, true},
      {{10, 12, 99}, {1, 15, 2000}, false},  // across the turn of the century
      {{10, 12, 99}, {2, 15, 2000}, true},  {{1, 1, 1}, {12, 22, 2026}, true},  // every byte missing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutOfDate(c.period, c.today), c.outOfDate)
        << "last month " << c.period.lastMonth << "/" << c.period.year << " today " << c.today.month << "/"
        << c.today.year;
  }
}

// ---------------------------------------------------------- the whole run

using TempFolder = tq::testing::TempDir;

// One launcher run: the data directory gets a copy of the window file so
// that "L=tq.win/" finds it there.
class LauncherRun {
 public:
  explicit LauncherRun(Date today)
      : machine_(display_, keys_, platform::Clock(today, /*virtualTime=*/true),
                 platform::FileSystem(dir_.Path(), dir_.Path() / "B"),
                 platform::Printer((dir_.Path() / "PRINTER.TXT").string()), runner_),
        manager_(machine_, dir_.Path() / "session") {
    fs::copy_file(fs::path(TQ_SOURCE_DIR) / "resources" / "tq.win", dir_.Path() / "tq.win");
  }

  TempFolder& Dir() { return dir_; }
  platform::Machine& Machine() { return machine_; }
  platform::RecordingRunner& Runner() { return runner_; }
  LauncherRun& Type(std::string_view script) {
    keys_.Add(script);
    return *this;
  }

  // Runs the launcher; nullopt when it still waited for a key at the end of the script.
  std::optional<LaunchEnd> Run(const std::string& tail = "", bool noColour = false) {
    try {
      result_ = RunLauncher(machine_, tail, noColour);
      return result_->end;
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }

  std::string Row(int row, int col = 1, int len = platform::kCols) const {
    return machine_.screen.RowText(row, col, len);
  }
  // What the display last showed (the launcher clears the screen at its end).
  std::string ShownRow(int row, int col = 1, int len = platform::kCols) const {
    return display_.LastPresented().RowText(row, col, len);
  }
  const std::vector<std::string>& Commands() const { return manager_.CommandLog(); }
  bool Sent(const std::string& command) const {
    for (const auto& c : Commands()) {
      if (c == command) {
        return true;
      }
    }
    return false;
  }
  bool RanPopupUnload() const {
    for (const auto& call : runner_.calls) {
      if (call.program == "popup" && call.args == std::vector<std::string>{"u="} && !call.replaced) {
        return true;
      }
    }
    return false;
  }
  std::optional<popup::SessionRecord> Session() const { return popup::ReadSession(dir_.Path() / "session"); }
  // What the last run that ended reported of an unreadable date file.
  const UnreadableFile& Unreadable() const { return result_->unreadable; }

 private:
  TempFolder dir_;
  platform::VirtualDisplay display_;
  platform::ScriptKeys keys_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  popup::ScreenManager manager_;
  std::optional<LaunchResult> result_;
};

const Date kToday{12, 22, 2026};

std::string PeriodBytes(int first, int last, int year) { return data::EncodeFltDate({first, last, year}); }

TEST(Launcher, ColourRunLoadsWindowsShowsLogoAndHandsOver) {
  LauncherRun run(kToday);
  run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
  run.Type("SPACE");
  ASSERT_EQ(run.Run(""), LaunchEnd::kHandedOver);

  EXPECT_EQ(run.Dir().Read("MONO.INF"), "0");
  const std::vector<std::string> expected = {"~L=tq.win/", "~s=tqlogo/", "~M={Ctrl-2}/"};
  EXPECT_EQ(run.Commands(), expected);
  EXPECT_TRUE(run.Runner().calls.empty());
  const auto session = run.Session();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->pendingMacro, "{Ctrl-2}");
  // The screen is cleared before the hand-over.
  EXPECT_EQ(run.Row(15), std::string(80, ' '));
}

TEST(Launcher, AnyCommandTailMeansMonochromeAndKeepsFurtherBytes) {
  for (const std::string tail : {"MONO", "x"}) {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
    run.Dir().Write("mono.inf", "0abc");
    run.Type("ENTER");
    ASSERT_EQ(run.Run(tail), LaunchEnd::kHandedOver) << tail;
    EXPECT_EQ(run.Dir().Read("mono.inf"), "1abc") << tail;
    EXPECT_TRUE(run.Sent("~s=tqlogom/")) << tail;
    EXPECT_FALSE(run.Sent("~s=tqlogo/")) << tail;
  }
}

// NO_COLOR set to anything gives the monochrome display as MONO does; set
// empty, it is as good as unset.
TEST(Launcher, NoColourMeansMonochrome) {
  EXPECT_TRUE(NoColourWanted("1"));
  EXPECT_TRUE(NoColourWanted("no"));
  EXPECT_FALSE(NoColourWanted(""));
  EXPECT_FALSE(NoColourWanted(nullptr));
  LauncherRun run(kToday);
  run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
  run.Dir().Write("mono.inf", "0");
  run.Type("ENTER");
  ASSERT_EQ(run.Run("", true), LaunchEnd::kHandedOver);
  EXPECT_EQ(run.Dir().Read("mono.inf"), "1");
  EXPECT_TRUE(run.Sent("~s=tqlogom/"));
  EXPECT_FALSE(run.Sent("~s=tqlogo/"));
}

TEST(Launcher, ShowsWhereTheDataAreAndTheirPeriod) {
  LauncherRun run(kToday);
  run.Dir().Write("fltdate.dat", PeriodBytes(11, 1, 27));
  EXPECT_EQ(run.Run(), std::nullopt);  // waits at the continue prompt
  EXPECT_EQ(run.Row(15, 30, 22), "NOV - JAN 2027 FLIGHTS");
  EXPECT_EQ(run.Row(17, 30, 22), "   HARD DISK IN USE   ");
  EXPECT_EQ(run.Row(22, 12, 59), "PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE");
  EXPECT_EQ(run.Machine().screen.AttrAt(15, 30), platform::MakeAttr(14, 0));
  EXPECT_EQ(run.Machine().screen.AttrAt(22, 12), platform::MakeAttr(14, 0));
  EXPECT_TRUE(run.Machine().screen.cursorVisible);
  // The prompt is written in yellow, then the colour goes back to light grey
  // before the wait for a key.
  EXPECT_EQ(run.Machine().screen.attr, platform::MakeAttr(7, 0));
}

TEST(Launcher, EmptyFileHereTurnsToDriveB) {
  LauncherRun run(kToday);
  run.Dir().Write("B/FLTDATE.DAT", PeriodBytes(12, 12, 26));
  EXPECT_EQ(run.Run(), std::nullopt);
  EXPECT_EQ(run.Row(17, 30, 22), "LAPTOP or A: B: IN USE");
  EXPECT_EQ(run.Row(15, 30, 22), "DEC - DEC 2026 FLIGHTS");
  // The empty file here is created by the look; it marks the data as elsewhere.
  EXPECT_TRUE(fs::exists(run.Dir().Path() / "fltdate.dat"));
  EXPECT_EQ(fs::file_size(run.Dir().Path() / "fltdate.dat"), 0u);
}

TEST(Launcher, NoDatabaseAnywhereReadsAsJanuaryAndIsOutOfDate) {
  LauncherRun run(kToday);
  EXPECT_EQ(run.Run(), std::nullopt);
  EXPECT_EQ(run.Row(17, 30, 22), "LAPTOP or A: B: IN USE");
  EXPECT_EQ(run.Row(15, 30, 22), "JAN - JAN 2001 FLIGHTS");
  EXPECT_EQ(run.Row(22, 15, 46), "FLIGHT DATABASE OUT OF DATE - CONTINUE? (Y/N) ");
  EXPECT_EQ(run.Machine().screen.AttrAt(22, 15), platform::MakeAttr(14, 0));
  EXPECT_EQ(run.Row(22, 12, 3), "   ");              // the continue prompt is not shown
  EXPECT_FALSE(fs::exists(run.Dir().Path() / "B"));  // drive B: is only read
}

// A date file that is there but cannot be read is named with the system's
// reason, never taken for a missing one: no drive B:, no period, and the
// run ends at the next key. A link that loops cannot be read even by root;
// a file of mode 0000 only stops others.
TEST(Launcher, UnreadableDateFileIsNamedWithItsReason) {
  struct Case {
    std::string file;  // made unreadable
    bool loop;         // a link to itself, else mode 0000
    std::string shown;
    std::string reason;
    std::string where;  // row 17
  };
  std::vector<Case> cases = {
      {"fltdate.dat", true, "FLTDATE.DAT CANNOT BE READ: TOO MANY LEVELS OF SYMBOLIC LINKS",
       "Too many levels of symbolic links", std::string(22, ' ')},
      {"B/fltdate.dat", true, "B:FLTDATE.DAT CANNOT BE READ: TOO MANY LEVELS OF SYMBOLIC LINKS",
       "Too many levels of symbolic links", "LAPTOP or A: B: IN USE"},
  };
  if (::geteuid() != 0) {
    cases.push_back({"fltdate.dat", false, "FLTDATE.DAT CANNOT BE READ: PERMISSION DENIED",
                     "Permission denied", std::string(22, ' ')});
  }
  const auto plant = [](LauncherRun& run, const Case& c) {
    const fs::path file = run.Dir().Path() / c.file;
    fs::create_directories(file.parent_path());
    if (c.loop) {
      fs::create_symlink(file.filename(), file);
    } else {
      run.Dir().Write(c.file, PeriodBytes(11, 12, 26));
      fs::permissions(file, fs::perms::none);
    }
    return file;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.reason);
    LauncherRun run(kToday);
    plant(run, c);
    EXPECT_EQ(run.Run(), std::nullopt);  // waits for a key
    const std::size_t left = (80 - c.shown.size()) / 2;
    // In the period's place, the line itself the only one of the row.
    EXPECT_EQ(run.Row(15), std::string(left, ' ') + c.shown + std::string(80 - c.shown.size() - left, ' '));
    EXPECT_EQ(run.Row(17, 30, 22), c.where);
    EXPECT_EQ(run.Row(21, 30, 21), "PRESS ANY KEY TO EXIT");
    EXPECT_EQ(run.Row(22), std::string(80, ' '));  // no question, no prompt to go on

    LauncherRun ended(kToday);
    const fs::path file = plant(ended, c);
    ended.Type("SPACE");
    ASSERT_EQ(ended.Run(), LaunchEnd::kDateFileUnreadable);
    EXPECT_EQ(ended.Unreadable().path, file.string());
    EXPECT_EQ(ended.Unreadable().reason, c.reason);
    EXPECT_FALSE(ended.Sent("~M={Ctrl-2}/"));
    EXPECT_FALSE(ended.RanPopupUnload());
  }
}

TEST(Launcher, UnsetDateEndsBeforeTheDatabaseIsOpened) {
  LauncherRun run(Date{.month = 1, .day = 1, .year = 1980});
  const auto start = run.Machine().clock.Millis();
  ASSERT_EQ(run.Run(), LaunchEnd::kDateNotSet);
  EXPECT_EQ(run.ShownRow(17, 30, 19), "SYSTEM DATE NOT SET");
  EXPECT_GE(run.Machine().clock.Millis() - start, 5000);
  EXPECT_FALSE(fs::exists(run.Dir().Path() / "fltdate.dat"));
  EXPECT_EQ(run.Dir().Read("MONO.INF"), "0");
  EXPECT_FALSE(run.Sent("~M={Ctrl-2}/"));
  EXPECT_FALSE(run.RanPopupUnload());
}

TEST(Launcher, AgeRulesAtTheEdges) {
  struct Case {
    DatabasePeriod period;
    Date today;
    bool asks;
  };
  const std::vector<Case> cases = {
      {{10, 12, 88}, {1, 15, 1989}, false},  {{10, 12, 88}, {2, 1, 1989}, true},
      {{1, 3, 89}, {4, 15, 1989}, false},    {{1, 3, 89}, {5, 15, 1989}, true},
      {{12, 12, 26}, {12, 22, 2026}, false}, {{1, 3, 89}, {12, 22, 2026}, true},
  };
  for (const auto& c : cases) {
    LauncherRun run(c.today);
    run.Dir().Write("fltdate.dat", data::EncodeFltDate(c.period));
    EXPECT_EQ(run.Run(), std::nullopt);
    const bool asked = run.Row(22, 15, 46) == "FLIGHT DATABASE OUT OF DATE - CONTINUE? (Y/N) ";
    EXPECT_EQ(asked, c.asks) << c.period.lastMonth << "/" << c.period.year << " on " << c.today.month << "/"
                             << c.today.year << "\n"
                             << run.Row(22);
  }
}

TEST(Launcher, OutOfDateQuestionAnswers) {
  struct Case {
    const char* keys;
    LaunchEnd end;
  };
  const std::vector<Case> cases = {
      {"\"Y\"", LaunchEnd::kHandedOver}, {"\"y\"", LaunchEnd::kHandedOver}, {"ENTER", LaunchEnd::kHandedOver},
      {"\"N\"", LaunchEnd::kLeft},       {"ESC", LaunchEnd::kLeft},         {"\"x\"", LaunchEnd::kLeft},
      {"ALTY", LaunchEnd::kLeft},        {"ALT1", LaunchEnd::kLeft},        {"F10", LaunchEnd::kLeft},
  };
  for (const auto& c : cases) {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(1, 3, 89));
    run.Type(c.keys);
    ASSERT_EQ(run.Run(), c.end) << c.keys;
    // Neither answer shows the continue prompt.
    EXPECT_NE(run.ShownRow(22, 12, 5), "PRESS") << c.keys;
    EXPECT_EQ(run.Sent("~M={Ctrl-2}/"), c.end == LaunchEnd::kHandedOver) << c.keys;
    EXPECT_EQ(run.RanPopupUnload(), c.end == LaunchEnd::kLeft) << c.keys;
  }
}

TEST(Launcher, ContinuePromptLeavesOnlyOnEscape) {
  struct Case {
    const char* keys;
    LaunchEnd end;
  };
  const std::vector<Case> cases = {
      {"ESC", LaunchEnd::kLeft},       {"\"n\"", LaunchEnd::kHandedOver}, {"ENTER", LaunchEnd::kHandedOver},
      {"F10", LaunchEnd::kHandedOver}, {"ALTX", LaunchEnd::kHandedOver},  {"ALT0", LaunchEnd::kHandedOver},
  };
  for (const auto& c : cases) {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
    run.Type(c.keys);
    ASSERT_EQ(run.Run(), c.end) << c.keys;
    EXPECT_EQ(run.Sent("~M={Ctrl-2}/"), c.end == LaunchEnd::kHandedOver) << c.keys;
    EXPECT_EQ(run.RanPopupUnload(), c.end == LaunchEnd::kLeft) << c.keys;
    EXPECT_EQ(run.Row(22), std::string(80, ' ')) << c.keys;  // cleared at the end
  }
}

// F1 at the continue prompt is the screen manager's: it shows the message the
// prompt announces, and the key that closes it is used up. The launcher
// itself gives F1 no meaning and never leaves on it.
TEST(Launcher, F1AtTheContinuePromptShowsTheMessage) {
  {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
    run.Type("F1");
    EXPECT_EQ(run.Run(), std::nullopt);
    bool shown = false, keysTold = false;
    for (int r = 1; r <= 25; ++r) {
      shown = shown || run.Row(r).find("TQ FLIGHT GUIDE") != std::string::npos;
      // What the keys do: the one that closes the help goes back to the prompt.
      keysTold = keysTold || run.Row(r).find("Any key closes this message and brings back the prompt") !=
                                 std::string::npos;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(keysTold);
  }
  {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
    run.Type("F1 ESC SPACE");
    EXPECT_EQ(run.Run(), LaunchEnd::kHandedOver);
  }
  {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(11, 12, 26));
    run.Type("F1 SPACE ESC");
    EXPECT_EQ(run.Run(), LaunchEnd::kLeft);
  }
}

// F1 at the out-of-date question shows its help like everywhere else; the
// key that closes the help is used up, and the question is still asked.
TEST(Launcher, F1AtTheOutOfDateQuestionShowsItsHelp) {
  {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(1, 3, 89));
    run.Type("F1");
    EXPECT_EQ(run.Run(), std::nullopt);
    bool shown = false, keysTold = false;
    for (int r = 1; r <= 25; ++r) {
      shown = shown || run.Row(r).find("FLIGHT DATABASE OUT OF DATE ") != std::string::npos;
      keysTold = keysTold || run.Row(r).find("Any key closes this message and brings back the question") !=
                                 std::string::npos;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(keysTold);
  }
  for (const char* closing : {"\"N\"", "\"Y\"", "ESC"}) {
    LauncherRun run(kToday);
    run.Dir().Write("fltdate.dat", PeriodBytes(1, 3, 89));
    run.Type(std::string("F1 ") + closing + " \"Y\"");
    EXPECT_EQ(run.Run(), LaunchEnd::kHandedOver) << closing;
  }
  LauncherRun run(kToday);
  run.Dir().Write("fltdate.dat", PeriodBytes(1, 3, 89));
  run.Type("F1 SPACE \"N\"");
  EXPECT_EQ(run.Run(), LaunchEnd::kLeft);
}

}  // namespace
}  // namespace tq::launcher
