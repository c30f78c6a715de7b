// Files with DOS names, the clock, the printer and program start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/programs.h"
#include "platform/virtual.h"
#include "support/temp_dir.h"

namespace tq::platform {
namespace {

using dates::Date;

namespace fs = std::filesystem;

// A fresh directory for one test, removed afterwards.
struct TempDir {
  testing::TempDir dir{"tq-platform"};
  const fs::path& path = dir.Path();
};

std::string Contents(const fs::path& path) { return testing::TempDir::ReadFile(path); }

void WriteFile(const fs::path& path, const std::string& bytes) { testing::TempDir::WriteFile(path, bytes); }

struct FilesTest : ::testing::Test {
  TempDir dir;
  FileSystem files{dir.path, dir.path / "B"};
};

TEST_F(FilesTest, NamesAreMatchedWithoutRegardToCase) {
  WriteFile(dir.path / "mono.inf", "1");
  const auto file = files.Open("MONO.INF");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Path(), dir.path / "mono.inf");
  EXPECT_EQ(file->ReadAll(), "1");
  EXPECT_FALSE(fs::exists(dir.path / "MONO.INF"));
  // A missing file is created with the spelling given, empty.
  const auto created = files.Open("FltDate.dat");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Path(), dir.path / "FltDate.dat");
  EXPECT_TRUE(fs::exists(dir.path / "FltDate.dat"));
  EXPECT_EQ(created->Length(), 0);
  EXPECT_EQ(files.Open("fltdate.DAT")->Path(), dir.path / "FltDate.dat");
  // The exact spelling wins when both exist.
  WriteFile(dir.path / "MONO.INF", "0");
  EXPECT_EQ(files.Open("MONO.INF")->ReadAll(), "0");
  EXPECT_EQ(files.Open("mono.inf")->ReadAll(), "1");
  EXPECT_FALSE(files.OpenExisting("nothere.dta"));
  EXPECT_FALSE(fs::exists(dir.path / "nothere.dta"));
}

TEST_F(FilesTest, DriveBAndItsFolders) {
  WriteFile(dir.path / "B" / "a" / "DENVER!!.FLT", "records");
  const auto flights = files.Open("B:\\A\\DENVER!!.flt");
  ASSERT_TRUE(flights);
  EXPECT_EQ(flights->Path(), dir.path / "B" / "a" / "DENVER!!.FLT");
  EXPECT_EQ(flights->ReadAll(), "records");
  EXPECT_EQ(files.Resolve("b:citypair.dta"), dir.path / "B" / "citypair.dta");
  // Missing folders are made when the file is created.
  const auto tampa = files.Open("B:\\B\\TAMPA!!!.flt");
  ASSERT_TRUE(tampa);
  EXPECT_TRUE(fs::exists(dir.path / "B" / "B" / "TAMPA!!!.flt"));
  EXPECT_EQ(files.Resolve("\\A\\x.flt"), dir.path / "A" / "x.flt");
}

TEST_F(FilesTest, NamesCannotLeaveTheirDrive) {
  for (const char* name :
       {"..\\secret", "A\\..\\..\\x", "B:..\\x", "/etc/passwd", "a/b", "C:\\x", "", "B:", "\\"}) {
    EXPECT_FALSE(files.Resolve(name)) << name;
    EXPECT_FALSE(files.Open(name)) << name;
  }
  EXPECT_EQ(files.Resolve(".\\x.dat"), dir.path / "x.dat");
}

// Kept listings give the answers a fresh look at each folder gives, until
// the layer creates something through them.
TEST_F(FilesTest, KeptListingsMatchNamesAsFreshLooksDo) {
  WriteFile(dir.path / "den.FLT", "1");
  WriteFile(dir.path / "Den.flt", "2");
  WriteFile(dir.path / "B" / "a" / "TAMPA!!!.FLT", "3");
  WriteFile(dir.path / "citypair.dta", "4");
  DirectoryListings listings;
  for (const char* name : {"DEN.FLT", "den.flt", "Den.flt", "den.FLT", "B:\\A\\tampa!!!.flt", "B:\\a\\x.flt",
                           "CityPair.DTA", "missing\\x.dta", "\\A\\x.flt", "..\\x", "C:\\x"}) {
    EXPECT_EQ(files.Resolve(name, &listings), files.Resolve(name)) << name;
  }
  EXPECT_EQ(files.Resolve("DEN.FLT", &listings), dir.path / "Den.flt");  // first in name order
  // Spelled: the path as given, nothing matched; refused names as Resolve refuses them.
  EXPECT_EQ(files.Spelled("B:\\A\\tampa!!!.flt"), dir.path / "B" / "A" / "tampa!!!.flt");
  EXPECT_FALSE(files.Spelled("A\\..\\..\\x"));
  // A file made through the listings is found under any spelling afterwards.
  EXPECT_FALSE(files.OpenExisting("NEW.DTA", &listings));
  ASSERT_TRUE(files.Open("new.dta", &listings));
  EXPECT_EQ(files.Resolve("NEW.DTA", &listings), dir.path / "new.dta");
}

