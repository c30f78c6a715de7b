// The programs under faults from outside: output that cannot be written (a
// full device, a file-size limit), a launcher ended by a signal, a session
// record that cannot be written, files nobody may read, and a guide killed
// in the middle of a record write. Each ends with a message naming what
// failed and a status that says so, and loses nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;
using namespace journey;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A shell command line run with its standard error joined to its output.
CommandResult Shell(const std::string& line) { return RunCommand({"sh", "-c", "(" + line + ") 2>&1"}); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(OutputFaults, AFullDeviceOrASizeLimitIsAFailureNamingTheOutput) {
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  const std::string db = Quoted(folder.Data());
  const std::string tqdata = Quoted(kBinDir + "/tqdata");
  const std::string tqfind = Quoted(kBinDir + "/tqfind");
  const std::string query = " --data " + db + " --to DENVER --from BOSTON --date 12-28 --time 8A --one-stop";
  const struct {
    const char* what;
    std::string line;
    std::string message;
  } cases[] = {
      {"dump to a full device", tqdata + " dump " + db + " >/dev/full",
       "tqdata: cannot write standard output: No space left on device"},
      {"tqfind to a full device", tqfind + query + " >/dev/full",
       "tqfind: cannot write standard output: No space left on device"},
      {"tqfind --json to a full device", tqfind + query + " --json >/dev/full",
       "tqfind: cannot write standard output: No space left on device"},
      {"dump past a size limit",
       "ulimit -f 4; " + tqdata + " dump " + db + " >" + Quoted(folder.Root() / "out"),
       "tqdata: cannot write standard output: File too large"},
      {"sample past a size limit",
       "ulimit -f 4; " + tqdata + " sample " + Quoted(folder.Root() / "big") + " --scale full",
       "File too large"},
  };
  for (const auto& c : cases) {
    const CommandResult run = Shell(c.line);
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_TRUE(Has(run.out, c.message)) << c.what << ": " << run.out;
  }
  // Written whole, the same commands succeed.
  EXPECT_EQ(Shell(tqdata + " dump " + db + " >/dev/null").status, 0);
  EXPECT_EQ(Shell(tqfind + query + " >/dev/null").status, 0);
  EXPECT_FALSE(fs::exists(folder.Root() / "big"));
}

// The first child of a process (a program started by a shell or strace), 0 for none.
pid_t ChildOf(pid_t parent) {
  std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  pid_t child = 0;
  children >> child;
  return child;
}

// tq at the launcher's prompt, ended by a signal from another process: the
// shell sees the signal's status, 128 + N, and the session record goes.
TEST(TqFaults, ALauncherEndedByASignalEndsWithItsStatus) {
  TQ_SKIP_WITHOUT_TMUX();
  for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
    JourneyFolder folder;
    ShellJourney shell(folder);
    ASSERT_TRUE(folder.DatabaseMade());
    ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
    auto& tmux = shell.Tmux();
    ASSERT_TRUE(shell.Start("tq"));
    ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE")) << tmux.Screen();
    ASSERT_TRUE(fs::exists(folder.Session()));
    const pid_t tq = ChildOf(std::atoi(tmux.Display("#{pane_pid}").c_str()));
    ASSERT_GT(tq, 0);
    ASSERT_EQ(::kill(tq, signal), 0);
    EXPECT_TRUE(tmux.WaitForText("ended-" + std::to_string(status))) << tmux.Screen();
    EXPECT_FALSE(fs::exists(folder.Session()));
  }
}

// A session record that cannot be written (a size limit of 0 blocks): the
// start stops with the record named and status 1, rather than ending with
// 0 after the logo and no guide.
TEST(TqFaults, ASessionRecordThatCannotBeWrittenStopsTheStart) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(shell.Type("ulimit -f 0"));
  ASSERT_TRUE(shell.Start("tq"));
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("MONO.INF NOT WRITTEN")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("tqstart: cannot write the session record " + folder.Session().string()))
      << tmux.Screen();
  EXPECT_FALSE(fs::exists(folder.Session()));
}

