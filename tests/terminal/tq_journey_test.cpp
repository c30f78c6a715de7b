// Journeys through the real programs in a real terminal (tmux): the start
// command from a shell prompt to the end of the run, and the guide on its
// own. Each journey has its own data folder with a small sample database,
// its own session record, a fixed date and a tmux socket of its own; every
// wait has a deadline. After a run the shell must answer again with the
// terminal modes it had before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace journey;

TEST(TqJourney, LogoMainMenuFurtherInformationAndExit) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToTheMainMenu(shell, folder));
  auto& tmux = shell.Tmux();
  EXPECT_TRUE(tmux.WaitForText("TQ FLIGHT GUIDE")) << tmux.Screen();  // the border screen

  ASSERT_TRUE(tmux.SendKeys({"H", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("FURTHER INFORMATION")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"E", "Enter"}));
  ASSERT_TRUE(tmux.WaitForTextGone("FURTHER INFORMATION")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();

  ExitFromTheMainMenu(shell, folder);
}

TEST(TqJourney, FlightsShowsTheLoadingLineAndTheQueryForm) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToThePrompt(shell, folder));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();

  // The loading line is drawn and at once replaced by the form: it is
  // looked for in what was written to the terminal.
  const fs::path log = folder.Root() / "output.log";
  ASSERT_TRUE(shell.RecordOutput(log));
  ASSERT_TRUE(tmux.SendKeys({"F", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("STOPS: NON-STOP ONE-STOP")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("F1-HLP F2-CIT F3-AIR")) << tmux.Screen();
  EXPECT_NE(ReadFile(log).find("Loading...Please Wait"), std::string::npos);

  // Escape leads back to the main menu, "Exit" ends the run.
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ExitFromTheMainMenu(shell, folder);
}

TEST(TqJourney, EscapeAtTheLauncherRunsNothingMore) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToThePrompt(shell, folder));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("ended-0")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("MAIN MENU"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(ReadFile(folder.Data() / "MONO.INF"), "0");
  ExpectRunEnded(shell, folder, "ended-0", false);
}

TEST(TqJourney, EmptyIndexFileEndsWithOneLineOnStandardError) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToThePrompt(shell, folder));
  {
    // Emptied while the launcher waits, before the guide opens it.
    const std::ofstream emptied(folder.Data() / "airlequi.dta", std::ios::trunc);
  }
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"F", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
  // The rows joined without line ends, so that the wrapped line reads whole.
  std::string flow;
  for (const std::string& row : tmux.Capture()) {
    flow += row;
  }
  const std::string line =
      "tqmain: the index file " + (folder.Data() / "airlequi.dta").string() + " is empty";
  EXPECT_NE(flow.find(line), std::string::npos) << tmux.Screen();
  ExpectRunEnded(shell, folder, "ended-1", true);  // the screen manager stays loaded
}

// The command tail goes through "tq" to the launcher: "MONO" writes "1" and
// the guide then shows its screen frame without colours.
TEST(TqJourney, MonoTailReachesTheLauncherAndTheGuide) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.Tmux().Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.Start("tq", "MONO"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE"))
      << tmux.Screen();
  EXPECT_EQ(ReadFile(folder.Data() / "MONO.INF"), "1");
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  // Rows 2 and 3 of the frame (labels, headings) are above the menu: in the
  // colour frame they are yellow and cyan, in the monochrome one neither.
  const std::string shown = tmux.CaptureWithAttributes();
  std::size_t rowStart = 0;
  for (int row = 1; row <= 3; ++row) {
    const std::size_t rowEnd = shown.find('\n', rowStart);
    ASSERT_NE(rowEnd, std::string::npos);
    const std::string line = shown.substr(rowStart, rowEnd - rowStart);
    EXPECT_EQ(line.find("\x1b[93m"), std::string::npos) << "row " << row;
    EXPECT_EQ(line.find("\x1b[96m"), std::string::npos) << "row " << row;
    rowStart = rowEnd + 1;
  }
  ExitFromTheMainMenu(shell, folder);
}

