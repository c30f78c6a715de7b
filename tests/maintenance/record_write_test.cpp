// Record writes on a fixture database: only the record's bytes change, in
// both files of a twin airport; every failure (read-only, full disk, a
// vanished file, a record that is no longer the one shown) changes nothing;
// and writes cut at random points leave each record old or new, the twin
// files equal or their difference reported by the database check.
#include "maintenance/record_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>
#include <set>

#include "data/symbols.h"
#include "data/tables.h"
#include "data/write_intent.h"
#include "maintenance/maintenance_fixture.h"
#include "maintenance/record_fields.h"

namespace tq::maintenance {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using tools::testing::ReadText;

// Gives each test a freshly built database in a scratch directory of its own, so a test may damage
// its files freely. Where bundles what a write needs, with an optional hook that is told the name
// of a step and returns 0 to let it go on or an errno value to make it fail.
class RecordWrite : public ::testing::Test {
 protected:
  void SetUp() override { BuildFixture(dir_.Path()); }
  fs::path File(const char* name) const { return dir_.Path() / name; }
  RecordFiles Where(WriteHook hook = {}) const { return {files_, "", false, std::move(hook)}; }
  // New values for the record of BURBANK at position 2.
  static std::string NewSymbols() {
    // The result is the ten bytes after the origin, which a change leaves as it was.
    RecordValues v;
    v.frequency = data::FrequencyIndexByText("X6");
    v.leaveHhmm = 1315;
    v.arriveHhmm = 1420;
    v.airline = data::AirlineIndexByCode("DEL");
    v.number = 8999;
    v.equipment = data::EquipmentIndexByCode("M80");
    v.meal = 4;
    return RecordSymbols(v);
  }
  // Must stay declared before files_, whose initializer uses its path.
  tools::testing::ScratchDir dir_;
  platform::FileSystem files_{dir_.Path(), dir_.Path() / "B"};
};

// The offsets where two byte strings differ.
std::vector<std::size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Offsets past the end of the shorter string count as differences, so a file that grew or
    // shrank is noticed too. The length tests come first and keep the indexing in range.
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
      at.push_back(i);
    }
  }
  return at;
}

TEST_F(RecordWrite, OnlyTheRecordChangesInBothTwinFiles) {
  const std::string before = ReadText(File(kBurbankFile));
  ASSERT_EQ(before, ReadText(File(kTwinFile)));
  // Positions count from 1 and this vector from 0, so index 1 is the record at position 2.
  const std::string was = RecordsOf(File(kBurbankFile))[1];
  for (const int city : {kBurbank, kBurbankTwin}) {  // either name of the airport
    ASSERT_EQ(WriteFlightRecord(Where(), city, {2}, was, NewSymbols()), WriteFailure::kNone);
    for (const char* name : {kBurbankFile, kTwinFile}) {
      const std::string after = ReadText(File(name));
      std::vector<std::size_t> expected;
      // The file has a 4-byte header and 11-byte records, so record 2 starts at 15 and its origin
      // is that byte; the new bytes lie at 16 to 25. Offsets in this range that differ are
      // collected, since a new byte may happen to equal the old one. Comparing them with the
      // differences of the whole file then proves that nothing outside the range moved.
      for (std::size_t i = 4 + 11 + 1; i < 4 + 22; ++i) {
        if (before[i] != after[i]) {
          expected.push_back(i);
        }
      }
      EXPECT_EQ(Differences(before, after), expected) << name;
      EXPECT_EQ(after.substr(4 + 11 + 1, 10), NewSymbols()) << name;
    }
    EXPECT_EQ(CheckDirectory(dir_.Path()), std::vector<std::string>{});
    // The second name needs the original database again: after the first write the record no
    // longer equals was, and the call would be refused as changed.
    BuildFixture(dir_.Path());
  }
  // A city of one name only: its file alone.
  const std::string denver = ReadText(File(kDenverFile));
  // Record 1 starts right after the 4-byte header, so its ten bytes after the origin are at 5 to
  // 14.
  ASSERT_EQ(WriteFlightRecord(Where(), kDenver, {1}, RecordsOf(File(kDenverFile))[0], NewSymbols()),
            WriteFailure::kNone);
  EXPECT_EQ(ReadText(File(kDenverFile)).substr(5, 10), NewSymbols());
  for (const std::size_t i : Differences(denver, ReadText(File(kDenverFile)))) {
    EXPECT_TRUE(i >= 5 && i < 15) << "DENVER!!.flt changed at " << i;
  }
  EXPECT_EQ(ReadText(File(kBurbankFile)), before);
}

