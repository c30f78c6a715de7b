// The tmux harness itself: size, environment, folder, typed keys, the wait
// deadline, the exit status and the screen left behind. And the terminal
// back end giving the terminal back on every way out: this test program is
// started again in tmux as a small full-screen program (the probe below)
// that ends in each of the ways a program can end.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/restore.h"
#include "platform/screen.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

// The probe: draws a screen, then ends as the key pressed says. A record
// file beside the pid file is to go when a signal ends it.
int RunProbe(const char* pidFile) {
  platform::Terminal terminal = platform::OpenTerminal();
  if (!terminal.display) {
    std::fprintf(stderr, "%s\n", terminal.error.c_str());
    return 1;
  }
  const std::string record = std::string(pidFile) + ".record";
  std::ofstream(record) << "session\n";
  platform::restore::SetRemoveOnSignal(record);
  std::ofstream(pidFile) << ::getpid() << "\n";
  platform::TextScreen screen;
  screen.SetColour(15, 1);
  screen.Clear();
  screen.Locate(12, 30);
  screen.Print("PROBE \xC9\xCD\xBB READY");
  screen.ShowCursor(false);
  platform::Keyboard keyboard(*terminal.keys);
  keyboard.SetBeforeWait([&] { terminal.display->Present(screen); });
  for (;;) {
    const platform::Key key = keyboard.ReadKey();
    if (key == platform::Character('q')) {
      terminal.display->Release();
      return 0;
    }
    if (key == platform::Character('x')) {
      std::exit(5);  // without a release: the exit handler restores
    }
    if (key == platform::Character('a')) {
      std::abort();
    }
    if (key == platform::Character('s')) {
      ::raise(SIGSEGV);
    }
    if (key == platform::Character('e')) {
      throw std::runtime_error("uncaught");
    }
    if (key == platform::Character('\x03') || key == platform::Character('\x1c')) {
      screen.Locate(13, 30);
      screen.Print(key == platform::Character('\x03') ? "GOT CTRL-C " : "GOT CTRL-\\");
    }
  }
}

// Started with TQ_TERMINAL_PROBE set, this program is the probe and never
// reaches the tests.
const bool probeRan = [] {
  if (const char* pidFile = std::getenv("TQ_TERMINAL_PROBE")) {
    std::exit(RunProbe(pidFile));
  }
  return false;
}();

TEST(TmuxHarness, RunsAProgramInAnEightyByTwentyFiveTerminal) {
  TQ_SKIP_WITHOUT_TMUX();
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  TmuxSession session(
      {.command = {"sh", "-c",
                   "stty size; pwd; echo \"v=$HARNESS_VAR t=$TERM\"; stty -a | grep -o -- '-icanon' ;"
                   "printf 'ready> '; read x; echo \"got:$x\"; exit 3"},
       .env = {{"HARNESS_VAR", "a b"}},
       .workDir = dir});
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitForText("ready> ")) << session.Screen();
  const auto rows = session.Capture();
  ASSERT_EQ(rows.size(), 25u);
  for (const auto& row : rows) {
    EXPECT_EQ(row.size(), 80u);
  }
  EXPECT_EQ(rows[0].substr(0, 5), "25 80");
  EXPECT_EQ(rows[1].substr(0, dir.string().size()), dir.string());
  EXPECT_EQ(rows[2].substr(0, 24), "v=a b t=tmux-256color   ");
  EXPECT_EQ(session.Display("#{pane_width}x#{pane_height}"), "80x25");

  // A text that never comes: false at the deadline, not a hang.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.WaitForText("never shown", std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(session.WaitForExit(std::chrono::milliseconds(100)), std::nullopt);

  ASSERT_TRUE(session.SendText("hello; $HOME"));
  ASSERT_TRUE(session.SendKeys({"Enter"}));
  EXPECT_EQ(session.WaitForExit(), 3) << session.Screen();
  // The screen as the program left it, though tmux has written its notice.
  const auto left = session.Capture();
  EXPECT_EQ(left[0].substr(0, 5), "25 80");
  EXPECT_EQ(left[3].substr(0, 19), "ready> hello; $HOME");
  EXPECT_EQ(left[4].substr(0, 18), "got:hello; $HOME  ");
  EXPECT_EQ(session.Screen().find("Pane is dead"), std::string::npos);
}

