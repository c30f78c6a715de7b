// 12-hour times to 24-hour hhmm values, as flight records and the search
// time are built from them.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "dates/times.h"

namespace tq::dates {
namespace {

struct HhmmCase {
  std::string_view text;
  std::string_view mode;
  std::optional<int> value;  // nullopt: bad
};

TEST(TimeToHhmm, ClockTimesAndHoursOnly) {
  const std::vector<HhmmCase> cases = {
      {"1030A", " ", 1030},
      {"1230A", " ", 30},
      {"1230P", " ", 1230},
      {"0115P", " ", 1315},
      {"115P", " ", 1315},
      {"1200A", " ", 0},
      {"1159P", " ", 2359},
      {" 130P", " ", 1330},
      {"7P ", "S", 1900},
      {"12A", "S", 0},
      {"12P", "s", 1200},
      {"11P", "S", 2300},
      {"1A ", "S", 100},
      {"9A ", "S", 900},
      {"1030", " ", std::nullopt},
      {"10AP", " ", std::nullopt},
      {"1A0A", " ", std::nullopt},
      {"1060A", " ", std::nullopt},
      {"1300P", " ", std::nullopt},
      {"0030A", " ", std::nullopt},
      {"1P", " ", std::nullopt},
      {"13P", "S", std::nullopt},
      {"0A", "S", std::nullopt},
      {"", " ", std::nullopt},
      {"99999999999999999999A", " ", std::nullopt},
  };
  for (const HhmmCase& c : cases) {
    EXPECT_EQ(TimeToHhmm(c.text, c.mode), c.value) << "\"" << c.text << "\" mode \"" << c.mode << "\"";
  }
}

// Every hour the time field can produce converts to the search time.
TEST(TimeToHhmm, EveryParsedHour) {
  for (const char* typed :
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "M", "N", "1A", "11P"}) {
    const TimeFieldResult r = ParseTime(typed, 3);
    ASSERT_EQ(r.result, ParseResult::kOk) << typed;
    std::string field = r.time;
    field.resize(3, ' ');
    EXPECT_TRUE(TimeToHhmm(field, "S")) << typed << " gave " << r.time;
  }
}

}  // namespace
}  // namespace tq::dates