// A paged place counts within its page, and the pages before it add 275 records each: position 275
// on page 3 is 2 * 275 + 275 = 825. Without paging the position is the record number.
// MirrorAliasRecord leads from either name of an airport to the other and gives 0 for a city with
// one name.
TEST(RecordPlaces, PagesOf275Records) {
  EXPECT_EQ(RecordNumber({5}), 5);
  EXPECT_EQ(RecordNumber({5, true, 1}), 5);
  EXPECT_EQ(RecordNumber({5, true, 2}), 280);
  EXPECT_EQ(RecordNumber({275, true, 3}), 825);
  EXPECT_EQ(MirrorAliasRecord(19), 97);
  EXPECT_EQ(MirrorAliasRecord(97), 19);
  EXPECT_EQ(MirrorAliasRecord(132), 166);
  EXPECT_EQ(MirrorAliasRecord(43), 0);
}

TEST(RecordWritePaged, ARecordOnTheSecondPageIsWrittenAtItsOffset) {
  tools::testing::ScratchDir dir;
  std::string rows;
  for (int n = 1; n <= 300; ++n) {
    rows += "DENVER,BOSTON,," + std::string(n < 150 ? "07:00,09:35" : "15:00,17:35") + ",UAL," +
            std::to_string(n) + ",D10,\n";
  }
  for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(rows))) {
    tools::testing::WriteText(dir.Path() / name, bytes);
  }
  const platform::FileSystem files(dir.Path(), dir.Path() / "B");
  const fs::path denver = dir.Path() / kDenverFile;
  const std::string before = ReadText(denver);
  const std::vector<std::string> records = RecordsOf(denver);
  std::vector<std::string> page(records.begin() + 275, records.end());  // page 2: records 276 to 300
  // The vector holds just the 25 records of page 2, and position 25 is relative to it, so the
  // record in the file is 275 + 25 = 300. Taking the position as a file record would hit record 25
  // instead.
  ASSERT_EQ(MarkFlightDeleted({files, "", false, {}}, kDenver, {25, true, 2}, page), WriteFailure::kNone);
  const std::string after = ReadText(denver);
  for (const std::size_t i : Differences(before, after)) {
    // Record 300 starts at 4 + 11 * 299 = 3293, and its four time bytes are at 3295 to 3298.
    EXPECT_TRUE(i >= 4 + 11 * 299 + 2 && i < 4 + 11 * 299 + 6) << "changed at " << i;
  }
  EXPECT_TRUE(data::IsDeleted(data::RecordAt(after, 300)));
}

TEST_F(RecordWrite, ADeletionMarksBothFilesAndThePage) {
  std::vector<std::string> page = RecordsOf(File(kBurbankFile));
  const std::string before = ReadText(File(kBurbankFile));
  // The caller's page is updated along with the disk; the checks below compare both files with
  // that copy.
  ASSERT_EQ(MarkFlightDeleted(Where(), kBurbank, {3}, page), WriteFailure::kNone);
  EXPECT_EQ(page[2].substr(2, 4), "!!!!");
  for (const char* name : {kBurbankFile, kTwinFile}) {
    const std::string after = ReadText(File(name));
    EXPECT_EQ(after.substr(4 + 22, 11), page[2]) << name;
    for (const std::size_t i : Differences(before, after)) {
      EXPECT_TRUE(i >= 4 + 22 + 2 && i < 4 + 22 + 6) << name << " changed at " << i;
    }
  }
  EXPECT_TRUE(data::IsDeleted(data::RecordAt(ReadText(File(kTwinFile)), 3)));
  EXPECT_EQ(CheckDirectory(dir_.Path()), std::vector<std::string>{});
}