// "tq" without a guide beside it (and none on PATH): after the launcher has
// handed over, the run ends with a message and takes the session with it.
TEST(TqJourney, MissingGuideEndsTheRunAndRemovesTheSession) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  const fs::path bin = folder.Root() / "bin";
  fs::create_directories(bin);
  for (const char* name : {"tq", "tqstart", "popup", "tq.win"}) {
    fs::copy_file(fs::path(kBinDir) / name, bin / name);
  }
  ShellJourney shell(folder);
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.Tmux().Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.Type("PATH=/usr/bin:/bin '" + (bin / "tq").string() + "'; echo ended-$?"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE"))
      << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("tq: tqmain could not be started"), std::string::npos) << tmux.Screen();
  ExpectRunEnded(shell, folder, "ended-1", false);
}

// The guide on its own (no launcher, no session): the border screen and the
// main menu in 80 x 25, and an answer read back from the menu.
TEST(TqmainJourney, BorderScreenMainMenuAndAnAnswerReadBack) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  TmuxSession tmux(
      {.command = {kBinDir + "/tqmain"}, .env = JourneyEnvironment(folder), .workDir = folder.Data()});
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[1].find("TQ FLIGHT GUIDE"), std::string::npos) << tmux.Screen();
  EXPECT_NE(rows[2].find("TO:"), std::string::npos) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Hotels        And further information"), std::string::npos);

  // "Hotels" is typed back and read at the top frame, which is repainted.
  ASSERT_TRUE(tmux.SendKeys({"Down", "Down", "Down", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("FURTHER INFORMATION")) << tmux.Screen();
  rows = tmux.Capture();
  EXPECT_EQ(rows[0].find("Hotels"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(rows[0].substr(0, 3), "\xE2\x95\x93") << tmux.Screen();  // the frame's corner stays

  ASSERT_TRUE(tmux.SendKeys({"E", "Enter"}));
  ASSERT_TRUE(tmux.WaitForTextGone("FURTHER INFORMATION")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"E", "Enter"}));
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
}

// A runtime folder that is missing (as after su) does not stop the session:
// it is opened and removed in the private folder under /tmp instead. A
// session that cannot be written at all is reported by its path, with a
// hint that fits.
TEST(TqStart, SessionWithoutARuntimeFolderAndOneThatCannotBeWritten) {
  const std::string popup = kBinDir + "/popup";
  for (const char* runtime : {"XDG_RUNTIME_DIR=/nonexistent-tq-runtime", "XDG_RUNTIME_DIR="}) {
    SCOPED_TRACE(runtime);
    EXPECT_EQ(RunCommand({"env", "-u", "TQ_SESSION", runtime, popup}).status, 0);
    EXPECT_EQ(RunCommand({"env", "-u", "TQ_SESSION", runtime, popup, "u="}).status, 0);
  }
  const CommandResult tq =
      RunCommand({"sh", "-c", "TQ_SESSION=/nonexistent-tq-folder/session \"$0\" 2>&1", kBinDir + "/tq"});
  EXPECT_EQ(tq.status, 1);
  EXPECT_NE(tq.out.find("tq: cannot write the session record /nonexistent-tq-folder/session: "),
            std::string::npos)
      << tq.out;
  EXPECT_NE(tq.out.find("TQ_SESSION may name a file in a folder you can write"), std::string::npos) << tq.out;
  EXPECT_EQ(tq.out.find("beside"), std::string::npos) << tq.out;
}

}  // namespace
// A TQ_TODAY that is no date stops every program before it starts, with a
// line that names the setting, instead of the system date taken silently.
TEST(TqStart, ATodaySettingThatIsNoDateIsRefusedByEveryProgram) {
  const struct {
    const char* program;
    int status;
  } programs[] = {{"tq", 1}, {"tqstart", 1}, {"tqmain", 1}, {"tqfind", 2}, {"tqdata", 2}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    const CommandResult run =
        RunCommand({"sh", "-c", "TQ_TODAY=12-25-26 \"$0\" 2>&1 </dev/null", kBinDir + "/" + p.program});
    EXPECT_EQ(run.status, p.status) << run.out;
    EXPECT_EQ(run.out,
              std::string(p.program) +
                  ": TQ_TODAY is \"12-25-26\", which is not a date: write it MM-DD-YYYY (12-25-2026), "
                  "or unset it for the system date\n");
  }
}

}  // namespace tq::testing
