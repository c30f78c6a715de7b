// tqfind's answers on a small database compared whole with the expected
// files in tests/tqfind/expected: non-stops, a through flight and a change
// of plane with their alternatives, an arrival-time query, an overnight
// flight across time zones, the night the clocks change, an empty answer,
// and every kind of error. TQ_UPDATE_EXPECTED=1 writes the files anew
// (read the difference before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tools/tools_helpers.h"
#include "tqfind/tqfind.h"

namespace tq::tqfind {
namespace {

using tools::testing::ScratchDir;

const dates::Date kToday{12, 21, 2026};  // a Monday
const std::filesystem::path kExpected = std::filesystem::path(TQ_SOURCE_DIR) / "tests/tqfind/expected";

constexpr const char* kRows =
    "DENVER,ATLANTA,,08:00,09:20,DEL,701,M80,B\n"
    "DENVER,ATLANTA,X1,09:00,10:20,DEL,703,M80,\n"
    "DALLAS-INT,ATLANTA,,07:30,08:45,DEL,100,M80,\n"
    "DENVER,DALLAS-INT,,09:30,10:30,DEL,100,M80,L\n"
    "DENVER,DALLAS-INT,,09:00,10:00,AAL,205,M80,\n"
    "DENVER,DALLAS-INT,X67,10:00,11:00,DEL,300,72S,\n"
    "DENVER,DALLAS-INT,,11:00,12:00,AAL,207,72S,S\n"
    "NEW YORK-JFK,LOS ANGELES-LAX,,22:30,06:45,TWA,2,L10,S\n"
    "LOS ANGELES-LAX,PHOENIX,,07:00,07:25,AMW,11,733,\n";

struct Case {
  const char* file;  // expected standard output
  std::vector<std::string> args;
  int status;
  const char* err;  // expected standard error
};

const std::vector<std::string> kDenver = {"--to", "DENVER", "--from", "ATLANTA", "--date", "12-22"};

std::vector<std::string> With(std::vector<std::string> base, std::initializer_list<std::string> more) {
  base.insert(base.end(), more);
  return base;
}

const Case kCases[] = {
    {"non_stops.json", With(kDenver, {"--time", "8A", "--json"}), 0, ""},
    {"through_flight.json", With(kDenver, {"--time", "8A", "--one-stop", "--alternatives", "--json"}), 0, ""},
    {"plane_change.json",
     With(kDenver, {"--time", "7A", "--one-stop", "--plane-change", "--alternatives", "--json"}), 0, ""},
    {"plane_change.csv",
     With(kDenver, {"--time", "7A", "--one-stop", "--plane-change", "--alternatives", "--csv"}), 0, ""},
    {"arrival_time.json",
     With(kDenver, {"--time", "11A", "--arrive", "--one-stop", "--plane-change", "--alternatives", "--json"}),
     0, ""},
    {"overnight.json",
     {"--to", "NEW YORK-JFK", "--from", "LOS ANGELES-LAX", "--date", "12-22", "--time", "22", "--json"},
     0,
     ""},
    {"clocks_change.json",
     {"--to", "NEW YORK-JFK", "--from", "LOS ANGELES-LAX", "--date", "10-31-27", "--time", "10P", "--json"},
     0,
     "tqfind: warning: 2027-10-31 is outside the database's months (2026-12 to 2027-02)\n"},
    {"standard_time.csv",
     {"--to", "LOS ANGELES-LAX", "--from", "PHOENIX", "--day", "WED", "--time", "7:00", "--csv"},
     0,
     ""},
    {"empty.json",
     {"--to", "HONOLULU", "--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--one-stop", "--json"},
     0,
     ""},
    {"error_field.json", With(kDenver, {"--time", "25A", "--json"}), 2,
     "tqfind: --time 25A: TIME INVALID-REENTER\n"},
    {"error_missing.json",
     {"--from", "ATLANTA", "--date", "12-22", "--time", "8A", "--json"},
     2,
     "tqfind: no --to: CITY NOT FOUND-REENTER\n"},
    {"error_preference.json",
     With(kDenver, {"--time", "8A", "--avoid-airline", "UAL", "--avoid-airline", "ZZZ", "--json"}), 2,
     "tqfind: --avoid-airline ZZZ: AIRLINE NOT FOUND-REENTER\n"},
    {"error_minutes.json", With(kDenver, {"--time", "14:30", "--json"}), 2,
     "tqfind: --time 14:30: the guide searches by the hour (14:00, not 14:30)\n"},
    {"error_usage.json", With(kDenver, {"--bogus", "--json"}), 2,
     "tqfind: --bogus: unknown option\n(tqfind --help shows the usage)\n"},
    {"error_value.json",
     {"--json", "--to"},
     2,
     "tqfind: --to: wants a value (a value starting with - is given as --to=VALUE)\n"
     "(tqfind --help shows the usage)\n"},
    {"error_operand.json",
     {"--json", "--", "DENVER"},
     2,
     "tqfind: DENVER: unexpected argument\n(tqfind --help shows the usage)\n"},
};

class AnswerFiles : public ::testing::Test {
 protected:
  AnswerFiles() {
    for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(kRows))) {
      tools::testing::WriteText(dir_.Path() / name, bytes);
    }
  }

  // Runs tqfind on the database; the folder's path reads DIR in the outputs.
  std::pair<int, std::pair<std::string, std::string>> Find(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", dir_.Path().string()});
    tq::tqfind::TextOut out, err;
    const int status = RunTqfind(args, kToday, out, err);
    return {status, {Placed(out.str()), Placed(err.str())}};
  }

  std::string Placed(std::string text) const {
    const std::string path = dir_.Path().string();
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
      text.replace(at, path.size(), "DIR");
    }
    return text;
  }

  void ExpectFile(const std::string& file, const std::string& actual) {
    const std::filesystem::path path = kExpected / file;
    if (std::getenv("TQ_UPDATE_EXPECTED") != nullptr) {
      tools::testing::WriteText(path, actual);
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(actual, tools::testing::ReadText(path)) << file;
  }

  ScratchDir dir_;
};

TEST_F(AnswerFiles, EachAnswerIsItsExpectedFile) {
  for (const Case& c : kCases) {
    const auto [status, outputs] = Find(c.args);
    EXPECT_EQ(status, c.status) << c.file << "\n" << outputs.second;
    EXPECT_EQ(outputs.second, c.err) << c.file;
    ExpectFile(c.file, outputs.first);
  }
}

TEST_F(AnswerFiles, ADatabaseThatCannotBeReadIsAnErrorObject) {
  std::filesystem::remove(dir_.Path() / "citypair.dta");
  auto [status, outputs] = Find(With(kDenver, {"--time", "8A", "--json"}));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(outputs.second, "tqfind: cannot read DIR/citypair.dta: missing\n");
  ExpectFile("error_database.json", outputs.first);
  tq::tqfind::TextOut out, err;
  EXPECT_EQ(RunTqfind({"--data", "/nonexistent/db", "--json"}, kToday, out, err), 1);
  EXPECT_EQ(err.str(), "tqfind: cannot read /nonexistent/db: not a directory\n");
  ExpectFile("error_directory.json", out.str());
}

}  // namespace
}  // namespace tq::tqfind
