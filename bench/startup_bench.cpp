// Start-up time: how long the guide takes from the start of its process to
// the moment its first screen is on the terminal and it waits for the user,
// against a bare curses program that draws a whole screen and waits for a
// key (startup_reference). Each program runs N times, in turn, in a pseudo-
// terminal of 80 x 25 with the same terminal type and locale, in a sample
// database made for the run. A screen counts as shown when the text a
// person would read there has arrived on the terminal: the bytes written
// are stripped of control sequences and searched for the screen's text.
// tqmain shows the main menu ("Leave the guide", its last entry); tq shows
// the launcher's prompt, gets Enter at once, and then tqmain's main menu,
// so the chain's time leaves out no step and no waiting for the user. The
// runs are interleaved and their medians compared with the reference's:
// the chain's two steps (to the prompt, and from the prompt to the main
// menu) must each stay within 2 x, tqmain alone within 1.5 x; the last
// lines say which goals were met.
// --against DIR adds the same two from another build (an older one), run
// in the same rounds, so that both meet the same load.
//
//   startup_bench [--runs N] [--term TYPE] [--bin DIR] [--against DIR]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStepTimeoutMs = 10000;

// One screen to wait for, and the key typed as soon as it shows (none for
// the last screen).
struct Step {
  std::string label;               // what the time up to this screen is
  std::vector<std::string> texts;  // any of them marks the screen
  std::string reply;
};

struct Program {
  std::string label;
  fs::path path;
  std::vector<Step> steps;
  // Ratios to the reference that this program must keep: a step's own time
  // (since the screen before), or the whole start (step -1).
  std::vector<std::pair<int, double>> goals;
};

struct Goal {
  std::string what;
  double ratio;
  double limit;
};

// What one start measured: the time to each screen, and the bytes the
// program wrote to the terminal up to the last one.
struct Run {
  std::vector<double> stepMs;
  std::size_t bytes = 0;
  long pageFaults = 0;  // minor faults of the process and its ended children
};

// Keeps the text of terminal output: control sequences (CSI, OSC, two-byte
// escapes, charset selection) and control characters are dropped.
class TextOfOutput {
 public:
  void Feed(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      Take(static_cast<unsigned char>(bytes[i]));
    }
  }
  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  enum class State { kText, kEscape, kCsi, kOsc, kOscEscape, kCharset };

  void Take(unsigned char c) {
    switch (state_) {
      case State::kText:
        if (c == 0x1b) {
          state_ = State::kEscape;
        } else if (c >= 0x20 && c != 0x7f) {
          text_.push_back(static_cast<char>(c));
        }
        return;
      case State::kEscape:
        state_ = c == '['                 ? State::kCsi
                 : c == ']'               ? State::kOsc
                 : (c == '(' || c == ')') ? State::kCharset
                                          : State::kText;
        return;
      case State::kCsi:
        if (c >= 0x40 && c <= 0x7e) {
          state_ = State::kText;
        }
        return;
      case State::kOsc:
        state_ = c == 0x07 ? State::kText : c == 0x1b ? State::kOscEscape : State::kOsc;
        return;
      case State::kOscEscape:
      case State::kCharset:
        state_ = State::kText;
        return;
    }
  }

  State state_ = State::kText;
  std::string text_;
};

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<std::string> Environment(const std::string& term, const fs::path& session) {
  std::vector<std::string> env;
  const auto replaced = [](const std::string& entry) {
    for (const char* name : {"TERM=", "LANG=", "LC_", "TQ_SESSION=", "COLUMNS=", "LINES="}) {
      if (entry.rfind(name, 0) == 0) {
        return true;
      }
    }
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!replaced(*e)) {
      env.emplace_back(*e);
    }
  }
  env.push_back("TERM=" + term);
  env.push_back("LANG=C.UTF-8");
  env.push_back("LC_ALL=C.UTF-8");
  env.push_back("TQ_SESSION=" + session.string());
  return env;
}