// The words that run a command as another user than root, when the tests
// run as root (which reads a file of mode 0000 anyway); nullopt when that
// cannot be done here.
std::optional<std::string> AsOrdinaryUser(const fs::path& root) {
  if (::geteuid() != 0) {
    return std::string();
  }
  if (RunCommand({"setpriv", "--version"}).status != 0) {
    return std::nullopt;
  }
  fs::permissions(root, fs::perms::all);  // the other user reaches the data and the session
  return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

// A file nobody may read is named with the system's reason, never taken
// for a missing one: tqfind fails on it, and the guide stops on it instead
// of looking on drive B:.
TEST(UnreadableFiles, AreReportedWithTheSystemsReason) {
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  const auto as = AsOrdinaryUser(folder.Root());
  if (!as) {
    GTEST_SKIP() << "running as root without setpriv: root reads a file of mode 0000";
  }
  const std::string query = *as + Quoted(kBinDir + "/tqfind") + " --data " + Quoted(folder.Data()) +
                            " --to ATLANTA --from BOSTON --date 12-28-26 --time 8A";
  for (const char* name : {"citypair.dta", "ATLANTA!.flt"}) {
    const fs::path file = folder.Data() / name;
    fs::permissions(file, fs::perms::none);
    const CommandResult run = Shell(query);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    EXPECT_EQ(run.status, 1) << name << ": " << run.out;
    EXPECT_EQ(run.out, "tqfind: cannot read " + file.string() + ": Permission denied\n") << name;
  }
  EXPECT_EQ(Shell(query + " >/dev/null").status, 0);

  if (!TmuxSession::Available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  for (const char* name : {"fltdate.dat", "airlcity.dta"}) {
    SCOPED_TRACE(name);
    const fs::path file = folder.Data() / name;
    fs::permissions(file, fs::perms::none);
    ShellJourney shell(folder);
    ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
    auto& tmux = shell.Tmux();
    ASSERT_TRUE(shell.Type(*as + Quoted(kBinDir + "/tqmain") + "; echo ended-$?"));
    ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("DRIVE B"), std::string::npos) << tmux.Screen();
    ASSERT_TRUE(tmux.SendKeys({"F", "Enter"}));
    ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
    std::string flow;
    for (const std::string& row : tmux.Capture()) {
      flow += row;
    }
    EXPECT_TRUE(Has(flow, "tqmain: cannot read " + file.string() + ": Permission denied")) << tmux.Screen();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  }
}

// The launcher, as tq runs it, on a date file nobody may read: it names
// the file with the system's reason where the period would show, never
// turns to drive B:, and at the next key ends with status 1 and the
// message on standard error, leaving no session behind.
TEST(UnreadableFiles, TheLauncherNamesAnUnreadableDateFile) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  const auto as = AsOrdinaryUser(folder.Root());
  if (!as) {
    GTEST_SKIP() << "running as root without setpriv: root reads a file of mode 0000";
  }
  const fs::path file = folder.Data() / "fltdate.dat";
  fs::permissions(file, fs::perms::none);
  ShellJourney shell(folder);
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(shell.Type(*as + Quoted(kBinDir + "/tq") + "; echo ended-$?"));
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO EXIT")) << tmux.Screen();
  EXPECT_TRUE(Has(tmux.Screen(), "FLTDATE.DAT CANNOT BE READ: PERMISSION DENIED")) << tmux.Screen();
  EXPECT_FALSE(Has(tmux.Screen(), "LAPTOP or A: B: IN USE")) << tmux.Screen();
  EXPECT_FALSE(Has(tmux.Screen(), "FLIGHTS")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
  std::string flow;
  for (const std::string& row : tmux.Capture()) {
    flow += row;
  }
  EXPECT_TRUE(Has(flow, "tqstart: cannot read " + file.string() + ": Permission denied")) << tmux.Screen();
  EXPECT_FALSE(fs::exists(folder.Session()));
  fs::permissions(
      file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A real kill -9 in the middle of a twin airport's record write: the guide
// runs under strace with every fsync slowed, the meal of BURBANK's flight
// is changed in the record editor, and the guide is killed as soon as the
// first of the two files holds the new record. The database check then
// reports the write cut short, and the next opener (tqfind) finishes it:
// both files hold the new record.
TEST(KillJourney, AGuideKilledBetweenTheTwinFilesLeavesAWriteTheNextOpenerFinishes) {
  TQ_SKIP_WITHOUT_TMUX();
  if (RunCommand({"strace", "-f", "-o", "/dev/null", "true"}).status != 0) {
    GTEST_SKIP() << "strace is not installed or may not trace here";
  }
  TempDir dir("tq-kill");
  const fs::path src = dir.Path() / "src";
  const fs::path data = dir.Path() / "data";
  fs::create_directories(src);
  fs::copy_file(fs::path(TQ_SOURCE_DIR) / "data" / "cities.csv", src / "cities.csv");
  TempDir::WriteFile(src / "flights.csv",
                     "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
                     "BURBANK,DENVER,,09:00,10:20,UAL,224,72S,S\n"
                     "DENVER,BURBANK,,11:00,14:20,UAL,225,72S,S\n");
  ASSERT_EQ(RunCommand({kBinDir + "/tqdata", "build", src.string(), data.string(), "--period", "12-02",
                        "--year", "27"})
                .status,
            0);
  const std::string before = TempDir::ReadFile(data / "BURBANK!.flt");
  ASSERT_EQ(TempDir::ReadFile(data / "LOS!A-BU.flt"), before);
  TempDir::WriteFile(dir.Path() / "session", "window=\n");
  TmuxSession tq({.command = {"strace", "-f", "-o", "/dev/null", "-e", "inject=fsync:delay_exit=700000",
                              kBinDir + "/tqmain"},
                  .env = {{"TQ_TODAY", "12-22-2026"}, {"TQ_SESSION", (dir.Path() / "session").string()}},
                  .workDir = data});
  ASSERT_TRUE(tq.Started());
  ASSERT_TRUE(tq.WaitForText("MAIN MENU")) << tq.Screen();
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT F3-AIR")) << tq.Screen();
  tq.SendKeys({"F5"});
  ASSERT_TRUE(tq.WaitForText("V/S/M")) << tq.Screen();
  tq.SendKeys({"Down", "Down", "Down", "Enter"});  // VIEW
  ASSERT_TRUE(tq.WaitForText("Select TO City From List")) << tq.Screen();
  for (int i = 1; i < 19; ++i) {
    tq.SendKeys({"Down"});
  }
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("UAL   224")) << tq.Screen();
  tq.SendKeys({"F9"});
  ASSERT_TRUE(tq.WaitForText("MEAL:")) << tq.Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the editor reads its first field
  tq.SendKeys({"End"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tq.SendKeys({"D"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const pid_t guide = ChildOf(std::atoi(tq.Display("#{pane_pid}").c_str()));
  ASSERT_GT(guide, 0);
  tq.SendKeys({"F10"});
  bool written = false;
  for (int i = 0; i < 2000 && !written; ++i) {
    written = TempDir::ReadFile(data / "BURBANK!.flt") != before;
    if (!written) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ASSERT_TRUE(written) << tq.Screen();
  ASSERT_EQ(::kill(guide, SIGKILL), 0);
  const std::string after = TempDir::ReadFile(data / "BURBANK!.flt");
  // The kill came before the twin was written (its fsync was still held).
  EXPECT_EQ(TempDir::ReadFile(data / "LOS!A-BU.flt"), before);
  EXPECT_TRUE(fs::exists(data / "BURBANK!.int"));

  const CommandResult found = Shell(Quoted(kBinDir + "/tqdata") + " check " + Quoted(data));
  EXPECT_EQ(found.status, 1) << found.out;
  EXPECT_TRUE(Has(found.out, "BURBANK!.int: an interrupted record write is not finished")) << found.out;
  const CommandResult query = Shell(Quoted(kBinDir + "/tqfind") + " --data " + Quoted(data) +
                                    " --to BURBANK --from DENVER --date 12-28 --time 9A");
  EXPECT_EQ(query.status, 0) << query.out;
  EXPECT_EQ(TempDir::ReadFile(data / "LOS!A-BU.flt"), after);
  EXPECT_EQ(TempDir::ReadFile(data / "BURBANK!.flt"), after);
  EXPECT_FALSE(fs::exists(data / "BURBANK!.int"));
  EXPECT_EQ(Shell(Quoted(kBinDir + "/tqdata") + " check " + Quoted(data)).status, 0);
  const CommandResult dump = Shell(Quoted(kBinDir + "/tqdata") + " dump " + Quoted(data));
  EXPECT_TRUE(Has(dump.out, "BURBANK,DENVER,,09:00,10:20,UAL,224,72S,D")) << dump.out;
}

}  // namespace
}  // namespace tq::testing
