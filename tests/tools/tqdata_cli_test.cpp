// The tqdata command line over real directories: build, dump, check and
// sample, the default period, refusals that write nothing, and the rule for
// replacing an output directory.
#include <gtest/gtest.h>

#include <sstream>

#include "data/dbdate.h"
#include "data/symbols.h"
#include "data/write_intent.h"
#include "platform/files.h"
#include "tools/tqdata.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ScratchDir;
using testing::WriteText;

// Runs the tqdata command in process, with string streams for its output and a fixed date, and
// checks its exit status, its messages and the files it leaves on disk. The fixture writes a
// two-flight source into a scratch directory, and most tests build from it into a sibling
// directory, then read the result back through dump, check or the raw files. Status 1 stands for a
// bad source, database or output directory, and status 2 for arguments that are refused. Tests
// that damage or rebuild a database depend on an earlier successful build in the same test, hence
// the ASSERT on that step.
struct Outcome {
  int status;
  std::string out, err;
};

// The date is a parameter so that the default period does not follow the clock: December 2026
// gives months 12 to 2 with year 27, the year in which the period ends.
Outcome Tqdata(const std::vector<std::string>& args,
               dates::Date today = {.month = 12, .day = 22, .year = 2026}) {
  std::ostringstream out, err;
  const int status = RunTqdata(args, today, out, err);
  return {status, out.str(), err.str()};
}

class Cli : public ::testing::Test {
 protected:
  // Writes just the source. Out() is left for the command to create, so a test can tell a first
  // build from a replacement.
  void SetUp() override {
    WriteText(Src() / "cities.csv", testing::CitiesCsv());
    WriteText(Src() / "flights.csv", std::string(testing::kFlightsHeader) +
                                         "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
                                         "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n");
  }
  fs::path Src() const { return dir_.Path() / "src"; }
  fs::path Out() const { return dir_.Path() / "db"; }
  ScratchDir dir_;
};

TEST_F(Cli, BuildWritesEveryFileWithTheDefaultPeriod) {
  const Outcome r = Tqdata({"build", Src().string(), Out().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(": 2 flights, 200 files, "), std::string::npos) << r.err;
  // A default-constructed directory_iterator is the end, so the distance is the number of entries.
  // It must equal the 200 files the message reports, with nothing extra left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Out()), fs::directory_iterator()), 200);
  EXPECT_EQ(data::DecodeFltDate(ReadText(Out() / "fltdate.dat")), (data::DatabasePeriod{12, 2, 27}));
  // One destination is stored under two file names, and both must hold the same bytes whichever
  // name a reader opens.
  EXPECT_EQ(ReadText(Out() / "BURBANK!.flt"), ReadText(Out() / "LOS!A-BU.flt"));
  // In March the period runs to May of the same year.
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}, {.month = 3, .day = 1, .year = 2027}).status,
            0);
  EXPECT_EQ(data::DecodeFltDate(ReadText(Out() / "fltdate.dat")), (data::DatabasePeriod{3, 5, 27}));
  // Both options together override the date passed in: 01-03 with 89 is stored as {1, 3, 89}.
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string(), "--period", "01-03", "--year", "89"}).status, 0);
  EXPECT_EQ(data::DecodeFltDate(ReadText(Out() / "fltdate.dat")), (data::DatabasePeriod{1, 3, 89}));
}

TEST_F(Cli, ASourceErrorWritesNothing) {
  // A good database must exist first, or there would be nothing to show that the failed build left
  // it alone.
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  const std::string before = ReadText(Out() / "DENVER!!.flt");
  WriteText(Src() / "flights.csv", std::string(testing::kFlightsHeader) +
                                       "DENVER,BOSTON,,07:00,08:00,UAL,1,D10,\n"
                                       "DENVER,BOSTON,,7:0,08:00,UAL,1,D10,\n");
  const Outcome r = Tqdata({"build", Src().string(), Out().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("flights.csv:3: bad time \"7:0\""), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(Out() / "DENVER!!.flt"), before);
  // The same failure with an output directory that does not exist yet: it must not be created
  // either.
  const Outcome fresh = Tqdata({"build", Src().string(), (dir_.Path() / "other").string()});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(dir_.Path() / "other"));
}

TEST_F(Cli, OutputDirectoryIsReplacedOnlyWhenItHoldsADatabase) {
  WriteText(Out() / "notes.txt", "mine");
  const Outcome refused = Tqdata({"build", Src().string(), Out().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("holds no database"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadText(Out() / "notes.txt"), "mine");
  // Removing the note leaves an empty directory, which the next build accepts.
  fs::remove(Out() / "notes.txt");

  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  // Two files that a build does not produce and one that it does. The first two must be carried
  // over to the new database, while the stale flight file must be replaced.
  WriteText(Out() / "MONO.INF", "1");
  WriteText(Out() / "PRINTER.TXT", "printed");
  WriteText(Out() / "DENVER!!.flt", "stale");
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  EXPECT_EQ(ReadText(Out() / "MONO.INF"), "1");
  EXPECT_EQ(ReadText(Out() / "PRINTER.TXT"), "printed");
  EXPECT_NE(ReadText(Out() / "DENVER!!.flt"), "stale");
  // Looks beside Out(), in its parent, for leftover working directories with .new- or .old- in
  // their names.
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);
    EXPECT_EQ(entry.path().filename().string().find(".old-"), std::string::npos);
  }
}

