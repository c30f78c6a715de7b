// tqfind: the form's messages for refused queries (exit 2), a database that
// cannot be read named by its file (exit 1), the results list's lines and
// JSON for a valid query (exit 0), and the command line itself.
#include "tqfind/tqfind.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/flight_file.h"
#include "tools/tools_helpers.h"

namespace tq::tqfind {
namespace {

using tools::testing::ScratchDir;

// Runs tqfind in process against a small database written to a scratch directory, and checks its
// exit status, list text, JSON and error messages. The fixture builds the files in memory and
// writes them out anew for each test, so a test may delete or damage them freely. Find puts the
// data directory in front of a query's arguments and captures both streams. The fixed date makes
// 12-22 the next day, a Tuesday, whenever the tests run.
const dates::Date kToday{12, 21, 2026};  // a Monday

struct Outcome {
  int status = 0;
  std::string out, err;
};

class TqfindTest : public ::testing::Test {
 protected:
  // Columns are to, from, days, leave, arrive. The rows give two direct flights from ATLANTA to
  // DENVER and one connection: ATLANTA to DALLAS-INT arriving 08:45, then DALLAS-INT to DENVER
  // leaving 09:00, 15 minutes later.
  TqfindTest() {
    const tools::DatabaseFiles files =
        tools::testing::Built(tools::testing::SourceOf("DENVER,ATLANTA,,08:00,09:20,DEL,701,M80,B\n"
                                                       "DENVER,ATLANTA,X1,09:00,10:20,DEL,703,M80,\n"
                                                       "DALLAS-INT,ATLANTA,,07:30,08:45,DEL,100,M80,\n"
                                                       "DENVER,DALLAS-INT,,09:00,10:00,DEL,100,M80,L\n"));
    for (const auto& [name, bytes] : files) {
      tools::testing::WriteText(dir_.Path() / name, bytes);
    }
  }

