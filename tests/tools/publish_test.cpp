// Publishing a database directory under failure: the write is cut (the
// process ends) or fails at every one of its steps in turn, and each time
// the directory is the old database or the whole new one, the files kept
// from the old one survive, and the next run leaves no leftovers. Also the
// symlinked directory, the current directory and leftovers of earlier runs.
#include "tools/publish.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "tools_helpers.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ScratchDir;
using testing::WriteText;
using Files = std::map<std::string, std::string>;

// Databases are published into a scratch directory while a callback watches, fails or cuts the
// write, and the directory is then compared with known file sets. PublishDirectory gives the
// callback the name of each step; a returned errno value makes that step fail, 0 lets it go on,
// and an empty result means success. The fixture restores the old state, records the step names,
// and then replays the same write once for each step. The two sets share two names and each has
// one of its own, so a mixture or a stale file shows up.
const Files kOld = {
    {"fltdate.dat", "old date"}, {"DENVER!!.flt", "old denver"}, {"citypair.dta", "old pairs"}};
const Files kNew = {
    {"fltdate.dat", "new date"}, {"DENVER!!.flt", "new denver"}, {"BOSTON!!.flt", "new boston"}};
const Files kKept = {{"MONO.INF", "1"}, {"PRINTER.TXT", "printed"}};

// On a name present in both, the entry of the first set wins, as insert never overwrites. The sets
// merged here have no name in common.
Files Merged(Files a, const Files& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The regular files of a directory (names to bytes), or nullopt when it is missing.
std::optional<Files> Contents(const fs::path& dir) {
  if (!fs::is_directory(dir)) {
    return std::nullopt;
  }
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadText(entry.path());
  }
  return files;
}

// Subdirectories are listed too, so this shows temporary copies beside the database. Sorting is
// needed because directory iteration has no fixed order.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Publish : public ::testing::Test {
 protected:
  // The database sits one level below the scratch directory, so whatever a write puts beside it
  // can be seen and counted there.
  fs::path Out() const { return dir_.Path() / "db"; }
  // The old database with the files a user keeps beside it.
  void Reset() const {
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      fs::remove_all(entry.path());
    }
    // The kept files are added only after this write, as they belong to the user and not to the
    // published set.
    ASSERT_EQ(PublishDirectory(Out(), kOld), "");
    for (const auto& [name, bytes] : kKept) {
      WriteText(Out() / name, bytes);
    }
  }
  // The steps of a write, by name, in order.
  std::vector<std::string> Steps(const Files& files) const {
    std::vector<std::string> steps;
    // This is a real and complete write: the directory holds the new files afterwards, so callers
    // must Reset before they replay a step. The names depend on the old content as well, so a
    // replay has to start from the same state.
    EXPECT_EQ(PublishDirectory(Out(), files,
                               [&](std::string_view s) {
                                 steps.emplace_back(s);
                                 return 0;
                               }),
              "");
    return steps;
  }
  // Runs a write in a child process that ends at step k (0-based).
  void CutAt(std::size_t k, bool exchange) const {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::size_t n = 0;
      PublishDirectory(Out(), kNew, [&](std::string_view step) {
        if (n++ == k) {
          // Using _exit ends the child on the spot, without exit handlers or a flush of buffers
          // copied from the parent, which is as close to a killed process as the test can get.
          _exit(0);
        }
        // The counter has already moved on, so a refused exchange still takes a place in the
        // numbering, just as it does in the caller's list of steps.
        return !exchange && step == "exchange" ? EINVAL : 0;
      });
      // Reached only when the write ended before step k; the parent turns this status into a
      // failure instead of taking a finished write for a cut one.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not reach step " << k;
  }
  void ExpectOldOrNew(const std::string& when) const {
    const auto now = Contents(Out());
    ASSERT_TRUE(now.has_value()) << "no database at all " << when;
    EXPECT_TRUE(*now == Merged(kOld, kKept) || *now == Merged(kNew, kKept)) << "a mixed database " << when;
  }
  // Publishing the new set again must give the same result from either state, and the parent
  // directory must then hold nothing but the database.
  void ExpectNextRunClean(const std::string& when) const {
    ASSERT_EQ(PublishDirectory(Out(), kNew), "") << when;
    EXPECT_EQ(Contents(Out()), Merged(kNew, kKept)) << when;
    EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"db"}) << "leftovers " << when;
  }
  ScratchDir dir_;
};