TEST_F(RecordWrite, AFailedWriteChangesNothing) {
  struct Case {
    const char* what;
    std::string failAt;  // a step to fail, or ""
    int error;
    WriteFailure expected;
  };
  // The steps are named by operation and file, and the rows stop the write at different depths:
  // before anything is written, at the twin's write, and at either sync. The later ones need bytes
  // already written to be put back.
  const Case cases[] = {
      {"read-only file", "open BURBANK!.flt", EACCES, WriteFailure::kReadOnly},
      {"read-only twin", "open LOS!A-BU.flt", EROFS, WriteFailure::kReadOnly},
      {"full disk at the twin", "write LOS!A-BU.flt", ENOSPC, WriteFailure::kDiskFull},
      {"sync of the twin", "fsync LOS!A-BU.flt", EIO, WriteFailure::kOther},
      {"sync of the first", "fsync BURBANK!.flt", EIO, WriteFailure::kOther},
  };
  const std::string before = ReadText(File(kBurbankFile));
  const std::string was = RecordsOf(File(kBurbankFile))[1];
  for (const Case& c : cases) {
    bool failed = false;
    const auto hook = [&](std::string_view step) {
      // The step fails once and then works, because putting the old bytes back may pass through
      // the same step again. A lasting failure would test the case of ATwinLeftDifferentIsSaid
      // instead.
      if (failed || step != c.failAt) {
        return 0;
      }
      failed = true;
      return c.error;
    };
    EXPECT_EQ(WriteFlightRecord(Where(hook), kBurbank, {2}, was, NewSymbols()), c.expected) << c.what;
    EXPECT_EQ(ReadText(File(kBurbankFile)), before) << c.what;
    // The twin is compared with the first file's old bytes, which serves because the fixture
    // builds the two files equal.
    EXPECT_EQ(ReadText(File(kTwinFile)), before) << c.what;
  }
  // The record shown is no longer the one on disk, or lies past the end.
  EXPECT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, RecordsOf(File(kBurbankFile))[0], NewSymbols()),
            WriteFailure::kChanged);
  // A position past the end is reported like a changed record: in both cases the record shown is
  // not found there.
  EXPECT_EQ(WriteFlightRecord(Where(), kBurbank, {9}, was, NewSymbols()), WriteFailure::kChanged);
  EXPECT_EQ(ReadText(File(kBurbankFile)), before);
  // A vanished twin file is not made anew.
  fs::remove(File(kTwinFile));
  EXPECT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, was, NewSymbols()), WriteFailure::kMissing);
  EXPECT_FALSE(fs::exists(File(kTwinFile)));
  EXPECT_EQ(ReadText(File(kBurbankFile)), before);
}

// Links planted in a shared data folder: in a twin file's place the write
// is refused; in the intent record's places they are replaced, never
// written through.
TEST_F(RecordWrite, PlantedLinksAreNotWrittenThrough) {
  const std::string before = ReadText(File(kBurbankFile));
  const std::string was = RecordsOf(File(kBurbankFile))[1];
  tools::testing::WriteText(File("victim"), before);
  fs::remove(File(kTwinFile));
  fs::create_symlink(File("victim"), File(kTwinFile));
  EXPECT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, was, NewSymbols()), WriteFailure::kLink);
  EXPECT_EQ(ReadText(File("victim")), before);
  EXPECT_EQ(ReadText(File(kBurbankFile)), before);

  BuildFixture(dir_.Path());
  fs::remove(File(kTwinFile));
  tools::testing::WriteText(File(kTwinFile), before);
  fs::create_symlink(File("victim"), File("BURBANK!.int.new"));
  ASSERT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, was, NewSymbols()), WriteFailure::kNone);
  fs::create_symlink(File("victim"), File("BURBANK!.int"));
  ASSERT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, RecordsOf(File(kBurbankFile))[1],
                              NewSymbols().substr(0, 9) + "\x22"),
            WriteFailure::kNone);
  EXPECT_EQ(ReadText(File("victim")), before);
  EXPECT_EQ(ReadText(File(kBurbankFile)), ReadText(File(kTwinFile)));
}

TEST_F(RecordWrite, ATwinLeftDifferentIsSaid) {
  // The twin's write fails and so does putting the first file back.
  int writes = 0;
  const auto hook = [&](std::string_view step) {
    if (step == "write LOS!A-BU.flt") {
      return ENOSPC;
    }
    // The counter moves on writes to the first file alone. Its first write, the new record,
    // succeeds; the second, which puts the old record back, fails with EIO.
    return step == "write BURBANK!.flt" && ++writes == 2 ? EIO : 0;
  };
  // The result names the state left on disk, twins that differ, and not the full disk that began
  // it.
  EXPECT_EQ(WriteFlightRecord(Where(hook), kBurbank, {2}, RecordsOf(File(kBurbankFile))[1], NewSymbols()),
            WriteFailure::kTwinsDiffer);
  const auto problems = CheckDirectory(dir_.Path());
  EXPECT_NE(std::find(problems.begin(), problems.end(),
                      "BURBANK!.flt: differs from LOS!A-BU.flt (one airport, two names)"),
            problems.end());
}

