// CheckScreenField: blank fields pass, typed beginnings are completed from
// the city or airline table, and a field that matches nothing gets its
// not-found message.
#include <string>
#include <vector>

#include "channel/editor_fixture.h"
#include "channel/editors.h"

namespace tq::channel {
namespace {

using testing::EditorHarness;

struct CheckCase {
  const char* what;
  std::string onScreen;
  int count;
  const char* result;
  std::string text;  // after the check
  int index;         // after the check (starts as 99)
  std::vector<std::string> commands;
};

const std::string kCityMessage = "~W=Error1,NOWAIT,TXT1=  CITY NOT FOUND  -  REENTER/";
const std::string kAirlineMessage = "~W=Error1,NOWAIT,TXT1= AIRLINE NOT FOUND - REENTER/";

const std::vector<CheckCase> kCheckCases = {
    {"a blank city field is valid", std::string(16, ' '), 201, "found", std::string(16, ' '), 99, {}},
    {"a blank airline field is valid", "   ", 110, "found", "   ", 99, {}},
    {"a city beginning is completed", "DENV            ", 201, "found", "DENVER          ", 43, {}},
    {"the first city in table order wins", "CHICAGO         ", 201, "found", "CHICAGO-OHARE   ", 29, {}},
    {"the last city is searched", "YUMA            ", 201, "found", "YUMA            ", 201, {}},
    {"only the first count cities are searched",
     "YUMA            ",
     200,
     "notfound",
     "YUMA            ",
     99,
     {"~P=TEMP/", kCityMessage}},
    {"one letter is too short for a city",
     "D               ",
     201,
     "notfound",
     "D               ",
     99,
     {"~P=TEMP/", kCityMessage}},
    {"an unknown city",
     "ZZTOP           ",
     201,
     "notfound",
     "ZZTOP           ",
     99,
     {"~P=TEMP/", kCityMessage}},
    {"an airline field gets the code", "AA ", 110, "found", "AAL", 1, {}},
    {"an unknown airline", "QQ ", 110, "notfound", "QQ ", 99, {"~P=TEMP/", kAirlineMessage}},
};

TEST(CheckScreenFieldCases, ReadsTheScreenAndLooksUp) {
  for (const auto& c : kCheckCases) {
    SCOPED_TRACE(c.what);
    EditorHarness harness;
    auto& screen = harness.scenario.Machine().screen;
    const int length = static_cast<int>(c.onScreen.size());
    screen.Locate(10, 19);
    screen.Print(c.onScreen);
    std::string text = "stale";
    int index = 99;
    const lists::LookupResult result =
        CheckScreenField(harness.State().machine, harness.State().errorWindowOpen,
                         {.row = 10, .column = 19, .width = length}, text, c.count, index);
    EXPECT_EQ(result == lists::LookupResult::kFound ? "found" : "notfound", std::string(c.result));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(harness.scenario.Row(10, 19, length), c.text);
    EXPECT_EQ(harness.scenario.Commands(), c.commands);
    EXPECT_EQ(harness.State().errorWindowOpen, !c.commands.empty());
  }
}

}  // namespace
}  // namespace tq::channel
