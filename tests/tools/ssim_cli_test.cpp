// tqdata import and export over real files: the round trip of the samples
// byte for byte, gzip input, the options, and bad input refused with
// file:line and nothing written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

#include "ssim_helpers.h"
#include "tools/check.h"
#include "tools/sample.h"
#include "tools/tqdata.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;
using testing::LegRecord;
using testing::ReadText;
using testing::ScheduleText;
using testing::ScratchDir;
using testing::WriteText;

struct Outcome {
  int status;
  std::string err;
};

Outcome Tqdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunTqdata(args, {.month = 1, .day = 4, .year = 2027}, out, err);
  return {status, err.str()};
}

std::string Gzip(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size())) + 32;
  std::string out(size, '\0');
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Every file of a database directory, by name.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadText(e.path());
  return files;
}

class ScheduleCli : public ::testing::Test {
 protected:
  fs::path At(const std::string& name) const { return dir_.Path() / name; }
  ScratchDir dir_;
};

TEST_F(ScheduleCli, ExportThenImportGivesBackTheSamplesByteForByte) {
  for (const char* scale : {"small", "full"}) {
    const fs::path db = At(std::string(scale)), back = At(std::string(scale) + ".back");
    ASSERT_EQ(Tqdata({"sample", db.string(), "--scale", scale, "--period", "06-08", "--year", "89"}).status,
              0);
    const Outcome exported = Tqdata({"export", db.string(), At("s.ssim.gz").string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Outcome imported = Tqdata({"import", At("s.ssim.gz").string(), back.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find(" 0 left out"), std::string::npos) << imported.err;
    EXPECT_TRUE(Files(db) == Files(back)) << scale;
    EXPECT_EQ(Tqdata({"check", back.string()}).status, 0);
  }
}

TEST_F(ScheduleCli, ExportSaysWhatASchedulesCannotHold) {
  const DatabaseFiles files =
      testing::Built(testing::SourceOf("BURBANK,OAKLAND,4567,00:00,00:00,UAL,8,D10,\n"
                                       "DENVER,BOSTON,,07:00,08:00,UAL,1,#75,\n"));
  for (const auto& [name, bytes] : files) WriteText(At("db") / name, bytes);
  const Outcome r = Tqdata({"export", At("db").string(), At("s.ssim").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(": 1 legs of 1 carriers, period 12-02 27, 1 deleted flights left out"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("note: 1 flights have the later position"), std::string::npos) << r.err;
  ASSERT_EQ(Tqdata({"import", At("s.ssim").string(), At("back").string()}).status, 0);
  const auto records = RecordsFor(ByLowerName(Files(At("back"))), 43);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].equipment, 36);
}

// A folder without the database's date file is no database: an export of
// it is refused, not written as an empty schedule of a made-up period.
TEST_F(ScheduleCli, ExportOfAFolderThatIsNoDatabaseIsRefused) {
  fs::create_directories(At("empty"));
  const Outcome r = Tqdata({"export", At("empty").string(), At("s.ssim").string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("fltdate.dat is missing"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(At("s.ssim")));
}

TEST_F(ScheduleCli, BadInputIsRefusedByFileAndLineAndWritesNothing) {
  const std::string good = ScheduleText({LegRecord()});
  const std::string gz = Gzip(good);
  const std::pair<std::string, std::string> cases[] = {
      {ScheduleText({LegRecord().substr(0, 150)}), "in.ssim:3: a record of 150 characters, not 200"},
      {ScheduleText({LegRecord({{15, "31FEB27"}})}), "in.ssim:3: bad date of period of operation from"},
      {ScheduleText({LegRecord({{40, "7:00"}})}), "in.ssim:3: bad passenger departure time"},
      {ScheduleText({LegRecord({{6, " 2X3"}})}), "in.ssim:3: bad flight number"},
      {"DENVER,BOSTON\n", "in.ssim:1: not a schedule file"},
      {"", "in.ssim: empty file"},
      {gz.substr(0, gz.size() - 6), "in.ssim: the gzip data are cut short"},
  };
  for (const auto& [text, message] : cases) {
    WriteText(At("in.ssim"), text);
    const Outcome r = Tqdata({"import", At("in.ssim").string(), At("db").string()});
    EXPECT_EQ(r.status, 1) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(At("db")));
  }
  WriteText(At("in.ssim"), gz);
  EXPECT_EQ(Tqdata({"import", At("in.ssim").string(), At("db").string()}).status, 0);
}

TEST_F(ScheduleCli, StrictMapWeekAndPeriod) {
  WriteText(At("in.ssim"),
            ScheduleText({LegRecord(), LegRecord({{6, " 224"}, {73, "738"}, {29, "1 3    "}})}));
  const Outcome loose = Tqdata({"import", At("in.ssim").string(), At("db").string()});
  ASSERT_EQ(loose.status, 0) << loose.err;
  EXPECT_NE(loose.err.find("read 2 legs: 1 imported, 1 left out"), std::string::npos) << loose.err;
  EXPECT_NE(loose.err.find("equipment 738: 1 leg"), std::string::npos) << loose.err;
  EXPECT_NE(loose.err.find("built " + At("db").string() + ": 1 flights"), std::string::npos) << loose.err;
  EXPECT_EQ(data::DecodeFltDate(ReadText(At("db") / "fltdate.dat")), (data::DatabasePeriod{1, 3, 27}));
  const std::string before = ReadText(At("db") / "DENVER!!.flt");
  const Outcome strict = Tqdata({"import", At("in.ssim").string(), At("db").string(), "--strict"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("--strict: 1 leg cannot be mapped"), std::string::npos) << strict.err;
  EXPECT_EQ(ReadText(At("db") / "DENVER!!.flt"), before);
  WriteText(At("map.csv"), "equipment,738,73S\n");
  // The week of Wednesday 6 January: Monday's and Wednesday's 224 fall in it.
  const Outcome mapped =
      Tqdata({"import", At("in.ssim").string(), At("db").string(), "--map", At("map.csv").string(),
              "--strict", "--week", "01-06-2027", "--period", "01-02", "--year", "27"});
  ASSERT_EQ(mapped.status, 0) << mapped.err;
  EXPECT_EQ(data::DecodeFltDate(ReadText(At("db") / "fltdate.dat")), (data::DatabasePeriod{1, 2, 27}));
  const auto records = RecordsFor(ByLowerName(Files(At("db"))), 43);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].frequency, data::FrequencyIndexByText("13"));
  EXPECT_EQ(Tqdata({"import", At("in.ssim").string(), At("db").string(), "--week", "13-01-2027"}).status, 2);
  // Schedules valid from the middle of January: their first Monday.
  WriteText(At("mid.ssim"),
            ScheduleText({LegRecord({{15, "15JAN27"}})}, testing::CarrierRecord("UA", "15JAN27")));
  const Outcome mid = Tqdata({"import", At("mid.ssim").string(), At("db").string()});
  ASSERT_EQ(mid.status, 0) << mid.err;
  EXPECT_NE(mid.err.find("reference week 01-18-2027 to 01-24-2027"), std::string::npos) << mid.err;
  EXPECT_NE(mid.err.find("1 imported"), std::string::npos) << mid.err;
}

}  // namespace
}  // namespace tq::tools