TEST_F(RecordWrite, ARealReadOnlyFileIsRefused) {
  // Permission bits don't stop root, so the refusal could not be seen.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes read-only files";
  }
  // Only the twin is read-only, so the refusal has to leave the writable first file untouched as
  // well.
  fs::permissions(File(kTwinFile), fs::perms::owner_read | fs::perms::group_read);
  const std::string before = ReadText(File(kBurbankFile));
  EXPECT_EQ(WriteFlightRecord(Where(), kBurbank, {2}, RecordsOf(File(kBurbankFile))[1], NewSymbols()),
            WriteFailure::kReadOnly);
  EXPECT_EQ(ReadText(File(kBurbankFile)), before);
}

// Two editors on the same record press F10 at once, twenty times: the
// first holds the airport's lock through its write, the second waits, finds
// the record changed and is refused, so the file never holds a value that
// an editor was told MODIFIED and lost. One also holds the lock past the
// other's wait.
TEST_F(RecordWrite, TwoEditorsRacingNeverBothWrite) {
  for (int run = 0; run < 20; ++run) {
    BuildFixture(dir_.Path());
    const std::string was = RecordsOf(File(kBurbankFile))[1];
    const bool slow = run == 19;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
      children[who] = fork();
      ASSERT_GE(children[who], 0);
      if (children[who] == 0) {
        char go = 0;
        (void)!::read(start[0], &go, 1);
        RecordValues v;
        v.frequency = 1;
        v.leaveHhmm = who == 0 ? 1015 : 1120;
        v.arriveHhmm = 1230;
        v.airline = data::AirlineIndexByCode("DEL");
        v.number = 100 + who;
        v.equipment = data::EquipmentIndexByCode("M80");
        v.meal = 1;
        // Both have read the record before either writes: the window in
        // which an unlocked check and write lose an update.
        const auto hook = [&](std::string_view step) {
          if (step == "open BURBANK!.flt") {
            ::usleep(slow && who == 0 ? 2'500'000 : 30'000);
          }
          return 0;
        };
        const WriteFailure f =
            WriteFlightRecord(Where(hook), who == 0 ? kBurbank : kBurbankTwin, {2}, was, RecordSymbols(v));
        _exit(f == WriteFailure::kNone ? 10 + who : f == WriteFailure::kChanged ? 20 : 30);
      }
      if (slow && who == 0) {
        (void)!::write(start[1], "g", 1);
        ::usleep(200'000);  // the slow one has the lock first
      }
    }
    (void)!::write(start[1], "gg", slow ? 1 : 2);
    ::close(start[0]);
    ::close(start[1]);
    std::multiset<int> codes;
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      codes.insert(WEXITSTATUS(status));
    }
    ASSERT_EQ(codes.count(20), 1U) << "run " << run;
    const int winner = *codes.begin() - 10;
    ASSERT_TRUE(winner == 0 || winner == 1) << "run " << run;
    const std::string now = RecordsOf(File(kBurbankFile))[1];
    EXPECT_EQ(data::DepartureHhmm(data::DecodeRecord(now)), winner == 0 ? 1015 : 1120) << "run " << run;
    EXPECT_EQ(ReadText(File(kBurbankFile)), ReadText(File(kTwinFile)));
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Cuts 200 writes and deletions at every step in turn in a child process
// (as a kill would); after each, what opens the database next finishes the
// write: both files are equal and every record the old or the new one.
TEST_F(RecordWrite, WritesCutAtEveryStepAreFinishedByTheNextOpener) {
  std::mt19937 random(20261222);
  const data::DataPlace place{files_, "", false};
  int finished = 0;
  std::set<std::string> steps;
  for (int run = 0; run < 200; ++run) {
    std::vector<std::string> page = RecordsOf(File(kBurbankFile));
    const int position = 1 + static_cast<int>(random() % page.size());
    const bool deletion = run % 3 == 2;
    RecordValues v;
    v.frequency = 1 + static_cast<int>(random() % data::kFrequencyCount);
    v.leaveHhmm = 100 + static_cast<int>(random() % 2200) / 100 * 100 + static_cast<int>(random() % 60);
    v.arriveHhmm = 100 + static_cast<int>(random() % 2200) / 100 * 100 + static_cast<int>(random() % 60);
    v.number = 1 + static_cast<int>(random() % 8999);
    v.equipment = data::EquipmentIndexByCode(random() % 2 ? "72S" : "M80");
    const std::string fresh =
        deletion ? MarkedDeleted(page[static_cast<std::size_t>(position - 1)])
                 : page[static_cast<std::size_t>(position - 1)].substr(0, 1) + RecordSymbols(v);
    const int cut = run % 13;  // 12 steps; 12: not cut
    const int pipe = ::open(File("steps").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(pipe, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int step = 0;
      const RecordFiles where = Where([&](std::string_view name) {
        if (step++ == cut) {
          const std::string line = std::string(name) + "\n";
          (void)!::write(pipe, line.data(), line.size());
          _exit(0);
        }
        return 0;
      });
      const WriteFailure f =
          deletion ? MarkFlightDeleted(where, kBurbank, {position}, page)
                   : WriteFlightRecord(where, kBurbank, {position},
                                       page[static_cast<std::size_t>(position - 1)], fresh.substr(1));
      _exit(f == WriteFailure::kNone ? 0 : 1);
    }
    ::close(pipe);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
    for (const data::IntentOutcome& o : data::FinishInterruptedWrites(place)) {
      EXPECT_EQ(o.kind, data::IntentOutcome::Kind::kFinished) << data::DescribeOutcome(o);
      ++finished;
    }
    EXPECT_EQ(ReadText(File(kBurbankFile)), ReadText(File(kTwinFile))) << "run " << run << " cut " << cut;
    for (const char* name : {kBurbankFile, kTwinFile}) {
      const std::vector<std::string> now = RecordsOf(File(name));
      ASSERT_EQ(now.size(), page.size()) << name;
      for (std::size_t k = 0; k < now.size(); ++k) {
        const bool edited = static_cast<int>(k) + 1 == position;
        EXPECT_TRUE(now[k] == page[k] || (edited && now[k] == fresh))
            << name << " record " << k + 1 << " run " << run;
      }
    }
  }
  for (const std::string& line : Lines(ReadText(File("steps")))) {
    steps.insert(line);
  }
  fs::remove(File("steps"));
  // Every step was cut at, and the cuts after the announcement were finished.
  EXPECT_EQ(steps, (std::set<std::string>{"lock", "open BURBANK!.flt", "open LOS!A-BU.flt", "write intent",
                                          "fsync intent", "rename intent", "fsync folder",
                                          "write BURBANK!.flt", "fsync BURBANK!.flt", "write LOS!A-BU.flt",
                                          "fsync LOS!A-BU.flt", "remove intent"}));
  EXPECT_GT(finished, 60);
  EXPECT_EQ(CheckDirectory(dir_.Path()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(File("BURBANK!.int")));
}

// A database copied with every name lower-cased, its intent record among
// them, still has the cut write finished: the record is found by reading
// the folder when the flight files no longer keep their spelling.
TEST_F(RecordWrite, ACutWriteInAFolderOfLowerCasedNamesIsFinished) {
  const std::vector<std::string> page = RecordsOf(File(kBurbankFile));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const RecordFiles where = Where([](std::string_view name) {
      if (name == "write LOS!A-BU.flt") {
        _exit(0);
      }
      return 0;
    });
    (void)WriteFlightRecord(where, kBurbank, {2}, page[1], NewSymbols());
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(File("BURBANK!.int")));
  for (const fs::directory_entry& e :
       std::vector<fs::directory_entry>(fs::directory_iterator(dir_.Path()), {})) {
    std::string lower = e.path().filename().string();
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    fs::rename(e.path(), dir_.Path() / lower);
  }
  const std::vector<data::IntentOutcome> outcomes = data::FinishInterruptedWrites({files_, "", false});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, data::IntentOutcome::Kind::kFinished) << data::DescribeOutcome(outcomes[0]);
  EXPECT_EQ(ReadText(File("burbank!.flt")), ReadText(File("los!a-bu.flt")));
  EXPECT_FALSE(fs::exists(File("burbank!.int")));
}

}  // namespace
}  // namespace tq::maintenance
