// The first "Flights" loading the database, and the further-information
// menu and program hand-overs, through the real menus of the window file.
// Main menu: Flights, Cabin Plans, Maps, Hotels, Exit; further-information
// menu: Hotels, Golf Courses, ..., Exit (a letter jumps to its item).
#include <gtest/gtest.h>

#include "app/startup.h"
#include "data/dbdate.h"
#include "data/symbols.h"
#include "scenario.h"

namespace tq {
namespace {

using testing::Scenario;

const std::string kMainMenu = "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/";
const std::string kHoteMenu = "~W=HOTEMENU,MOVE,NOESC,NOHELP,RECALL/";
const std::string kClose = "~C=LAST/";

// A tiny database: the date file and one record in each index file.
void WriteDatabase(Scenario& s, const std::string& emptyIndex = "") {
  using data::EncodeSymbol;
  const char m = EncodeSymbol(data::kMarkerValue);
  s.Dir().Write("fltdate.dat", data::EncodeFltDate({11, 12, 26}));
  const std::string records[4] = {{m, EncodeSymbol(12), EncodeSymbol(1), EncodeSymbol(5)},
                                  {m, EncodeSymbol(3), EncodeSymbol(2), EncodeSymbol(5)},
                                  {m, EncodeSymbol(3), EncodeSymbol(2), EncodeSymbol(1)},
                                  {m, EncodeSymbol(1), EncodeSymbol(2), EncodeSymbol(3)}};
  for (int i = 0; i < 4; ++i) {
    const std::string name = app::kIndexFileNames[i];
    s.Dir().Write(name, name == emptyIndex ? "" : records[i]);
  }
}

// The commands after the last opening of the main menu.
std::vector<std::string> AfterLastMainMenu(const Scenario& s) {
  const auto& log = s.Commands();
  std::size_t last = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i] == kMainMenu) {
      last = i + 1;
    }
  }
  return {log.begin() + static_cast<std::ptrdiff_t>(last), log.end()};
}

bool ScreenShows(const Scenario& s, const std::string& text) {
  return s.Dump().find(text) != std::string::npos;
}

TEST(LoadingScenario, FirstFlightsLoadsAndShowsTheForm) {
  Scenario s;
  WriteDatabase(s);
  s.Type("\"F\" ENTER");
  EXPECT_EQ(s.Run(), std::nullopt);  // waits in the query form
  EXPECT_TRUE(s.State().databaseLoaded);
  ASSERT_TRUE(s.State().data.has_value());
  EXPECT_EQ(s.State().data->indexFiles[0][2], 12);
  const auto after = AfterLastMainMenu(s);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), kClose);  // loading closes the menu first
  EXPECT_TRUE(s.Manager().OpenWindows().empty()) << s.Dump();
}

TEST(LoadingScenario, SecondFlightsReturnsToTheFormWithoutLoading) {
  Scenario s;
  WriteDatabase(s);
  // TO is filled and left with Tab, so it is kept; Escape leads to the menu.
  s.Type("\"F\" ENTER \"DENVER\" TAB ESC \"F\" ENTER");
  EXPECT_EQ(s.Run(), std::nullopt);
  EXPECT_EQ(s.CountSent(kMainMenu), 2);
  EXPECT_EQ(s.CountSent(kClose), 2);  // one per "Flights", nothing else
  // A second load would have put the form back to its defaults.
  EXPECT_EQ(s.State().form.toCity.substr(0, 6), "DENVER") << s.Dump();
  EXPECT_EQ(s.Row(3).find("DENVER") != std::string::npos, true) << s.Dump();
}

// With no database here or on drive B:, "Flights" ends the run naming the
// first index file by the path it was looked for at, and makes nothing.
TEST(LoadingScenario, MissingDatabaseOnDriveBIsNamedByItsPathAndNotMade) {
  Scenario s;
  s.Type("\"F\" ENTER");
  const auto result = s.Run();
  ASSERT_TRUE(result.has_value()) << s.Dump();
  EXPECT_EQ(result->end, app::RunResult::End::kEmptyIndexFile);
  EXPECT_EQ(std::filesystem::path(result->emptyFile), s.Dir().Path() / "B" / "citypair.dta");
  EXPECT_FALSE(std::filesystem::exists(s.Dir().Path() / "B"));
}