TEST_F(Cli, DumpAndCheck) {
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  const Outcome all = Tqdata({"dump", Out().string()});
  EXPECT_EQ(all.status, 0);
  // The rows come out with BURBANK first although the source lists DENVER first, so dump does not
  // keep source order.
  EXPECT_EQ(all.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n"
            "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n");
  // A lower-case, shortened name is accepted, and the row is reported under BURBANK and its file.
  // The file's single record is number 1.
  const Outcome one = Tqdata({"dump", Out().string(), "--city", "los angeles-bur", "--records"});
  EXPECT_EQ(one.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal,file,record\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S,BURBANK!.flt,1\n");
  EXPECT_EQ(Tqdata({"dump", Out().string(), "--city", "CHICAGO-ALL"}).status, 2);
  EXPECT_EQ(Tqdata({"dump", Out().string(), "--city", "GOTHAM"}).status, 2);

  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);
  std::string denver = ReadText(Out() / "DENVER!!.flt");
  // One stray byte after the last record: the header still counts 1 and one whole record is there,
  // so check reports 1 byte more.
  WriteText(Out() / "DENVER!!.flt", denver + "!");
  const Outcome damaged = Tqdata({"check", Out().string()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.out.find("DENVER!!.flt: the header counts 1 records, the file holds 1 and 1 bytes more"),
            std::string::npos)
      << damaged.out;
  EXPECT_EQ(Tqdata({"check", (dir_.Path() / "none").string()}).status, 1);

  // Damage that would lose flights from a dump is reported, and dump fails.
  fs::remove(Out() / "DENVER!!.flt");
  const Outcome lost = Tqdata({"dump", Out().string()});
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.err, "tqdata: DENVER!!.flt: missing (citypair.dta has a record for it)\n");
  // The flights that can still be read are printed even though the status is 1.
  EXPECT_EQ(lost.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n");
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 1);
}

// A record write cut short leaves an intent record: check reports it and
// fails, check --repair finishes it (both twin files get the new record),
// and dump finishes it before it reads.
TEST_F(Cli, AnInterruptedRecordWriteIsReportedAndRepaired) {
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  const std::string before = ReadText(Out() / "BURBANK!.flt");
  std::string after = before;
  after[4 + 9] = data::EncodeCount(7);  // the flight number's units
  const platform::FileSystem files(Out(), Out() / "B");
  const data::DataPlace place{files, "", false};
  const data::Intent intent{data::AirportFiles(19, false), 4 + 1, before.substr(5, 10), after.substr(5, 10)};
  for (const bool viaDump : {false, true}) {
    WriteText(Out() / "BURBANK!.flt", after);  // the first file written, then the kill
    WriteText(Out() / "LOS!A-BU.flt", before);
    ASSERT_EQ(data::AnnounceWrite(place, 19, intent), 0);
    if (viaDump) {
      const Outcome dump = Tqdata({"dump", Out().string()});
      EXPECT_EQ(dump.status, 0) << dump.err;
      EXPECT_NE(dump.err.find("BURBANK!.int: an interrupted record write was finished"), std::string::npos)
          << dump.err;
    } else {
      const Outcome found = Tqdata({"check", Out().string()});
      EXPECT_EQ(found.status, 1);
      EXPECT_NE(
          found.out.find(
              "BURBANK!.int: an interrupted record write is not finished (a record write was cut short)"),
          std::string::npos)
          << found.out;
      EXPECT_EQ(ReadText(Out() / "LOS!A-BU.flt"), before);  // check alone changes nothing
      const Outcome repaired = Tqdata({"check", Out().string(), "--repair"});
      EXPECT_EQ(repaired.status, 0) << repaired.out << repaired.err;
      EXPECT_NE(repaired.out.find("note: " + (Out() / "BURBANK!.int").string() +
                                  ": an interrupted record write was finished"),
                std::string::npos)
          << repaired.out;
    }
    EXPECT_EQ(ReadText(Out() / "LOS!A-BU.flt"), after);
    EXPECT_EQ(ReadText(Out() / "BURBANK!.flt"), after);
    EXPECT_FALSE(fs::exists(Out() / "BURBANK!.int"));
    EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);
  }
  // An intent older than the files (the database rebuilt since) is removed
  // without writing.
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  const data::Intent stale{data::AirportFiles(19, false), 4 + 1, "0123456789", "9876543210"};
  ASSERT_EQ(data::AnnounceWrite(place, 19, stale), 0);
  const Outcome removed = Tqdata({"check", Out().string(), "--repair"});
  EXPECT_EQ(removed.status, 0) << removed.out;
  EXPECT_EQ(ReadText(Out() / "BURBANK!.flt"), before);
  EXPECT_FALSE(fs::exists(Out() / "BURBANK!.int"));
}