  Outcome Find(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", dir_.Path().string()});
    tq::tqfind::TextOut out, err;
    Outcome r;
    r.status = RunTqfind(args, kToday, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  ScratchDir dir_;
};

TEST_F(TqfindTest, AValidQueryPrintsTheListsLinesWithoutTrailingBlanks) {
  // ATL is completed to ATLANTA and 8a is read as 8:00A.
  const Outcome r = Find({"--to", "DENVER", "--from", "ATL", "--date", "12-22", "--time", "8a"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The full text is compared, so spacing counts. Flight 703 has no meal and its line must end
  // right after M80. The one-stop section still appears, marked as not requested, because
  // --one-stop was not given.
  EXPECT_EQ(r.out,
            "                                NON-STOPS\n"
            " DENVER           ATLANTA           8:00A  9:20A  DEL   701   M80    B\n"
            " DENVER           ATLANTA           9:00A 10:20A  DEL   703   M80\n"
            " - - - - - - - - - - - - - - -  ONE-STOPS - - - - - - - - - - - - - - - - -\n"
            "                              NONE REQUESTED\n"
            " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\n");
}

TEST_F(TqfindTest, RefusedQueriesNameTheOptionItsValueAndTheFormsMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--from", "ATLANTA", "--date", "12-22", "--time", "8A"}, "no --to: CITY NOT FOUND-REENTER"},
      {{"--to", "XYZZY", "--from", "ATLANTA", "--date", "12-22", "--time", "8A"},
       "--to XYZZY: CITY NOT FOUND-REENTER"},
      {{"--to", "DENVER", "--from", "DENVER", "--date", "12-22", "--time", "8A"},
       "--to DENVER: DUPLICATE CITY - REENTER"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--time", "8A"},
       "no --date or --day: DATE INCORRECT -  REENTER"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--day", "MON", "--time", "8A"},
       "--day MON: BLANKOUT DATE TO ENTER DAY"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22"}, "no --time: TIME INVALID-REENTER"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", "24"},
       "--time 24: TIME INVALID-REENTER"},
      {{"--to", "CHICAGO-ALL", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--one-stop"},
       "--one-stop: -ALL ONLY WITH NON-STOPS"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--prefer-airline", "ZZZ"},
       "--prefer-airline ZZZ: AIRLINE NOT FOUND-REENTER"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--prefer-city",
        "DALLAS-ALL"},
       "--prefer-city DALLAS-ALL: -ALL CITY NOT ALLOWED"},
      {{"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--avoid-airline", "UAL",
        "--avoid-airline", "UAL"},
       "--avoid-airline UAL: DUPLICATE AIRLINE - REENTER"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome r = Find(args);
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_EQ(r.err, "tqfind: " + message + "\n");
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(TqfindTest, TwentyFourHourTimesAreTheFormsHours) {
  // Each pair: the --time given and the form's hour it names.
  const std::pair<const char*, const char*> cases[] = {
      {"14", "2P"},  {"14:00", "2P"},  {"0:00", "12A"}, {"0", "12A"},    {"00:00", "12A"},
      {"23", "11P"}, {"12:00", "12P"}, {"9:00", "9A"},  {"2:00p", "2P"}, {"9", "9A"},
      {"7", "7P"},   {"8a", "8A"},     {"07", "7A"},    {"01", "1A"},    {"00", "12A"}};
  for (const auto& [given, hour] : cases) {
    const Outcome r =
        Find({"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", given, "--json"});
    EXPECT_EQ(r.status, 0) << given << r.err;
    EXPECT_NE(r.out.find("\"time\": \"" + std::string(hour) + "\""), std::string::npos) << given;
  }
  for (const char* minutes : {"14:30", "0:05", "9:15A"}) {
    const Outcome r = Find({"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", minutes});
    EXPECT_EQ(r.status, 2) << minutes;
    EXPECT_NE(r.err.find("searches by the hour"), std::string::npos) << r.err;
  }
}

TEST_F(TqfindTest, FourDigitYearsAndIsoDatesAreTheDatesTheyName) {
  // The form's date field holds a two-digit year: a four-digit one must not
  // be cut to its century ("12-22-2026" read as 2020).
  const std::pair<const char*, const char*> cases[] = {
      {"12-22-2026", "2026-12-22"}, {"12/22/2026", "2026-12-22"}, {"1-5-2027", "2027-01-05"},
      {"2026-12-22", "2026-12-22"}, {"2027-1-5", "2027-01-05"},   {"12-22-26", "2026-12-22"}};
  for (const auto& [given, iso] : cases) {
    const Outcome r =
        Find({"--to", "DENVER", "--from", "ATLANTA", "--date", given, "--time", "8A", "--json"});
    EXPECT_EQ(r.status, 0) << given << r.err;
    EXPECT_NE(r.out.find("\"date\": \"" + std::string(iso) + "\""), std::string::npos) << given << r.out;
  }
  // A year the guide's two digits cannot name is refused, not read as another.
  for (const char* given : {"12-22-2099", "1979-12-22"}) {
    const Outcome r = Find({"--to", "DENVER", "--from", "ATLANTA", "--date", given, "--time", "8A"});
    EXPECT_EQ(r.status, 2) << given;
    EXPECT_EQ(r.err, "tqfind: --date " + std::string(given) + ": the guide's years run from 1980 to 2079\n");
  }
}

TEST_F(TqfindTest, WarningsLeaveTheAnswerAsItIs) {
  const std::vector<std::string> query = {"--to",  "DENVER", "--from", "ATLANTA",   "--date",
                                          "12-22", "--time", "8A",     "--one-stop"};
  const Outcome plain = Find(query);
  std::vector<std::string> interline = query;
  interline.push_back("--interline");
  const Outcome warned = Find(interline);
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, plain.out);
  EXPECT_EQ(warned.err, "tqfind: warning: --interline has no effect without --plane-change\n");
  // A date months away from the database's period is answered, and said to be.
  const Outcome later =
      Find({"--to", "DENVER", "--from", "ATLANTA", "--date", "6-15-27", "--time", "8A", "--json"});
  EXPECT_EQ(later.status, 0);
  EXPECT_EQ(later.err, "tqfind: warning: 2027-06-15 is outside the database's months (2026-12 to 2027-02)\n");
  EXPECT_NE(later.out.find("\"inPeriod\": false"), std::string::npos);
}

TEST_F(TqfindTest, ValuesAreTypedAsTheFormTakesThem) {
  // Lower case is upper-cased, a city is completed, a day alone finds its
  // date, and the letters a time field refuses are dropped.
  const Outcome r = Find({"--to", "denv", "--from", "atlanta", "--day", "tue", "--time=8xa", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  // No date was given. From Monday the 21st, tue must be resolved to a Tuesday for the query to
  // succeed.
  EXPECT_NE(r.out.find("\"day\": \"TUESDAY\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"to\": \"DENVER\""), std::string::npos);
  // The x is dropped and the a upper-cased, so 8xa becomes 8A.
  EXPECT_NE(r.out.find("\"time\": \"8A\""), std::string::npos);
}

TEST(TqfindList, TwentyConnectionsFoundFifteenListed) {
  std::string rows = "DENVER,DALLAS-INT,,15:00,16:00,AAL,1,M80,\n";
  for (int i = 0; i < 20; ++i) {
    rows += "DALLAS-INT,ATLANTA,,0" + std::to_string(7 + i / 10) + ":" + std::to_string(10 + 4 * (i % 10)) +
            ",09:00,DEL," + std::to_string(100 + i) + ",M80,\n";
  }
  ScratchDir dir;
  for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(rows))) {
    tools::testing::WriteText(dir.Path() / name, bytes);
  }
  const std::vector<std::string> query = {"--data",     dir.Path().string(),
                                          "--to",       "DENVER",
                                          "--from",     "ATLANTA",
                                          "--date",     "12-22",
                                          "--time",     "8A",
                                          "--one-stop", "--plane-change",
                                          "--interline"};
  tq::tqfind::TextOut out, err, json, jsonErr;
  ASSERT_EQ(RunTqfind(query, kToday, out, err), 0) << err.str();
  std::size_t legs = 0;
  for (std::size_t at = out.str().find("DENVER           DALLAS-INT"); at != std::string::npos;
       at = out.str().find("DENVER           DALLAS-INT", at + 1)) {
    ++legs;
  }
  EXPECT_EQ(legs, 15u) << out.str();
  std::vector<std::string> withJson = query;
  withJson.push_back("--json");
  ASSERT_EQ(RunTqfind(withJson, kToday, json, jsonErr), 0);
  EXPECT_NE(json.str().find("\"connectionsFound\": 20"), std::string::npos);
  EXPECT_NE(json.str().find("\"connectionsListed\": 15"), std::string::npos);

  // --all goes on where the list stops: the guide's list is the start of it.
  const auto run = [&](std::vector<std::string> args) {
    tq::tqfind::TextOut o, e;
    EXPECT_EQ(RunTqfind(args, kToday, o, e), 0) << e.str();
    return o.str();
  };
  const auto with = [&](std::initializer_list<std::string> more) {
    std::vector<std::string> args = query;
    args.insert(args.end(), more);
    return args;
  };
  const std::string all = run(with({"--all"}));
  EXPECT_EQ(all.substr(0, out.str().size()), out.str());
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count(all, "DENVER           DALLAS-INT"), 20u);
  EXPECT_NE(run(with({"--all", "--json"})).find("\"connectionsListed\": 20"), std::string::npos);
  EXPECT_EQ(count(run(with({"--all", "--csv"})), ",connection,leg,"), 40u);
  EXPECT_EQ(count(run(with({"--csv"})), ",connection,leg,"), 30u);
}

TEST_F(TqfindTest, ADatabaseThatCannotBeReadIsNamed) {
  const std::vector<std::string> query = {"--to",   "DENVER", "--from", "ATLANTA",
                                          "--date", "12-22",  "--time", "8A"};
  // A missing flight file holds no flights (nothing is created); a damaged
  // one is named.
  std::filesystem::remove(dir_.Path() / "DENVER!!.flt");
  Outcome r = Find(query);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("NONE FOR TIME PERIOD"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "DENVER!!.flt"));
  // A header that counts more records than the file holds.
  tools::testing::WriteText(dir_.Path() / "DENVER!!.flt", data::EncodeHeader(3));
  r = Find(query);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("DENVER!!.flt"), std::string::npos);
  std::filesystem::remove(dir_.Path() / "citypair.dta");
  r = Find(query);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tqfind: cannot read " + (dir_.Path() / "citypair.dta").string() + ": missing\n");
  tq::tqfind::TextOut out, err;
  EXPECT_EQ(RunTqfind({"--data", (dir_.Path() / "nowhere").string(), "--to", "DENVER"}, kToday, out, err), 1);
  EXPECT_NE(err.str().find("nowhere"), std::string::npos);
}

TEST_F(TqfindTest, CommandLine) {
  tq::tqfind::TextOut out, err;
  EXPECT_EQ(RunTqfind({"--help"}, kToday, out, err), 0);
  for (const char* option :
       {"--data",         "--to",     "--from",           "--date",          "--day",
        "--time",         "--arrive", "--one-stop",       "--plane-change",  "--interline",
        "--alternatives", "--late",   "--prefer-airline", "--avoid-airline", "--prefer-city",
        "--avoid-city",   "--all",    "--json",           "--csv",           "-h",
        "--help",         "--version"}) {
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
  }
  // As GNU tools: -h and --version answer at once, whatever else is given;
  // "--" ends the options and tqfind takes no operands.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--to", "DENVER", "--help", "--bogus"}}) {
    tq::tqfind::TextOut o, e;
    EXPECT_EQ(RunTqfind(args, kToday, o, e), 0);
    EXPECT_EQ(o.str(), out.str());
  }
  tq::tqfind::TextOut version, versionErr;
  EXPECT_EQ(RunTqfind({"--to", "DENVER", "--version"}, kToday, version, versionErr), 0);
  EXPECT_EQ(version.str().rfind("tqfind ", 0), 0u);
  EXPECT_EQ(Find({"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--"}).status, 0);
  EXPECT_EQ(Find({"--", "--help"}).status, 2);
  EXPECT_EQ(Find({"--json", "--csv"}).status, 2);
  EXPECT_EQ(Find({"--json=yes"}).status, 2);
  tq::tqfind::TextOut none, noneErr;
  EXPECT_EQ(RunTqfind({}, kToday, none, noneErr), 2);
  EXPECT_EQ(noneErr.str(),
            "tqfind: a query needs --to, --from, a --date or a --day, and a --time\n"
            "(tqfind --help shows the usage)\n");
  EXPECT_EQ(Find({"--bogus"}).status, 2);
  EXPECT_EQ(Find({"--to"}).status, 2);
  EXPECT_EQ(Find({"--date", "-25"}).status, 2);  // a value starting with "-" needs "="
  const Outcome four =
      Find({"--avoid-city", "A", "--avoid-city", "B", "--avoid-city", "C", "--avoid-city", "D"});
  EXPECT_EQ(four.status, 2);
  EXPECT_NE(four.err.find("more than three"), std::string::npos);
}

}  // namespace
}  // namespace tq::tqfind