[[noreturn]] void ExecIn(const fs::path& dir, const fs::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  if (::chdir(dir.c_str()) != 0) {
    _exit(126);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (const std::string& e : env) {
    envp.push_back(const_cast<char*>(e.c_str()));
  }
  envp.push_back(nullptr);
  ::execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

bool MakeSample(const fs::path& bin, const fs::path& db) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ExecIn(db.parent_path(), bin / "tqdata", {"sample", db.string()}, Environment("dumb", db / "none"));
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Shows(const std::string& text, const Step& step) {
  return std::any_of(step.texts.begin(), step.texts.end(),
                     [&](const std::string& t) { return text.find(t) != std::string::npos; });
}

// Reads what the program writes until the step's screen shows; false on a
// timeout or when the program ends first.
bool WaitFor(int master, const Step& step, TextOfOutput& output, std::size_t& bytes) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
  char buffer[8192];
  while (!Shows(output.Text(), step)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) {
      continue;
    }
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) {
      return false;
    }
    bytes += static_cast<std::size_t>(got);
    output.Feed(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// The minor page faults of a process so far, its ended children's included
// (fields 10 and 11 of /proc/PID/stat, after the command name).
long PageFaults(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) {
    return 0;
  }
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long own = 0, children = 0;
  for (int i = 3; i <= 11 && fields >> field; ++i) {
    if (i == 10) {
      own = std::atol(field.c_str());
    } else if (i == 11) {
      children = std::atol(field.c_str());
    }
  }
  return own + children;
}

// Ends the program as a signal from outside would, and reaps it.
void End(pid_t pid, int master) {
  ::kill(pid, SIGTERM);
  char buffer[4096];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 2000) <= 0 || ::read(master, buffer, sizeof buffer) <= 0) {
      break;
    }
  }
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
}

std::optional<Run> StartOnce(const Program& program, const fs::path& db,
                             const std::vector<std::string>& env) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = Clock::now();
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    return std::nullopt;
  }
  if (pid == 0) {
    ExecIn(db, program.path, {}, env);
  }
  Run run;
  TextOfOutput output;
  bool ok = true;
  for (const Step& step : program.steps) {
    if (!WaitFor(master, step, output, run.bytes)) {
      std::fprintf(stderr, "%s: the screen with \"%s\" did not show; the text so far:\n%s\n",
                   program.label.c_str(), step.texts.front().c_str(), output.Text().c_str());
      ok = false;
      break;
    }
    run.stepMs.push_back(Millis(Clock::now() - start));
    output.Clear();
    if (!step.reply.empty() && ::write(master, step.reply.data(), step.reply.size()) < 0) {
      ok = false;
      break;
    }
  }
  run.pageFaults = PageFaults(pid);
  End(pid, master);
  ::close(master);
  if (!ok) {
    return std::nullopt;
  }
  return run;
}

// The time of one step of every run, from the screen before it (the start
// for the first); step -1 is the time to the last screen.
std::vector<double> Segment(const std::vector<Run>& runs, int step) {
  std::vector<double> times;
  for (const Run& run : runs) {
    const std::size_t last = run.stepMs.size() - 1;
    const std::size_t at = step < 0 ? last : static_cast<std::size_t>(step);
    const double before = step <= 0 ? 0 : run.stepMs[at - 1];
    times.push_back(run.stepMs[at] - before);
  }
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const std::string& label, const std::vector<double>& times, double reference, double bytes = -1,
              double faults = -1) {
  std::printf("%-34s %9.2f %9.2f %9.2f", label.c_str(), Median(times),
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
  if (bytes >= 0) {
    std::printf(" %8.0f %7.0f", bytes, faults);
  } else {
    std::printf(" %8s %7s", "", "");
  }
  std::printf(" %7.2f\n", Median(times) / reference);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

struct Options {
  int runs = 31;
  std::string term = "xterm-256color";
  fs::path bin;
  fs::path against;  // another build's programs, or empty
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  options.bin = fs::read_symlink("/proc/self/exe").parent_path();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      return std::nullopt;
    }
    const std::string value = argv[++i];
    if (arg == "--runs") {
      options.runs = std::atoi(value.c_str());
    } else if (arg == "--term") {
      options.term = value;
    } else if (arg == "--bin") {
      options.bin = value;
    } else if (arg == "--against") {
      options.against = value;
    } else {
      return std::nullopt;
    }
  }
  if (options.runs < 1) {
    return std::nullopt;
  }
  return options;
}

