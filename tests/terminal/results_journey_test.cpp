// A one-stop search in a real terminal, as far as the itinerary: the
// results window over the main screen, the bar down through the
// connections and their alternatives, Scroll Lock not available in a flight
// list, a connection chosen into the selected flights with its alternative
// under the "#" mark, and the same query again shown from the last results
// without reading the flight files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "terminal/guide_journey.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

class ResultsJourney : public GuideJourney {};

TEST_F(ResultsJourney, AConnectionWithItsAlternativeGoesToTheItineraryAndTheSameQueryIsShownAgain) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  // DENVER from BOSTON on 23 December at 8A, one-stop with plane changes
  // and alternatives.
  // Each field waits for the one before it (keys typed ahead are dropped).
  tq.SendText("DENVER");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForCursor(4, 39)) << tq.Screen();  // the FROM field
  tq.SendText("BOSTON");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForCursor(5, 39)) << tq.Screen();  // the date field
  tq.SendText("12-23");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("DAY: WEDNESDAY")) << tq.Screen();
  tq.SendText("8");
  tq.SendKeys({"Enter", "Right", "Tab", "Right", "Tab", "Tab", "Right"});
  ASSERT_TRUE(tq.WaitForText("ALTERNATIVES: NO OK")) << tq.Screen();
  tq.SendKeys({"F10"});
  ASSERT_TRUE(tq.WaitForText("Here are Flights You Have Selected")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("NON-STOPS")) << tq.Screen();
  const std::vector<std::string> list = Rows(12, 24);
  EXPECT_NE(list[4].find("DENVER           CHICAGO-OHARE     5:20P"), std::string::npos) << tq.Screen();
  EXPECT_NE(list[6].find("#"), std::string::npos) << tq.Screen();

  // Scroll Lock cannot move a flight list.
  tq.SendKeys({"F12"});
  ASSERT_TRUE(tq.WaitForText("SCROLL LOCK NOT AVAILABLE...TURN OFF SCROLL LOCK")) << tq.Screen();
  tq.SendKeys({"F12"});
  ASSERT_TRUE(tq.WaitForText("Here are Flights You Have Selected")) << tq.Screen();
  EXPECT_EQ(Rows(12, 24), list);

  // Down to the first connection, its alternative, the next connection,
  // and back up to the first: Enter.
  tq.SendKeys({"Down", "Down", "Down", "Up", "Up", "Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("Here are Flights You Have Selected")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT")) << tq.Screen();
  const std::vector<std::string> itinerary = Rows(14, 19);
  // Column 4: the frame's line (three bytes in UTF-8) and two blanks before it.
  EXPECT_EQ(itinerary[0].find("DENVER"), 5u) << tq.Screen();
  EXPECT_NE(itinerary[0].find("DENVER           CHICAGO-OHARE     5:20P  6:50P  AAL   117"),
            std::string::npos);
  EXPECT_NE(itinerary[1].find("CHICAGO-OHARE    BOSTON            9:25A 10:55A  AAL   100"),
            std::string::npos);
  EXPECT_NE(itinerary[2].find(std::string(36, ' ') + "#"), std::string::npos);
  EXPECT_NE(itinerary[3].find("NO SHORT/LATE CONNECT FOR ABOVE FLIGHT"), std::string::npos);
  EXPECT_NE(itinerary[4].find("DENVER           CHICAGO-OHARE     5:50P  7:20P  UAL   105   D8S    D  NC"),
            std::string::npos);
  EXPECT_EQ(itinerary[5].find_first_not_of(' ', 3), itinerary[5].size() - 3) << "row 19 holds only the frame";

  // The same query again, with the flight files gone: the last results.
  const fs::path moved = dir_ / "moved";
  fs::create_directories(moved);
  for (const auto& entry : fs::directory_iterator(Data())) {
    if (entry.path().extension() == ".flt") {
      fs::rename(entry.path(), moved / entry.path().filename());
    }
  }
  tq.SendKeys({"F10"});
  ASSERT_TRUE(tq.WaitForText("Here are Flights You Have Selected")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("NON-STOPS")) << tq.Screen();
  EXPECT_EQ(Rows(12, 24), list) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("Here are Flights You Have Selected")) << tq.Screen();
  EXPECT_EQ(Rows(14, 19), itinerary) << tq.Screen();
}

}  // namespace
}  // namespace tq::testing
