// What the journeys through the start command share: a data folder with a
// small sample database and its own session record, a shell in tmux started
// in it, and the checks every run ends with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing::journey {

namespace fs = std::filesystem;

inline const std::string kBinDir = TQ_BIN_DIR;
inline const char* const kToday = "12-22-2026";
// The sample database is made for these months, so the launcher accepts it today.
inline const char* const kPeriodLine = "DEC - FEB 2027 FLIGHTS";

inline std::string ReadFile(const fs::path& path) { return TempDir::ReadFile(path); }

// A temporary folder holding the data folder "db" and the session record.
class JourneyFolder {
 public:
  // Makes the small sample database with the database tool, before any
  // program is started in the data folder (the tool replaces the folder).
  JourneyFolder() {
    made_ = RunCommand({kBinDir + "/tqdata", "sample", Data().string(), "--scale", "small", "--period",
                        "12-02", "--year", "27"})
                .status == 0;
  }
  JourneyFolder(const JourneyFolder&) = delete;
  JourneyFolder& operator=(const JourneyFolder&) = delete;

  fs::path Data() const { return root_ / "db"; }
  fs::path Session() const { return root_ / "session"; }
  fs::path Root() const { return root_; }

  bool DatabaseMade() const { return made_; }

 private:
  tq::testing::TempDir dir_{"tq-journey"};
  fs::path root_ = dir_.Path();
  bool made_ = false;
};

inline std::vector<std::pair<std::string, std::string>> JourneyEnvironment(const JourneyFolder& folder) {
  return {{"TQ_SESSION", folder.Session().string()},
          {"TQ_TODAY", kToday},
          {"HISTFILE", "/dev/null"},
          {"LANG", "C.UTF-8"}};
}

// A shell in tmux, in the data folder, from which the programs are started
// as a person would.
class ShellJourney {
 public:
  explicit ShellJourney(const JourneyFolder& folder)
      : folder_(folder),
        tmux_({.command = {"bash", "--norc", "--noprofile", "-i"},
               .env = JourneyEnvironment(folder),
               .workDir = folder.Data()}) {}

  TmuxSession& Tmux() { return tmux_; }

  // Types a command line and Enter.
  bool Type(const std::string& line) { return tmux_.SendText(line) && tmux_.SendKeys({"Enter"}); }

  // The shell answers: an arithmetic result only the shell can produce.
  bool ShellAnswers(const std::string& tag) {
    if (!Type("echo " + tag + "-$((6*7))")) {
      return false;
    }
    return tmux_.WaitForText(tag + "-42");
  }

  // Saves the terminal modes into a file of the folder.
  bool SaveModes(const std::string& name) {
    if (!Type("stty -a > " + (folder_.Root() / name).string() + "; echo saved-" + name + "-$((1+1))")) {
      return false;
    }
    return tmux_.WaitForText("saved-" + name + "-2");
  }

  // Starts a program and, when it ends, prints its status as "ended-N".
  bool Start(const std::string& program, const std::string& args = "") {
    return Type("'" + kBinDir + "/" + program + "' " + args + "; echo ended-$?");
  }

  // Starts copying everything the programs write to the terminal into a file,
  // so that a line shown only for a moment can be found.
  bool RecordOutput(const fs::path& log) {
    const std::string socket = tmux_.Display("#{socket_path}");
    const std::string pane = tmux_.Display("#{pane_id}");
    return RunCommand({"tmux", "-S", socket, "pipe-pane", "-t", pane, "-o", "cat >> '" + log.string() + "'"})
               .status == 0;
  }

 private:
  const JourneyFolder& folder_;
  TmuxSession tmux_;
};

// What every journey checks at its end: the shell is back and answers, the
// terminal has the modes it had before, the session record is gone.
inline void ExpectTerminalAsBefore(ShellJourney& shell, const JourneyFolder& folder) {
  EXPECT_TRUE(shell.ShellAnswers("pong")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("after")) << shell.Tmux().Screen();
  const std::string before = ReadFile(folder.Root() / "before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(ReadFile(folder.Root() / "after"), before);
}

// Starts "tq" from the shell and waits for the launcher's prompt.
inline void StartTqToThePrompt(ShellJourney& shell, const JourneyFolder& folder) {
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.Tmux().Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.Start("tq"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("F L I G H T    G U I D E")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE"))
      << tmux.Screen();
  const auto rows = tmux.Capture();
  EXPECT_EQ(rows[14].substr(29, 22), kPeriodLine) << tmux.Screen();
  EXPECT_EQ(rows[16].substr(29, 22), "   HARD DISK IN USE   ") << tmux.Screen();
}

// Starts "tq", passes the launcher's prompt with Space and waits for the
// guide's main menu.
inline void StartTqToTheMainMenu(ShellJourney& shell, const JourneyFolder& folder) {
  ASSERT_NO_FATAL_FAILURE(StartTqToThePrompt(shell, folder));
  ASSERT_TRUE(shell.Tmux().SendKeys({"Space"}));
  ASSERT_TRUE(shell.Tmux().WaitForText("MAIN MENU")) << shell.Tmux().Screen();
}

// The end of a run as every journey checks it: the status the shell
// printed ("ended-N"), whether the session record stayed, and the terminal
// as before.
inline void ExpectRunEnded(ShellJourney& shell, const JourneyFolder& folder, const std::string& ended,
                           bool sessionKept) {
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText(ended)) << tmux.Screen();
  EXPECT_EQ(fs::exists(folder.Session()), sessionKept);
  ExpectTerminalAsBefore(shell, folder);
}

// "Exit" from the main menu: the run ends with status 0 and takes the
// session with it.
inline void ExitFromTheMainMenu(ShellJourney& shell, const JourneyFolder& folder) {
  ASSERT_TRUE(shell.Tmux().SendKeys({"E", "Enter"}));
  ExpectRunEnded(shell, folder, "ended-0", false);
}

}  // namespace tq::testing::journey
