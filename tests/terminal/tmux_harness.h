// A program in a real terminal for tests: a detached tmux session of a fixed
// size on a socket of its own (never the user's tmux, never a user
// configuration), keys sent as a person types them, and the screen read
// back as text rows. Every wait has a deadline and answers false when it
// passes, so a journey fails instead of hanging.
//
//   TQ_SKIP_WITHOUT_TMUX();
//   TmuxSession tq({.command = {TQ_BIN_DIR "/tqmain"}, .workDir = data});
//   ASSERT_TRUE(tq.WaitForText("FLIGHTS"));
//   tq.SendText("DENVER");
//   tq.SendKeys({"Tab", "F2"});
//   EXPECT_EQ(tq.Capture()[3].substr(0, 10), "...");
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tq::testing {

// Output and exit status of a command run without a shell.
struct CommandResult {
  int status = -1;  // -1: it could not be run
  std::string out;
};

inline CommandResult RunCommand(const std::vector<std::string>& argv) {
  CommandResult result;
  int out[2];
  if (argv.empty() || ::pipe2(out, O_CLOEXEC) != 0) return result;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(out[0], buffer, sizeof buffer)) != 0) {
    if (got > 0)
      result.out.append(buffer, static_cast<std::size_t>(got));
    else if (errno != EINTR)
      break;
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class TmuxSession {
 public:
  struct Options {
    std::vector<std::string> command;  // the program and its arguments, run without a shell
    std::vector<std::pair<std::string, std::string>> env;  // set for the program
    std::filesystem::path workDir;                         // empty: the test's current directory
    std::string term = "tmux-256color";                    // TERM inside the pane
    int cols = 80;
    int rows = 25;
  };

  // True when tmux can be run here.
  static bool Available() { return RunCommand({"tmux", "-V"}).status == 0; }

  explicit TmuxSession(Options options) : options_(std::move(options)) {
    static std::atomic<int> counter{0};
    socket_ = "tq-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::vector<std::string> argv = Tmux({"start-server",
                                          ";",
                                          "set-option",
                                          "-g",
                                          "remain-on-exit",
                                          "on",
                                          ";",
                                          "set-option",
                                          "-g",
                                          "status",
                                          "off",
                                          ";",
                                          "set-option",
                                          "-g",
                                          "default-terminal",
                                          options_.term,
                                          ";",
                                          "new-session",
                                          "-d",
                                          "-s",
                                          kSession,
                                          "-x",
                                          std::to_string(options_.cols),
                                          "-y",
                                          std::to_string(options_.rows)});
    if (!options_.workDir.empty()) {
      argv.push_back("-c");
      argv.push_back(options_.workDir.string());
    }
    // Through env: two or more words make tmux exec the program itself
    // rather than hand a command line to a shell.
    argv.push_back("--");
    argv.push_back("env");
    for (const auto& [name, value] : options_.env) argv.push_back(name + "=" + value);
    for (const std::string& word : options_.command) argv.push_back(word);
    started_ = !options_.command.empty() && RunCommand(argv).status == 0;
    if (started_) {
      socketPath_ = Display("#{socket_path}");
      programPid_ = std::atoi(Display("#{pane_pid}").c_str());
    }
  }

  // Ends the server; tmux leaves its socket file behind, so it goes too.
  // The program ends on the hang-up a moment later: waiting for it keeps
  // it from writing into a test folder that is being removed.
  ~TmuxSession() {
    RunCommand(Tmux({"kill-server"}));
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
    for (int k = 0; programPid_ > 0 && k < 200 && Running(programPid_); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  int Rows() const { return options_.rows; }
  int Cols() const { return options_.cols; }

  // Keys by tmux name ("Enter", "Escape", "F2", "C-c", "BTab", "M-p",
  // "PPage", "C-Home"). After an Escape the next key waits a moment, so the
  // program sees a lone Esc rather than the start of a sequence.
  bool SendKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (RunCommand(Tmux({"send-keys", "-t", kSession, key})).status != 0) return false;
      if (key == "Escape" || key == "C-[") std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return true;
  }

  // Text typed literally, character by character.
  bool SendText(std::string_view text) {
    return RunCommand(Tmux({"send-keys", "-t", kSession, "-l", std::string(text)})).status == 0;
  }

  // Waits until condition holds (true) or the timeout passes (false).
  template <typename Condition>
  bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return WaitUntil(condition, timeout);
  }

  // Bytes sent as they are (a mouse report, say), whatever tmux would make
  // of them as keys.
  bool SendBytes(std::string_view bytes) {
    std::vector<std::string> args = {"send-keys", "-t", kSession, "-H"};
    for (const char ch : bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(ch));
      args.emplace_back(hex);
    }
    return RunCommand(Tmux(args)).status == 0;
  }

  // A left click at a cell (row and column from 1) as a terminal reports
  // it in the SGR form: the press, then the release.
  bool Click(int row, int col) {
    const std::string cell = std::to_string(col) + ";" + std::to_string(row);
    return SendBytes("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m");
  }

  // A turn of the wheel, down or up, at a cell.
  bool Wheel(bool down, int row, int col) {
    return SendBytes(std::string("\x1b[<") + (down ? "65;" : "64;") + std::to_string(col) + ";" +
                     std::to_string(row) + "M");
  }

  // Text pasted in one piece, bracketed when the program asked for that
  // (line ends arrive as CR, as a terminal pastes them).
  bool PasteText(std::string_view text) {
    return RunCommand(Tmux({"set-buffer", "-b", "tq-paste", "--", std::string(text)})).status == 0 &&
           RunCommand(Tmux({"paste-buffer", "-p", "-d", "-b", "tq-paste", "-t", kSession})).status == 0;
  }

  // Copies everything the program writes to the terminal from now on into
  // a file (escape sequences included).
  bool RecordOutput(const std::filesystem::path& log) {
    return RunCommand(Tmux({"pipe-pane", "-t", kSession, "-o", "cat >> '" + log.string() + "'"})).status == 0;
  }

  // The screen as Rows() rows of Cols() characters (UTF-8 for what is not
  // ASCII). After the program ended, the screen it left.
  std::vector<std::string> Capture() {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", kSession};
    if (Dead()) {
      // tmux scrolls a dead pane up one line to write its notice: take that
      // line back from the history and leave the notice out.
      args.insert(args.end(), {"-S", "-1", "-E", std::to_string(options_.rows - 2)});
    }
    return Rows(RunCommand(Tmux(args)).out);
  }

  // The captured rows joined by line ends, for messages and searches.
  std::string Screen() {
    std::string text;
    for (const std::string& row : Capture()) text += row + "\n";
    return text;
  }

  // The screen with the escape sequences of its colours and attributes;
  // with trailing blanks, blanks written at a row's end are kept (a row
  // still ends at its last cell written since the row was cleared).
  std::string CaptureWithAttributes(bool trailingBlanks = false) {
    std::vector<std::string> args = {"capture-pane", "-p", "-e", "-t", kSession};
    if (trailingBlanks) args.push_back("-N");
    return RunCommand(Tmux(args)).out;
  }

  // Waits until the screen shows text; false when the time is up first.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeout);
  }

  // Waits until the screen no longer shows text.
  bool WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return WaitUntil([&] { return Screen().find(text) == std::string::npos; }, timeout);
  }

  // Waits for the program to end: its exit status (128 + the signal when
  // one ended it), or nullopt when it still runs at the deadline.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // The pane is dead when its terminal closes; the status follows once
    // tmux has collected the process.
    std::string code, signal;
    const bool ended = WaitUntil(
        [&] {
          const std::string status = Display("#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}");
          const std::size_t first = status.find('|');
          const std::size_t second = status.find('|', first + 1);
          if (status.substr(0, first) != "1" || second == std::string::npos) return false;
          code = status.substr(first + 1, second - first - 1);
          signal = status.substr(second + 1);
          if (!code.empty() || !signal.empty()) return true;
          // tmux at times misses the end of the process; any child of its
          // own that ends makes it collect every ended process.
          RunCommand(Tmux({"run-shell", "true"}));
          return false;
        },
        timeout);
    if (!ended) return std::nullopt;
    return code.empty() ? 128 + std::atoi(signal.c_str()) : std::atoi(code.c_str());
  }

  // A tmux format of the pane, e.g. "#{pane_width}x#{pane_height}".
  std::string Display(const std::string& format) {
    std::string out = RunCommand(Tmux({"display-message", "-p", "-t", kSession, format})).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // Resizes the pane (the program gets SIGWINCH); Rows(), Cols() and the
  // captures follow.
  bool Resize(int cols, int rows) {
    if (RunCommand(
            Tmux({"resize-window", "-t", kSession, "-x", std::to_string(cols), "-y", std::to_string(rows)}))
            .status != 0) {
      return false;
    }
    options_.cols = cols;
    options_.rows = rows;
    return true;
  }

  // The program's process, for sending it signals; 0 when unknown.
  pid_t Pid() { return static_cast<pid_t>(std::atoi(Display("#{pane_pid}").c_str())); }

 private:
  static constexpr const char* kSession = "tq";

  std::vector<std::string> Tmux(std::vector<std::string> args) const {
    std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  bool Dead() { return Display("#{pane_dead}") == "1"; }

  template <typename Condition>
  static bool WaitUntil(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Exactly Rows() rows, each padded or cut to Cols() characters.
  std::vector<std::string> Rows(const std::string& text) const {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size() && static_cast<int>(rows.size()) < options_.rows) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      rows.push_back(PadToWidth(text.substr(start, end - start)));
      start = end + 1;
    }
    while (static_cast<int>(rows.size()) < options_.rows) rows.push_back(std::string(options_.cols, ' '));
    return rows;
  }

  // Pads with blanks to Cols() characters, counting a UTF-8 character as one.
  std::string PadToWidth(std::string row) const {
    int characters = 0;
    for (char ch : row) {
      if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++characters;
    }
    if (characters < options_.cols) row.append(static_cast<std::size_t>(options_.cols - characters), ' ');
    return row;
  }

  Options options_;
  std::string socket_;
  std::string socketPath_;
  pid_t programPid_ = 0;

  // An ended process can wait a while for its parent to collect it: as a
  // zombie it no longer runs.
  static bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size()) return false;
    const char state = text[close + 2];
    return state != 'Z' && state != 'X';
  }
  bool started_ = false;
};

}  // namespace tq::testing

// Skips the test when tmux is not installed.
#define TQ_SKIP_WITHOUT_TMUX()                                                             \
  do {                                                                                     \
    if (!::tq::testing::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"; \
  } while (0)