TEST(LoadingScenario, EmptyIndexFileEndsAfterTheLoadingLine) {
  Scenario s;
  WriteDatabase(s, "airlequi.dta");
  s.Type("\"F\" ENTER");
  const auto result = s.Run();
  ASSERT_TRUE(result.has_value()) << s.Dump();
  EXPECT_EQ(result->end, app::RunResult::End::kEmptyIndexFile);
  EXPECT_EQ(std::filesystem::path(result->emptyFile), s.Dir().Path() / "airlequi.dta");
  // The form is never shown: loading's "~C=LAST/" is the last command.
  EXPECT_EQ(AfterLastMainMenu(s), std::vector<std::string>{kClose});
  EXPECT_EQ(s.Row(25, 30, 21), "Loading...Please Wait");
  EXPECT_FALSE(s.State().databaseLoaded);
  EXPECT_TRUE(s.Runner().calls.empty());
}

TEST(FurtherInformationScenario, HotelsThenGolfStartsGolfAfterClosingOneWindow) {
  Scenario s;
  WriteDatabase(s);
  s.Type("\"H\" ENTER \"G\" ENTER");
  const auto result = s.Run();
  ASSERT_TRUE(result.has_value()) << s.Dump();
  EXPECT_EQ(result->end, app::RunResult::End::kReplaced);
  EXPECT_EQ(AfterLastMainMenu(s), (std::vector<std::string>{kHoteMenu, kClose}));
  ASSERT_EQ(s.Runner().calls.size(), 1u);
  EXPECT_EQ(s.Runner().calls[0].program, "golf");
  EXPECT_TRUE(s.Runner().calls[0].replaced);
  EXPECT_TRUE(s.Manager().OpenWindows().empty());
}

TEST(FurtherInformationScenario, ExitThereReturnsClosingTheMainMenuOnlyBeforeLoading) {
  {
    Scenario s;
    WriteDatabase(s);
    s.Type("\"H\" ENTER \"E\" ENTER \"E\" ENTER");
    const auto result = s.Run();
    ASSERT_TRUE(result.has_value()) << s.Dump();
    EXPECT_EQ(result->end, app::RunResult::End::kExit);
    const std::vector<std::string> expected = {kMainMenu, kHoteMenu, kClose, kMainMenu};
    const auto& log = s.Commands();
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), expected);
    // "Exit" before loading: no "~C=LAST/" before "popup u=".
    ASSERT_EQ(s.Runner().calls.size(), 1u);
    EXPECT_EQ(s.Runner().calls[0].program, "popup");
    EXPECT_EQ(s.Runner().calls[0].args, std::vector<std::string>{"u="});
  }
  {
    Scenario s;
    WriteDatabase(s);
    s.Type("\"F\" ENTER ESC \"H\" ENTER \"E\" ENTER \"E\" ENTER");
    const auto result = s.Run();
    ASSERT_TRUE(result.has_value()) << s.Dump();
    EXPECT_EQ(result->end, app::RunResult::End::kExit);
    const std::vector<std::string> expected = {kMainMenu, kHoteMenu, kMainMenu, kClose};
    const auto& log = s.Commands();
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), expected);
    ASSERT_EQ(s.Runner().calls.size(), 1u);
    EXPECT_EQ(s.Runner().calls[0].program, "popup");
    // The run ends on a cleared screen.
    EXPECT_EQ(s.Row(12), std::string(80, ' ')) << s.Dump();
  }
}

TEST(FurtherInformationScenario, MissingTopicProgramIsReportedAndNothingIsLost) {
  Scenario s;
  WriteDatabase(s);
  s.Runner().replaceSucceeds = false;
  s.Type("\"F\" ENTER \"DENVER\" TAB ESC \"H\" ENTER \"G\" ENTER");
  EXPECT_EQ(s.Run(), std::nullopt);  // the message waits for a key
  EXPECT_TRUE(ScreenShows(s, "PROGRAM GOLF NOT AVAILABLE")) << s.Dump();
}

TEST(FurtherInformationScenario, AfterAMissingProgramTheGuideGoesOnAsBefore) {
  Scenario s;
  WriteDatabase(s);
  s.Runner().replaceSucceeds = false;
  s.Type("\"F\" ENTER \"DENVER\" TAB ESC \"H\" ENTER \"G\" ENTER SPACE \"F\" ENTER");
  EXPECT_EQ(s.Run(), std::nullopt);  // back in the query form
  EXPECT_TRUE(s.Sent("~W=Error1,NOWAIT,TXT1=     PROGRAM GOLF NOT AVAILABLE/"));
  EXPECT_EQ(s.CountSent(kMainMenu), 3);
  EXPECT_FALSE(s.State().errorWindowOpen);
  EXPECT_EQ(s.State().form.toCity.substr(0, 6), "DENVER");
  EXPECT_TRUE(s.Manager().OpenWindows().empty()) << s.Dump();
  ASSERT_EQ(s.Runner().calls.size(), 1u);
  EXPECT_EQ(s.Runner().calls[0].program, "golf");
}

}  // namespace
}  // namespace tq