TEST_F(FilesTest, BytesAtOffsetsAndRecords) {
  const auto file = files.Open("data.bin");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Write(0, "ABCDEF"));
  EXPECT_TRUE(file->Write(3, "xy"));
  EXPECT_EQ(file->ReadAll(), "ABCxyF");
  EXPECT_EQ(file->Read(4, 10), "yF");  // past the end: fewer bytes
  EXPECT_EQ(file->Read(6, 1), "");
  EXPECT_EQ(file->Read(100, 2), "");
  char buffer[4] = {'-', '-', '-', '-'};
  EXPECT_EQ(file->ReadInto(4, buffer, 4), 2u);  // into the caller's buffer, the rest untouched
  EXPECT_EQ(std::string(buffer, 4), "yF--");
  EXPECT_EQ(file->ReadInto(-1, buffer, 4), 0u);
  EXPECT_TRUE(file->Write(8, "Z"));  // the gap reads as zeros
  EXPECT_EQ(file->Length(), 9);
  EXPECT_EQ(file->Read(6, 3), std::string("\0\0Z", 3));

  const auto records = files.Open("distance.dta");
  ASSERT_TRUE(records);
  ASSERT_TRUE(records->Write(0, std::string("\x34\x12\xff\xff\x00\x80\x07", 7)));
  EXPECT_EQ(records->ReadRecord2(1), 0x1234);
  EXPECT_EQ(records->ReadRecord2(2), -1);
  EXPECT_EQ(records->ReadRecord2(3), -32768);
  EXPECT_EQ(records->ReadRecord2(4), std::nullopt);  // half a record
  EXPECT_EQ(records->ReadRecord2(0), std::nullopt);
}

TEST_F(FilesTest, ReadOnlyFilesStillRead) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root can write anything";
  }
  WriteFile(dir.path / "RO.DAT", "keep");
  fs::permissions(dir.path / "RO.DAT", fs::perms::owner_read);
  const auto file = files.Open("ro.dat");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ReadAll(), "keep");
  EXPECT_FALSE(file->Write(0, "x"));
}

// Another user's links planted in a shared data folder, named as files the
// guide writes (a dangling one too, which O_CREAT alone would create): each
// is refused, and the file it points at keeps its bytes.
TEST_F(FilesTest, PlantedLinksAreNeverWrittenThrough) {
  WriteFile(dir.path / "victim", "theirs");
  fs::create_symlink(dir.path / "victim", dir.path / "mono.inf");
  fs::create_symlink(dir.path / "nowhere", dir.path / "DANGLING.INF");
  // A link to a file is read through (a database of links to a shared
  // copy), never written through; a dangling one is no file.
  const auto linked = files.Open("MONO.INF");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->Read(0, 6), "theirs");
  EXPECT_FALSE(linked->Write(0, "1"));
  EXPECT_FALSE(files.Open("dangling.inf"));
  EXPECT_FALSE(DataFile(dir.path / "mono.inf").Write(0, "1"));
  EXPECT_FALSE(DataFile(dir.path / "DANGLING.INF").Write(0, "1"));
  EXPECT_EQ(Contents(dir.path / "victim"), "theirs");
  EXPECT_FALSE(fs::exists(dir.path / "nowhere"));
  // A file of its own is made and written as before.
  const auto made = files.Open("FLTDATE.DAT");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Write(0, "abc"));
  EXPECT_EQ(Contents(dir.path / "FLTDATE.DAT"), "abc");
}

TEST(Printer, TheDefaultFileIsNeverALink) {
  TempDir dir;
  WriteFile(dir.path / "victim", "theirs");
  fs::create_symlink(dir.path / "victim", dir.path / "PRINTER.TXT");
  const Printer printer = Printer::FromEnvironment(dir.path);
  EXPECT_FALSE(printer.Ready());
  EXPECT_FALSE(printer.Write("a printout"));
  EXPECT_EQ(Contents(dir.path / "victim"), "theirs");
  // A destination the user names may be a link (to a device, say).
  ::setenv("TQ_PRINTER", "PRINTER.TXT", 1);
  EXPECT_TRUE(Printer::FromEnvironment(dir.path).Write("x"));
  ::unsetenv("TQ_PRINTER");
  EXPECT_EQ(Contents(dir.path / "victim"), "theirsx");
}