// A damaged intent record (cut or overwritten: never one a writer left, as
// each is put in place whole) blocks every reader of the database; --repair
// removes it when the twin files agree, since no write is then half done,
// and keeps it while they differ.
TEST_F(Cli, RepairRemovesADamagedIntentRecordOnlyWhileTheTwinsAgree) {
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  WriteText(Out() / "BURBANK!.int", "garbage\n");
  const Outcome found = Tqdata({"check", Out().string()});
  EXPECT_EQ(found.status, 1);
  EXPECT_NE(found.out.find("BURBANK!.int: a damaged intent record"), std::string::npos) << found.out;

  const std::string before = ReadText(Out() / "LOS!A-BU.flt");
  std::string changed = before;
  changed[4 + 9] = data::EncodeCount(7);
  WriteText(Out() / "LOS!A-BU.flt", changed);
  const Outcome kept = Tqdata({"check", Out().string(), "--repair"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("BURBANK!.int: a damaged intent record"), std::string::npos) << kept.err;
  EXPECT_TRUE(fs::exists(Out() / "BURBANK!.int"));

  WriteText(Out() / "LOS!A-BU.flt", before);
  const Outcome removed = Tqdata({"check", Out().string(), "--repair"});
  EXPECT_EQ(removed.status, 0) << removed.out << removed.err;
  EXPECT_NE(removed.out.find("BURBANK!.int: a damaged intent record was removed (its flight files agree)"),
            std::string::npos)
      << removed.out;
  EXPECT_FALSE(fs::exists(Out() / "BURBANK!.int"));
  EXPECT_EQ(ReadText(Out() / "LOS!A-BU.flt"), before);
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);

  // A link in its place is removed, never followed.
  WriteText(Out() / "victim", "kept\n");
  fs::create_symlink(Out() / "victim", Out() / "BURBANK!.int");
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 1);
  const Outcome unlinked = Tqdata({"check", Out().string(), "--repair"});
  EXPECT_NE(
      unlinked.out.find("BURBANK!.int: a damaged intent record was removed (a symbolic link, not followed)"),
      std::string::npos)
      << unlinked.out;
  EXPECT_FALSE(fs::is_symlink(Out() / "BURBANK!.int"));
  EXPECT_EQ(ReadText(Out() / "victim"), "kept\n");
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);
}

TEST_F(Cli, BuildInsideTheOutputDirectoryIsRefused) {
  ASSERT_EQ(Tqdata({"build", Src().string(), Out().string()}).status, 0);
  const fs::path before = fs::current_path();
  fs::current_path(Out());
  const Outcome r = Tqdata({"build", Src().string(), "."});
  // The working directory belongs to the whole process, so it is restored before any expectation,
  // ahead of the scratch directory's removal and of later tests.
  fs::current_path(before);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tqdata: . is the current directory or holds it; the new database takes that directory's place, "
            "which would leave the shell in a deleted directory: run this from outside it (for example cd .. "
            "first)\n");
  EXPECT_TRUE(fs::exists(Out() / "fltdate.dat"));
}

TEST_F(Cli, TheShippedSourceBuildsACleanDatabase) {
  const fs::path data = fs::path(TQ_SOURCE_DIR) / "data";
  // The period is given in full, so this build does not depend on the default date.
  const Outcome built = Tqdata({"build", data.string(), Out().string(), "--period", "12-02", "--year", "27"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);
  EXPECT_NE(Tqdata({"dump", Out().string(), "--city", "NASSAU"})
                .out.find("NASSAU,FT. LAUDERDALE,,11:30,12:15,#9,210,BEC,"),
            std::string::npos);
}

TEST_F(Cli, SampleAndUsage) {
  const Outcome small = Tqdata({"sample", Out().string(), "--scale", "small", "--seed", "5"});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(Tqdata({"check", Out().string()}).status, 0);
  // sample was given no period, so it takes the default one from the date, as build does.
  EXPECT_EQ(data::DecodeFltDate(ReadText(Out() / "fltdate.dat")), (data::DatabasePeriod{12, 2, 27}));

  const Outcome help = Tqdata({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tqdata sample OUT [--seed N] [--scale small|full|max]"), std::string::npos);
  EXPECT_EQ(Tqdata({"build", "--help"}).status, 0);
  // Out() holds a valid database by now and Src() a valid source, so status 2 must come from the
  // arguments themselves: a missing operand, --period without --year, month 13, negative numbers,
  // or an unknown command, scale or option.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {},
           {"frobnicate"},
           {"build", Src().string()},
           {"build", Src().string(), Out().string(), "--period", "01-03"},
           {"build", Src().string(), Out().string(), "--period", "13-03", "--year", "89"},
           {"build", Src().string(), Out().string(), "--period", "01-03", "--year", "-1"},
           {"build", Src().string(), Out().string(), "--period", "-1-03", "--year", "89"},
           {"sample", Out().string(), "--scale", "huge"},
           {"sample", Out().string(), "--seed", "x"},
           {"dump", Out().string(), "--bogus"}}) {
    EXPECT_EQ(Tqdata(bad).status, 2) << (bad.empty() ? "" : bad[0]);
  }
}

}  // namespace
}  // namespace tq::tools