TEST(TmuxHarness, ReportsADeathBySignal) {
  TQ_SKIP_WITHOUT_TMUX();
  TmuxSession session({.command = {"sleep", "30"}, .env = {}, .workDir = {}});
  ASSERT_TRUE(session.Started());
  ASSERT_GT(session.Pid(), 0);
  ::kill(session.Pid(), SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

struct WayOut {
  const char* name;
  std::vector<std::string> keys;  // sent to the probe
  int signal;                     // or sent to it
  int status;                     // how the shell sees it end
  bool recordKept;                // the record file outlives the probe
};

TEST(TerminalBackEnd, GivesTheTerminalBackOnEveryWayOut) {
  TQ_SKIP_WITHOUT_TMUX();
  const WayOut ways[] = {
      {"normal end", {"q"}, 0, 0, true},
      {"exit without release", {"x"}, 0, 5, true},
      // Ctrl-C and Ctrl-\ are keys while the screen is up.
      {"Ctrl-C and Ctrl-\\ then a normal end", {"C-c", "C-\\", "q"}, 0, 0, true},
      {"SIGINT", {}, SIGINT, 128 + SIGINT, false},
      {"SIGQUIT", {}, SIGQUIT, 128 + SIGQUIT, false},
      {"SIGTERM", {}, SIGTERM, 128 + SIGTERM, false},
      {"SIGHUP", {}, SIGHUP, 128 + SIGHUP, false},
      {"abort", {"a"}, 0, 128 + SIGABRT, false},
      {"crash", {"s"}, 0, 128 + SIGSEGV, false},
      {"uncaught exception", {"e"}, 0, 128 + SIGABRT, false},
  };
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tq-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string pidFile = (dir / "pid").string();
  // The shell notes the terminal modes, runs the probe, and compares. Its
  // traps keep it alive through Ctrl-C; the probe gets the default action.
  const std::string script =
      "trap : INT QUIT; echo shell line; stty -g > before; \"$0\"; echo \"status=$?\"; stty -g > after;"
      "cmp -s before after && echo modes-kept; echo probe-end; read x";
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    std::filesystem::remove(pidFile);
    TmuxSession session({.command = {"sh", "-c", script, self.string()},
                         .env = {{"TQ_TERMINAL_PROBE", pidFile}, {"LANG", "C.UTF-8"}},
                         .workDir = dir});
    ASSERT_TRUE(session.Started());
    ASSERT_TRUE(session.WaitForText("PROBE ╔═╗ READY")) << session.Screen();
    EXPECT_EQ(session.Display("#{alternate_on}#{cursor_flag}"), "10");
    if (!way.keys.empty()) {
      session.SendKeys(way.keys);
    }
    if (way.signal != 0) {
      pid_t pid = 0;
      std::ifstream(pidFile) >> pid;
      ASSERT_GT(pid, 0);
      ::kill(pid, way.signal);
    }
    // The last line the shell prints, so that the mode comparison has run.
    ASSERT_TRUE(session.WaitForText("probe-end")) << session.Screen();
    EXPECT_EQ(std::filesystem::exists(pidFile + ".record"), way.recordKept);
    std::filesystem::remove(pidFile + ".record");
    const std::string screen = session.Screen();
    EXPECT_NE(screen.find("status=" + std::to_string(way.status) + " "), std::string::npos) << screen;
    EXPECT_NE(screen.find("modes-kept"), std::string::npos) << screen;
    EXPECT_NE(screen.find("shell line"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("PROBE"), std::string::npos) << screen;
    // The normal screen with a visible cursor again.
    EXPECT_EQ(session.Display("#{alternate_on}#{cursor_flag}"), "01");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tq::testing