std::vector<Program> Programs(const Options& options) {
  const Step menu{"prompt to the main menu", {"Leave the guide"}, ""};
  const Step alone{"to the main menu", {"Leave the guide"}, ""};
  const Step prompt{"start to the launcher's prompt", {"ESCAPE TO EXIT", "OUT OF DATE"}, "\r"};
  std::vector<Program> programs = {
      {"reference (bare curses)",
       options.bin / "startup_reference",
       {{"", {"Reference screen ready"}, ""}},
       {}},
      {"tqmain alone", options.bin / "tqmain", {alone}, {{-1, 1.5}}},
      {"tq", options.bin / "tq", {prompt, menu}, {{0, 2.0}, {1, 2.0}}},
      // The launcher as a program of its own: what tq adds before the prompt.
      {"tqstart alone", options.bin / "tqstart", {{"to the launcher's prompt", prompt.texts, ""}}, {}},
  };
  if (!options.against.empty()) {
    programs.push_back({"tqmain alone of --against", options.against / "tqmain", {alone}, {}});
    programs.push_back({"tq of --against", options.against / "tq", {prompt, menu}, {}});
  }
  return programs;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--term TYPE] [--bin DIR] [--against DIR]\n");
    return 2;
  }
  char pattern[] = "/tmp/tq-startup-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("startup_bench: mkdtemp");
    return 1;
  }
  const fs::path work = pattern;
  const fs::path db = work / "db";
  if (!MakeSample(options->bin, db)) {
    std::fprintf(stderr, "startup_bench: tqdata sample %s failed\n", db.c_str());
    fs::remove_all(work);
    return 1;
  }
  const std::vector<std::string> env = Environment(options->term, work / "session");
  const std::vector<Program> programs = Programs(*options);
  const std::string loadBefore = LoadAverage();

  // In turn, so that a change of the machine's load falls on all alike;
  // the first round warms the caches and is not counted.
  std::vector<std::vector<Run>> runs(programs.size());
  for (int round = 0; round <= options->runs; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      std::optional<Run> run = StartOnce(programs[p], db, env);
      if (!run) {
        fs::remove_all(work);
        return 1;
      }
      if (round > 0) {
        runs[p].push_back(*run);
      }
    }
  }
  fs::remove_all(work);

  std::printf("Start-up to the first screen: %d runs each, 80 x 25 pseudo-terminal, TERM=%s, C.UTF-8\n",
              options->runs, options->term.c_str());
  std::printf("load average before %s, after %s\n\n", loadBefore.c_str(), LoadAverage().c_str());
  std::printf("%-34s %9s %9s %9s %8s %7s %7s\n", "program", "median ms", "min ms", "max ms", "bytes",
              "faults", "ratio");
  const double reference = Median(Segment(runs[0], 0));
  std::vector<Goal> goals;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const Program& program = programs[p];
    std::vector<double> faults;
    for (const Run& run : runs[p]) {
      faults.push_back(static_cast<double>(run.pageFaults));
    }
    const std::vector<double> total = Segment(runs[p], -1);
    PrintRow(program.label, total, reference, static_cast<double>(runs[p].back().bytes), Median(faults));
    for (std::size_t s = 0; program.steps.size() > 1 && s < program.steps.size(); ++s) {
      PrintRow("  " + program.steps[s].label, Segment(runs[p], static_cast<int>(s)), reference);
    }
    for (const auto& [step, goal] : program.goals) {
      const std::vector<double> part = step < 0 ? total : Segment(runs[p], step);
      goals.push_back(
          {program.label + (step < 0 ? "" : ": " + program.steps[static_cast<std::size_t>(step)].label),
           Median(part) / reference, goal});
    }
  }
  std::printf("\nGoals (median against the reference's median):\n");
  int missed = 0;
  for (const Goal& goal : goals) {
    const bool met = goal.ratio <= goal.limit;
    missed += met ? 0 : 1;
    std::printf("  %-52s %5.2f x  goal %.1f x  %s\n", goal.what.c_str(), goal.ratio, goal.limit,
                met ? "met" : "MISSED");
  }
  std::printf("%s\n", missed == 0 ? "all goals met" : (std::to_string(missed) + " goal(s) missed").c_str());
  return 0;
}
