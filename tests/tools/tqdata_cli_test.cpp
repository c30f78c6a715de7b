// The tqdata command line over real directories: build, dump, check and
// sample, the default period, refusals that write nothing, and the rule for
// replacing an output directory.
#include <gtest/gtest.h>

#include <sstream>

#include "data/dbdate.h"
#include "tools/tqdata.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ScratchDir;
using testing::WriteText;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Tqdata(const std::vector<std::string>& args, dates::Date today = {.month = 12, .day = 22, .year = 2026}) {
  std::ostringstream out, err;
  const int status = RunTqdata(args, today, out, err);
  return {status, out.str(), err.str()};
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(src() / "cities.csv", testing::CitiesCsv());
    WriteText(src() / "flights.csv", std::string(testing::kFlightsHeader) +
                                         "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
                                         "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n");
  }
  fs::path src() const { return dir_.Path() / "src"; }
  fs::path out() const { return dir_.Path() / "db"; }
  ScratchDir dir_;
};

TEST_F(Cli, BuildWritesEveryFileWithTheDefaultPeriod) {
  const Outcome r = Tqdata({"build", src().string(), out().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(": 2 flights, 200 files, "), std::string::npos) << r.err;
  EXPECT_EQ(std::distance(fs::directory_iterator(out()), fs::directory_iterator()), 200);
  EXPECT_EQ(data::DecodeFltDate(ReadText(out() / "fltdate.dat")), (data::DatabasePeriod{12, 2, 27}));
  EXPECT_EQ(ReadText(out() / "BURBANK!.flt"), ReadText(out() / "LOS!A-BU.flt"));
  // In March the period runs to May of the same year.
  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}, {.month = 3, .day = 1, .year = 2027}).status, 0);
  EXPECT_EQ(data::DecodeFltDate(ReadText(out() / "fltdate.dat")), (data::DatabasePeriod{3, 5, 27}));
  ASSERT_EQ(Tqdata({"build", src().string(), out().string(), "--period", "01-03", "--year", "89"}).status, 0);
  EXPECT_EQ(data::DecodeFltDate(ReadText(out() / "fltdate.dat")), (data::DatabasePeriod{1, 3, 89}));
}

TEST_F(Cli, ASourceErrorWritesNothing) {
  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}).status, 0);
  const std::string before = ReadText(out() / "DENVER!!.flt");
  WriteText(src() / "flights.csv", std::string(testing::kFlightsHeader) +
                                       "DENVER,BOSTON,,07:00,08:00,UAL,1,D10,\n"
                                       "DENVER,BOSTON,,7:0,08:00,UAL,1,D10,\n");
  const Outcome r = Tqdata({"build", src().string(), out().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("flights.csv:3: bad time \"7:0\""), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(out() / "DENVER!!.flt"), before);
  const Outcome fresh = Tqdata({"build", src().string(), (dir_.Path() / "other").string()});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(dir_.Path() / "other"));
}

TEST_F(Cli, OutputDirectoryIsReplacedOnlyWhenItHoldsADatabase) {
  WriteText(out() / "notes.txt", "mine");
  const Outcome refused = Tqdata({"build", src().string(), out().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("holds no database"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadText(out() / "notes.txt"), "mine");
  fs::remove(out() / "notes.txt");

  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}).status, 0);
  WriteText(out() / "MONO.INF", "1");
  WriteText(out() / "PRINTER.TXT", "printed");
  WriteText(out() / "DENVER!!.flt", "stale");
  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}).status, 0);
  EXPECT_EQ(ReadText(out() / "MONO.INF"), "1");
  EXPECT_EQ(ReadText(out() / "PRINTER.TXT"), "printed");
  EXPECT_NE(ReadText(out() / "DENVER!!.flt"), "stale");
  for (const auto& entry : fs::directory_iterator(dir_.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);
    EXPECT_EQ(entry.path().filename().string().find(".old-"), std::string::npos);
  }
}