TEST_F(Publish, ACutAtAnyStepLeavesTheOldOrTheWholeNewDatabase) {
  Reset();
  const std::vector<std::string> steps = Steps(kNew);
  // These two names make sure the loop covers the swap itself and the flush of a single file.
  ASSERT_NE(std::find(steps.begin(), steps.end(), "exchange"), steps.end());
  ASSERT_NE(std::find(steps.begin(), steps.end(), "fsync DENVER!!.flt"), steps.end());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Reset();
    CutAt(k, true);
    ExpectOldOrNew("after a cut at " + steps[k]);
    ExpectNextRunClean("after a cut at " + steps[k]);
  }
}

TEST_F(Publish, WithoutAnExchangeTheNextRunPutsTheOldDatabaseBack) {
  Reset();
  std::vector<std::string> steps;
  ASSERT_EQ(PublishDirectory(Out(), kNew,
                             [&](std::string_view s) {
                               steps.emplace_back(s);
                               return s == "exchange" ? EINVAL : 0;
                             }),
            "");
  ASSERT_NE(std::find(steps.begin(), steps.end(), "rename aside"), steps.end());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Reset();
    CutAt(k, false);
    // Without the exchange the old directory is first renamed aside, so a cut can leave no
    // database under its name. The tidy step has to run before the check, which fails on a missing
    // directory.
    TidyInterruptedWrites(Out());
    ExpectOldOrNew("after a cut at " + steps[k]);
    ExpectNextRunClean("after a cut at " + steps[k]);
  }
}

TEST_F(Publish, AFailedStepIsReportedAndLeavesTheOldDatabase) {
  Reset();
  const std::vector<std::string> steps = Steps(kNew);
  // If the name is absent the difference equals the size, which the next assertion catches.
  const std::size_t swap = std::find(steps.begin(), steps.end(), "exchange") - steps.begin();
  ASSERT_LT(swap, steps.size());
  ASSERT_NE(std::find(steps.begin(), steps.end(), "remove fltdate.dat"), steps.end());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Reset();
    std::size_t n = 0;
    const std::string error =
        PublishDirectory(Out(), kNew, [&](std::string_view) { return n++ == k ? EIO : 0; });
    const auto now = Contents(Out());
    // Three outcomes are possible. A failed flush of the parent comes after the swap and is
    // reported although the new files are in place, so it must be tested before the general case
    // of later steps. Other steps after the swap stay silent. Steps up to and including the swap
    // return the error text and keep the old database; unlike EINVAL, EIO on the exchange does not
    // lead to the renames.
    if (steps[k] == "fsync parent") {
      EXPECT_NE(error.find("the new database is in place, but"), std::string::npos) << error;
      EXPECT_EQ(now, Merged(kNew, kKept));
    } else if (k > swap) {
      EXPECT_EQ(error, "") << steps[k];  // published; the next run removes the old copy
      EXPECT_EQ(now, Merged(kNew, kKept));
    } else {
      EXPECT_NE(error.find("Input/output error"), std::string::npos) << steps[k] << ": " << error;
      EXPECT_EQ(now, Merged(kOld, kKept)) << "after a failed " << steps[k];
      EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"db"}) << "after a failed " << steps[k];
    }
    ExpectNextRunClean("after a failed " + steps[k]);
  }
}

