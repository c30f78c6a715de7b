// A hand-written schedule of three carriers (a through flight over Denver,
// a night flight arriving the next day, a commuter partner's leg and its
// codeshare duplicate) imported with tqdata and searched with tqfind; the
// answers were worked out by hand from the records.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/tools_helpers.h"
#include "tools/tqdata.h"
#include "tqfind/tqfind.h"

namespace tq::tqfind {
namespace {

const dates::Date kToday{1, 4, 2027};  // a Monday

// The records without their trailing blanks, CRLF line ends.
std::string HandWrittenSchedule() {
  const char* records[] = {
      "1AIRLINE STANDARD SCHEDULE DATA SET                                                                   "
      "                                                                                         001000001",
      "2LUA          01JAN2731MAR2701JAN27                                    C",
      "3 UA  1000101J01JAN2731MAR271234567 ORD07000700-0600  DEN08320832-0700  D10Y                        B "
      "                                                                                          00",
      "3 UA  1000102J01JAN2731MAR271234567 DEN09200920-0700  SFO10401040-0800  D10Y                        L "
      "                                                                                          00",
      "3 UA  1010101J01JAN2731MAR2712345   ORD18001800-0600  DEN19351935-0700  72SY                        D "
      "                                                                                          00",
      "5 UA                                                                                                  "
      "                                                                                     000005E",
      "2LDL          01JAN2731MAR2701JAN27                                    C",
      "3 DL  9000101J01JAN2731MAR271234567 LAX23002300-0800  ATL06200620-0500  L10Y                        S "
      "                                                                                          01",
      "3 DL  9010101J01JAN2731MAR271234567 ATL07000700-0500  DEN08150815-0700  M80Y                          "
      "                                                                                          00",
      "5 DL                                                                                                  "
      "                                                                                     000008E",
      "2LAA          01JAN2731MAR2701JAN27                                    C",
      "3 AA 52000101J01JAN2731MAR271 3 5   DFW06300630-0600  ABQ07100710-0700  SH6Y                          "
      "                                              X                                           00",
      "3 AA 52000201J01JAN2731MAR271 3 5   DFW06300630-0600  ABQ07100710-0700  SH6Y                          "
      "                                              L                                           00",
      "5 AA                                                                                                  "
      "                                                                                     000011E",
  };
  std::string text;
  for (std::string r : records) {
    r.resize(200, ' ');
    text += r + "\r\n";
  }
  return text;
}

class ImportedSchedule : public ::testing::Test {
 protected:
  ImportedSchedule() {
    tools::testing::WriteText(dir_.Path() / "hand.ssim", HandWrittenSchedule());
    std::ostringstream out, err;
    status_ = tools::RunTqdata({"import", (dir_.Path() / "hand.ssim").string(), Db()}, kToday, out, err);
    report_ = err.str();
  }
  std::string Db() const { return (dir_.Path() / "db").string(); }
  std::string Find(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", Db()});
    tq::tqfind::TextOut out, err;
    EXPECT_EQ(RunTqfind(args, kToday, out, err), 0) << err.str();
    return out.str();
  }
  tools::testing::ScratchDir dir_;
  int status_ = -1;
  std::string report_;
};

TEST_F(ImportedSchedule, FindsTheThroughFlightTheNightFlightAndThePartner) {
  ASSERT_EQ(status_, 0) << report_;
  EXPECT_NE(report_.find("read 7 legs: 6 imported, 1 left out"), std::string::npos) << report_;
  EXPECT_NE(report_.find("codeshare duplicate (another airline operates the leg): 1 leg, e.g. "),
            std::string::npos);
  // UA 100's two legs connect at Denver.
  EXPECT_EQ(Find({"--to", "SAN FRANCISCO-SF", "--from", "CHICAGO-OHARE", "--date", "01-05-27", "--time", "7a",
                  "--one-stop"}),
            "                                NON-STOPS\n"
            "                             NONE AT ANY TIME\n"
            " - - - - - - - - - - - - - - -  ONE-STOPS - - - - - - - - - - - - - - - - -\n"
            " SAN FRANCISCO-SF DENVER            9:20A 10:40A  UAL   100   D10    L\n"
            " DENVER           CHICAGO-OHARE     7:00A  8:32A  UAL   100   D10    B\n");
  // The night flight keeps its local times; the day variation only dates it.
  EXPECT_NE(Find({"--to", "ATLANTA", "--from", "LOS ANGELES-LAX", "--date", "01-05-27", "--time", "11p"})
                .find(" ATLANTA          LOS ANGELES-LAX  11:00P  6:20A  DEL   900   L10    S\n"),
            std::string::npos);
  // AA's 5200 marked as operated by another airline is American Eagle's, on
  // Monday, Wednesday and Friday; its duplicate is gone.
  const std::string wednesday =
      Find({"--to", "ALBUQUERQUE", "--from", "DALLAS-INT", "--date", "01-06-27", "--time", "6a"});
  EXPECT_NE(wednesday.find(" ALBUQUERQUE      DALLAS-INT        6:30A  7:10A  AA*  5200   SH6\n"),
            std::string::npos)
      << wednesday;
  EXPECT_EQ(wednesday.find("5200", wednesday.find("5200") + 1), std::string::npos);
  EXPECT_NE(Find({"--to", "ALBUQUERQUE", "--from", "DALLAS-INT", "--date", "01-05-27", "--time", "6a"})
                .find("NONE FOR TIME PERIOD"),
            std::string::npos);
  // UA 101 runs Monday to Friday.
  EXPECT_NE(Find({"--to", "DENVER", "--from", "CHICAGO-OHARE", "--date", "01-09-27", "--time", "6p"})
                .find("NONE FOR TIME PERIOD"),
            std::string::npos);
}

}  // namespace
}  // namespace tq::tqfind