TEST_F(Cli, DumpAndCheck) {
  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}).status, 0);
  const Outcome all = Tqdata({"dump", out().string()});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n"
            "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n");
  const Outcome one = Tqdata({"dump", out().string(), "--city", "los angeles-bur", "--records"});
  EXPECT_EQ(one.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal,file,record\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S,BURBANK!.flt,1\n");
  EXPECT_EQ(Tqdata({"dump", out().string(), "--city", "CHICAGO-ALL"}).status, 2);
  EXPECT_EQ(Tqdata({"dump", out().string(), "--city", "GOTHAM"}).status, 2);

  EXPECT_EQ(Tqdata({"check", out().string()}).status, 0);
  std::string denver = ReadText(out() / "DENVER!!.flt");
  WriteText(out() / "DENVER!!.flt", denver + "!");
  const Outcome damaged = Tqdata({"check", out().string()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.out.find("DENVER!!.flt: the header counts 1 records, the file holds 1 and 1 bytes more"),
            std::string::npos)
      << damaged.out;
  EXPECT_EQ(Tqdata({"check", (dir_.Path() / "none").string()}).status, 1);

  // Damage that would lose flights from a dump is reported, and dump fails.
  fs::remove(out() / "DENVER!!.flt");
  const Outcome lost = Tqdata({"dump", out().string()});
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.err, "tqdata: DENVER!!.flt: missing (every city has a flight file)\n");
  EXPECT_EQ(lost.out,
            "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
            "BURBANK,DENVER,X7,09:00,10:20,UAL,224,72S,S\n");
  EXPECT_EQ(Tqdata({"check", out().string()}).status, 1);
}

TEST_F(Cli, BuildInsideTheOutputDirectoryIsRefused) {
  ASSERT_EQ(Tqdata({"build", src().string(), out().string()}).status, 0);
  const fs::path before = fs::current_path();
  fs::current_path(out());
  const Outcome r = Tqdata({"build", src().string(), "."});
  fs::current_path(before);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tqdata: . is the current directory or holds it; the new database takes that directory's place, "
            "which would leave the shell in a deleted directory: run this from outside it (for example cd .. "
            "first)\n");
  EXPECT_TRUE(fs::exists(out() / "fltdate.dat"));
}

TEST_F(Cli, TheShippedSourceBuildsACleanDatabase) {
  const fs::path data = fs::path(TQ_SOURCE_DIR) / "data";
  const Outcome built = Tqdata({"build", data.string(), out().string(), "--period", "12-02", "--year", "27"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(Tqdata({"check", out().string()}).status, 0);
  EXPECT_NE(Tqdata({"dump", out().string(), "--city", "NASSAU"})
                .out.find("NASSAU,FT. LAUDERDALE,,11:30,12:15,#9,210,BEC,"),
            std::string::npos);
}

TEST_F(Cli, SampleAndUsage) {
  const Outcome small = Tqdata({"sample", out().string(), "--scale", "small", "--seed", "5"});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(Tqdata({"check", out().string()}).status, 0);
  EXPECT_EQ(data::DecodeFltDate(ReadText(out() / "fltdate.dat")), (data::DatabasePeriod{12, 2, 27}));

  const Outcome help = Tqdata({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tqdata sample OUT [--seed N] [--scale small|full|max]"), std::string::npos);
  EXPECT_EQ(Tqdata({"build", "--help"}).status, 0);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {},
           {"frobnicate"},
           {"build", src().string()},
           {"build", src().string(), out().string(), "--period", "01-03"},
           {"build", src().string(), out().string(), "--period", "13-03", "--year", "89"},
           {"build", src().string(), out().string(), "--period", "01-03", "--year", "-1"},
           {"build", src().string(), out().string(), "--period", "-1-03", "--year", "89"},
           {"sample", out().string(), "--scale", "huge"},
           {"sample", out().string(), "--seed", "x"},
           {"dump", out().string(), "--bogus"}}) {
    EXPECT_EQ(Tqdata(bad).status, 2) << (bad.empty() ? "" : bad[0]);
  }
}

}  // namespace
}  // namespace tq::tools