TEST(Clock, TodayText) {
  struct Case {
    const char* text;
    std::optional<Date> date;
  };
  const Case cases[] = {
      {"05-17-1989", Date{.month = 5, .day = 17, .year = 1989}},
      {"12-31-2099", Date{.month = 12, .day = 31, .year = 2099}},
      {"5-17-1989", std::nullopt},
      {"05/17/1989", std::nullopt},
      {"05-17-89", std::nullopt},
      {"05-17-1989x", std::nullopt},
      {"0a-17-1989", std::nullopt},
      {"", std::nullopt},
      // Only real days of the calendar.
      {"02-29-1992", Date{.month = 2, .day = 29, .year = 1992}},
      {"02-29-2000", Date{.month = 2, .day = 29, .year = 2000}},
      {"02-29-1993", std::nullopt},
      {"02-29-2100", std::nullopt},
      {"02-30-1992", std::nullopt},
      {"04-31-2026", std::nullopt},
      {"01-31-2026", Date{.month = 1, .day = 31, .year = 2026}},
      {"01-32-2026", std::nullopt},
      {"00-10-2026", std::nullopt},
      {"13-01-2026", std::nullopt},
      {"01-00-2026", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTodayText(c.text), c.date) << c.text;
  }
  EXPECT_EQ(Clock(Date{.month = 5, .day = 7, .year = 1989}).TodayText(), "05-07-1989");
}

TEST(Clock, ATodaySettingThatIsNoDateIsNamed) {
  EXPECT_EQ(TodaySettingProblem(nullptr), std::nullopt);
  EXPECT_EQ(TodaySettingProblem(""), std::nullopt);
  EXPECT_EQ(TodaySettingProblem("02-29-1992"), std::nullopt);
  for (const char* bad : {"garbage", "12-25-26", "02-30-2026"}) {
    EXPECT_EQ(TodaySettingProblem(bad), "TQ_TODAY is \"" + std::string(bad) +
                                            "\", which is not a date: write it MM-DD-YYYY (12-25-2026), or "
                                            "unset it for the system date");
  }
}