TEST_F(Publish, ASymlinkedDirectoryKeepsItsLink) {
  const fs::path real = dir_.Path() / "releases" / "v1";
  ASSERT_EQ(PublishDirectory(real, kOld), "");
  // The link is relative and resolves from the scratch directory. The write must replace the
  // directory it points to, and leave its text unchanged.
  fs::create_directory_symlink("releases/v1", Out());
  ASSERT_EQ(PublishDirectory(Out(), kNew), "");
  EXPECT_TRUE(fs::is_symlink(Out()));
  EXPECT_EQ(fs::read_symlink(Out()), "releases/v1");
  EXPECT_EQ(Contents(real), kNew);
  EXPECT_EQ(Entries(dir_.Path() / "releases"), std::vector<std::string>{"v1"});
  // A link to a directory not made yet: the database is made there.
  fs::create_directory_symlink("releases/v2", dir_.Path() / "next");
  ASSERT_EQ(PublishDirectory(dir_.Path() / "next", kNew), "");
  EXPECT_TRUE(fs::is_symlink(dir_.Path() / "next"));
  EXPECT_EQ(Contents(dir_.Path() / "releases" / "v2"), kNew);
}

TEST_F(Publish, TheCurrentDirectoryIsRefusedAndLeftAsItIs) {
  Reset();
  fs::create_directory(Out() / "B");
  const fs::path before = fs::current_path();
  for (const fs::path& here : {Out(), Out() / "B"}) {
    fs::current_path(here);
    // Both relative paths name the database directory, once from inside it and once from its
    // subdirectory. The working directory is restored before the checks, so a failure cannot leave
    // later tests elsewhere.
    const std::string error = PublishDirectory(here == Out() ? fs::path(".") : fs::path(".."), kNew);
    fs::current_path(before);
    EXPECT_NE(error.find("is the current directory or holds it"), std::string::npos) << error;
    EXPECT_EQ(ReadText(Out() / "DENVER!!.flt"), "old denver");
  }
}

TEST_F(Publish, LeftoversOfEarlierRunsAreRemovedButNotOtherDirectories) {
  Reset();
  const fs::path root = dir_.Path();
  // The expected list below gives the rule: a leftover goes when its name is this database's name,
  // a known infix and a number, and its content is recognised. A user's file inside, a suffix that
  // is no number or another database's name keeps it.
  WriteText(root / "db.tqdata-new-12" / ".tqdata-partial", "");
  WriteText(root / "db.tqdata-new-12" / "DENVER!!.flt", "half");
  WriteText(root / "db.tqdata-old-7" / "fltdate.dat", "x");
  WriteText(root / "db.new-31" / "DENVER!!.flt", "half");  // the names an earlier version used
  WriteText(root / "db.old-5" / "fltdate.dat", "x");
  WriteText(root / "db.new-8" / "MONO.INF", "1");  // maybe the only copy: kept
  WriteText(root / "db.tqdata-new-3" / "notes.txt", "mine");
  WriteText(root / "db.tqdata-new-x" / ".tqdata-partial", "");
  WriteText(root / "other.tqdata-new-1" / ".tqdata-partial", "");
  ASSERT_EQ(PublishDirectory(Out(), kNew), "");
  EXPECT_EQ(Entries(root), (std::vector<std::string>{"db", "db.new-8", "db.tqdata-new-3", "db.tqdata-new-x",
                                                     "other.tqdata-new-1"}));
}

TEST_F(Publish, OnlyAnEmptyOrDatabaseDirectoryIsReplaced) {
  WriteText(Out() / "notes.txt", "mine");
  EXPECT_NE(PublishDirectory(Out(), kNew).find("holds no database"), std::string::npos);
  EXPECT_EQ(Contents(Out()), (Files{{"notes.txt", "mine"}}));
  fs::remove(Out() / "notes.txt");
  // The directory is empty now and may be replaced. The replacement must take over these
  // permissions, which differ from a usual default.
  fs::permissions(Out(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_EQ(PublishDirectory(Out(), kNew), "");
  EXPECT_EQ(Contents(Out()), kNew);
  EXPECT_EQ(fs::status(Out()).permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  WriteText(dir_.Path() / "file", "x");
  EXPECT_NE(PublishDirectory(dir_.Path() / "file", kNew).find("is not a directory"), std::string::npos);
}

}  // namespace
}  // namespace tq::tools
