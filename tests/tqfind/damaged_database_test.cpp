// tqfind on a damaged database: what the search reads is checked as it is
// read, so a changed record (the one tqdata dump refuses), flight files
// swapped between cities, a cut or changed citypair.dta and a FIFO in place
// of a flight file all end with exit 1 and the file named, never an answer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "tools/dump.h"
#include "tools/tools_helpers.h"
#include "tqfind/tqfind.h"

namespace tq::tqfind {
namespace {

using tools::testing::ReadText;
using tools::testing::ScratchDir;
using tools::testing::WriteText;

const dates::Date kToday{12, 21, 2026};  // a Monday

// BOSTON's file holds a flight from DENVER, which read as DENVER's own file
// is a flight from the city to itself.
constexpr const char* kFlights =
    "DENVER,BOSTON,,08:00,11:00,UAL,1,D10,\n"
    "DENVER,NEW YORK-LGA,,08:00,11:00,UAL,2,D10,\n"
    "NEW YORK-LGA,BOSTON,,08:00,09:00,UAL,3,D10,\n"
    "BOSTON,NEW YORK-LGA,,10:00,11:00,UAL,4,D10,\n"
    "BOSTON,DENVER,,07:00,12:00,UAL,5,D10,\n";

struct Outcome {
  int status = 0;
  std::string out, err;
};

class DamagedDatabase : public ::testing::Test {
 protected:
  DamagedDatabase() {
    for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(kFlights))) {
      WriteText(dir_.Path() / name, bytes);
    }
  }
  std::filesystem::path Path(const std::string& name) const { return dir_.Path() / name; }
  Outcome Find(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {
        "--data", dir_.Path().string(), "--to", "DENVER", "--from", "BOSTON", "--date", "12-22", "--time",
        "8A"};
    args.insert(args.end(), extra.begin(), extra.end());
    tq::tqfind::TextOut out, err;
    Outcome r;
    r.status = RunTqfind(args, kToday, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  ScratchDir dir_;
};

TEST_F(DamagedDatabase, ASoundDatabaseAnswers) {
  const Outcome r = Find({"--one-stop"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("DENVER           BOSTON"), std::string::npos) << r.out;
}

TEST_F(DamagedDatabase, ARecordDumpRefusesIsRefusedByTheSearch) {
  std::string bytes = ReadText(Path("DENVER!!.flt"));
  bytes[data::RecordOffset(1) + 4] = static_cast<char>(data::kAlphabet[30]);  // arrival hour 30
  WriteText(Path("DENVER!!.flt"), bytes);
  const Outcome r = Find();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "tqfind: cannot read " + Path("DENVER!!.flt").string() + ": record 1: an hour outside 0 to 23\n");
  std::string error;
  const auto files = tools::ReadDatabaseDirectory(dir_.Path(), error);
  ASSERT_TRUE(files) << error;
  std::ostringstream dump;
  std::vector<std::string> problems;
  tools::DumpFlights(*files, {}, dump, problems);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "DENVER!!.flt record 1: an hour outside 0 to 23"),
            problems.end());
}

TEST_F(DamagedDatabase, DamageIsRefusedWhereverTheSearchMeetsIt) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string file;
  };
  const Case cases[] = {
      {"DENVER and BOSTON swapped",
       [&] {
         const std::string denver = ReadText(Path("DENVER!!.flt"));
         WriteText(Path("DENVER!!.flt"), ReadText(Path("BOSTON!!.flt")));
         WriteText(Path("BOSTON!!.flt"), denver);
       },
       "DENVER!!.flt"},
      {"citypair.dta cut in half",
       [&] {
         const std::string pairs = ReadText(Path("citypair.dta"));
         WriteText(Path("citypair.dta"), pairs.substr(0, pairs.size() / 2 + 1));
       },
       "citypair.dta"},
      {"a count in citypair.dta changed",
       [&] {
         std::string pairs = ReadText(Path("citypair.dta"));
         pairs[2] = static_cast<char>(data::kAlphabet[200]);
         WriteText(Path("citypair.dta"), pairs);
       },
       "citypair.dta"},
      {"a FIFO in place of DENVER's file",
       [&] {
         std::filesystem::remove(Path("DENVER!!.flt"));
         ASSERT_EQ(::mkfifo(Path("DENVER!!.flt").c_str(), 0644), 0);
       },
       "DENVER!!.flt"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(kFlights))) {
      std::filesystem::remove(Path(name));
      WriteText(Path(name), bytes);
    }
    c.damage();
    for (bool oneStop : {false, true}) {
      const Outcome r = Find(oneStop ? std::vector<std::string>{"--one-stop"} : std::vector<std::string>{});
      EXPECT_EQ(r.status, 1) << c.what << " " << r.out;
      EXPECT_EQ(r.out, "") << c.what;
      EXPECT_TRUE(r.err.starts_with("tqfind: cannot read " + Path(c.file).string() + ":"))
          << c.what << ": " << r.err;
    }
  }
}

}  // namespace
}  // namespace tq::tqfind