TEST(Clock, FromEnvironmentAndVirtualTime) {
  ::setenv("TQ_TODAY", "02-29-1992", 1);
  EXPECT_EQ(Clock::FromEnvironment().Today(), (Date{.month = 2, .day = 29, .year = 1992}));
  ::setenv("TQ_TODAY", "garbage", 1);
  const Date system = Clock::FromEnvironment().Today();
  EXPECT_GE(system.year, 2020);  // a bad setting falls back to the system date
  ::unsetenv("TQ_TODAY");

  Clock clock(std::nullopt, true);
  const auto before = clock.Millis();
  const auto started = std::chrono::steady_clock::now();
  clock.Pause(60000);
  EXPECT_EQ(clock.Millis() - before, 60000);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(Printer, FileDestinationIsAppendedTo) {
  TempDir dir;
  Printer printer((dir.path / "PRINTER.TXT").string());
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Write("line 1\r\n"));
  EXPECT_TRUE(printer.Write("line 2\r\n\f"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(Contents(dir.path / "PRINTER.TXT"), "line 1\r\nline 2\r\n\f");
  Printer nowhere((dir.path / "missing" / "PRINTER.TXT").string());
  EXPECT_FALSE(nowhere.Ready());
  EXPECT_FALSE(nowhere.Write("x"));

  ::setenv("TQ_PRINTER", "out.prn", 1);
  EXPECT_EQ(Printer::FromEnvironment(dir.path).Destination(), (dir.path / "out.prn").string());
  ::unsetenv("TQ_PRINTER");
  EXPECT_EQ(Printer::FromEnvironment(dir.path).Destination(), (dir.path / "PRINTER.TXT").string());
}

// The command gets the words of the setting as its arguments, without a
// shell: the ";" and the "$HOME" reach tee as plain file names.
TEST(Printer, PipeDestinationRunsACommandWithoutAShell) {
  TempDir dir;
  const fs::path out = dir.path / "copy.txt";
  const fs::path odd = dir.path / ";touch";
  Printer printer("|tee " + out.string() + " " + odd.string());
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Write("page one\r\n"));
  EXPECT_TRUE(printer.Ready());  // the command keeps running for the job
  Printer copy = printer;        // NOLINT(performance-unnecessary-copy-initialization): copies share the job
  EXPECT_TRUE(copy.Write("page two\r\n"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(Contents(out), "page one\r\npage two\r\n");
  EXPECT_EQ(Contents(odd), "page one\r\npage two\r\n");
  // A new job starts the command again.
  EXPECT_TRUE(printer.Write("again\r\n"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(Contents(out), "again\r\n");

  EXPECT_FALSE(Printer("|no-such-printer-command-tq").Ready());
  EXPECT_FALSE(Printer("|no-such-printer-command-tq").Write("x"));
  EXPECT_FALSE(Printer("|").Ready());
}

// A command that has its whole input but does not end is a printer not
// ready, never waited on: a finished one is ready and ends the job well; one
// given up on is stopped and the job fails, at once.
TEST(Printer, ACommandThatDoesNotEndIsWaitedOnWithoutBlocking) {
  Printer ending("|cat");
  EXPECT_TRUE(ending.Write("page\n"));
  ending.FinishInput();
  for (int i = 0; i < 200 && ending.Finishing(); ++i) {
    ::usleep(10'000);
  }
  EXPECT_FALSE(ending.Finishing());
  EXPECT_TRUE(ending.Ready());
  EXPECT_TRUE(ending.EndJob());

  Printer stuck("|sleep 30");
  EXPECT_TRUE(stuck.Write("page\n"));
  stuck.FinishInput();
  ::usleep(50'000);
  EXPECT_TRUE(stuck.Finishing());
  EXPECT_FALSE(stuck.Ready());
  const auto start = std::chrono::steady_clock::now();
  stuck.AbandonJob();
  EXPECT_FALSE(stuck.EndJob());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// "> FILE" at the end of a pipe sends the command's output there (a new
// file per job, ">>" appends), without a shell: other words stay words.
TEST(Printer, APipeMayEndInARedirect) {
  TempDir dir;
  const fs::path out = dir.path / "out.txt";
  Printer printer("|cat > " + out.string());
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Write("one\n"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_TRUE(printer.Write("two\n"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(Contents(out), "two\n");
  Printer appending("|cat >>" + out.string());
  EXPECT_TRUE(appending.Write("three\n"));
  EXPECT_TRUE(appending.EndJob());
  EXPECT_EQ(Contents(out), "two\nthree\n");
  // A redirect into a folder that does not exist: not ready, nothing runs.
  Printer nowhere("|cat > " + (dir.path / "missing" / "out.txt").string());
  EXPECT_FALSE(nowhere.Ready());
  EXPECT_FALSE(nowhere.Write("x"));
  // A ">" in the middle is a plain argument: cat finds no such file and fails.
  Printer middle("|cat > " + out.string() + " " + (dir.path / "more").string());
  const bool wrote = middle.Write("x\n");  // cat may have gone already
  EXPECT_FALSE(wrote && middle.EndJob());
}

TEST(Printer, ACommandThatQuitsIsAFailureNotACrash) {
  Printer printer("|true");
  ASSERT_TRUE(printer.Ready());
  const std::string page(1 << 20, 'x');  // more than a pipe holds
  bool ok = true;
  for (int i = 0; i < 4 && ok; ++i) {
    ok = printer.Write(page);
  }
  EXPECT_FALSE(ok && printer.EndJob());  // what the pipe could not take was never sent
}

// A named pipe that nothing reads is not ready, at once: neither Ready nor
// Write waits for a reader. With a reader, the bytes go through one
// descriptor kept for the job; what the pipe cannot take is kept back and
// the printer is not ready until the reader has taken it.
TEST(Printer, ANamedPipeWithoutAReaderIsNotReady) {
  TempDir dir;
  const fs::path fifo = dir.path / "printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Printer printer(fifo.string());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(printer.Ready());
  EXPECT_FALSE(printer.Write("x"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.Write("line 1\n"));
  EXPECT_TRUE(printer.Write("line 2\n"));
  char buffer[64] = {};
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 14);
  EXPECT_EQ(std::string(buffer, 14), "line 1\nline 2\n");

  const std::string page(1 << 20, 'x');  // more than a pipe holds
  EXPECT_TRUE(printer.Write(page));
  EXPECT_TRUE(printer.Sending());
  EXPECT_FALSE(printer.Ready());
  std::size_t taken = 0;
  std::vector<char> chunk(1 << 16);
  while (printer.Sending() && taken < page.size()) {
    const ssize_t r = ::read(reader, chunk.data(), chunk.size());
    taken += r > 0 ? static_cast<std::size_t>(r) : 0;
    printer.Ready();
  }
  while (true) {
    const ssize_t r = ::read(reader, chunk.data(), chunk.size());
    if (r <= 0) {
      break;
    }
    taken += static_cast<std::size_t>(r);
  }
  EXPECT_EQ(taken, page.size());
  EXPECT_TRUE(printer.Ready());
  EXPECT_TRUE(printer.EndJob());
  ::close(reader);
  EXPECT_FALSE(printer.Ready());  // the reader has gone
}

// A command that fails keeps its first line of error output for the
// failure message; the next job starts without it.
TEST(Printer, AFailingCommandsFirstErrorLineIsKept) {
  TempDir dir;
  const fs::path script = dir.path / "noprinter";
  std::ofstream(script) << "#!/bin/sh\ncat >/dev/null\n"
                           "echo 'lp: Error - No default destination.' >&2\necho second >&2\nexit 1\n";
  fs::permissions(script, fs::perms::owner_all);
  Printer printer("|" + script.string());
  EXPECT_EQ(printer.Name(), script.string());
  EXPECT_TRUE(printer.Write("page\n"));
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(printer.ErrorLine(), "lp: Error - No default destination.");
  Printer quiet("|cat");
  EXPECT_EQ(quiet.Name(), "cat");
  EXPECT_TRUE(quiet.Write("page\n"));
  EXPECT_TRUE(quiet.EndJob());
  EXPECT_EQ(quiet.ErrorLine(), "");
}

// A command that goes away in the middle of a job loses what it was sent:
// the job fails, even when the command started again for the rest ends well.
TEST(Printer, ACommandThatEndsEarlyFailsTheJob) {
  TempDir dir;
  const fs::path script = dir.path / "flaky";
  const fs::path mark = dir.path / "mark";
  std::ofstream(script) << "#!/bin/sh\n"
                           "if [ -e \"$1\" ]; then cat > /dev/null; exit 0; fi\n"
                           ": > \"$1\"; read line; exit 3\n";
  fs::permissions(script, fs::perms::owner_all);
  Printer printer("|" + script.string() + " " + mark.string());
  ASSERT_TRUE(printer.Write("one\n"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (printer.Ready() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(printer.Ready());  // the command can be started again
  EXPECT_TRUE(printer.Write("two\n"));
  EXPECT_FALSE(printer.EndJob());
  // The next job starts clean.
  EXPECT_TRUE(printer.Write("three\n"));
  EXPECT_TRUE(printer.EndJob());
}

TEST(Programs, FindProgram) {
  EXPECT_TRUE(FindProgram("a/b").empty());
  EXPECT_TRUE(FindProgram("/bin/sh").empty());
  EXPECT_TRUE(FindProgram("..").empty());
  EXPECT_TRUE(FindProgram("").empty());
  EXPECT_TRUE(FindProgram("no-such-program-tq").empty());
  EXPECT_EQ(FindProgram("sh").filename(), "sh");
  // Beside the running executable first.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(ExecutableDir(), self.parent_path());
  EXPECT_EQ(FindProgram(self.filename().string()), self);
}

TEST(Programs, RunWaitsAndReportsTheStatus) {
  SystemRunner runner(nullptr);
  EXPECT_EQ(runner.Run("true", {}), 0);
  EXPECT_EQ(runner.Run("sh", {"-c", "exit 7"}), 7);
  EXPECT_EQ(runner.Run("no-such-program-tq", {}), -1);
  EXPECT_EQ(runner.Run("../sh", {}), -1);
  EXPECT_FALSE(runner.Replace("no-such-program-tq", {}));
}

// A program that is found but cannot be started: the display was released
// for it, and the caller gets false (its next Present takes the terminal up
// again).
TEST(Programs, AFailedStartIsReportedAfterTheRelease) {
  TempDir dir;
  const fs::path bad = dir.path / "tq-not-a-program";
  WriteFile(bad, "this is not an executable\n");
  fs::permissions(bad, fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", dir.path.c_str(), 1);
  EXPECT_EQ(FindProgram("tq-not-a-program"), bad);
  VirtualDisplay display;
  SystemRunner runner(&display);
  EXPECT_EQ(runner.Run("tq-not-a-program", {}), -1);
  EXPECT_EQ(display.Releases(), 0);
  EXPECT_FALSE(runner.Replace("tq-not-a-program", {"u="}));
  EXPECT_EQ(display.Releases(), 1);
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace tq::platform
