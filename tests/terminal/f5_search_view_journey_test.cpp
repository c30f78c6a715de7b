// SEARCH and VIEW of the F5 menu in a real terminal, on a database built
// from a few hundred rows: a through flight found by its number and placed
// leg by leg, then the flights of a city paged with the page keys and one
// of them copied into the selected flights.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "terminal/guide_journey.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

class F5SearchViewJourney : public GuideJourney {
 protected:
  // UAL 77 flies BOSTON - CHICAGO-OHARE - DENVER; DENVER has 301 flights,
  // two pages of its list.
  bool BuildDatabase() {
    fs::create_directories(dir_ / "src");
    fs::copy_file(fs::path(TQ_SOURCE_DIR) / "data" / "cities.csv", dir_ / "src" / "cities.csv");
    std::ofstream flights(dir_ / "src" / "flights.csv");
    flights << "to,from,days,leave,arrive,airline,flight,equipment,meal\n";
    flights << "DENVER,CHICAGO-OHARE,,10:00,12:00,UAL,77,D10,L\n";
    flights << "CHICAGO-OHARE,BOSTON,,07:00,09:00,UAL,77,D10,B\n";
    for (int i = 0; i < 300; ++i) {
      const int minutes = 6 * 60 + i * 3;
      char leave[6], arrive[6];
      std::snprintf(leave, sizeof leave, "%02d:%02d", minutes / 60, minutes % 60);
      std::snprintf(arrive, sizeof arrive, "%02d:%02d", minutes / 60 + 2, minutes % 60);
      flights << "DENVER,ATLANTA,," << leave << "," << arrive << ",DEL," << 1000 + i << ",757,\n";
    }
    flights.close();
    const CommandResult built =
        RunCommand({std::string(TQ_BIN_DIR) + "/tqdata", "build", (dir_ / "src").string(),
                    (dir_ / "data").string(), "--period", "12-02", "--year", "27"});
    return built.status == 0;
  }
  bool StartAtTheForm() { return StartAtTheMenu() && EnterTheForm(); }
  // Opens the F5 menu and picks item n (from 1).
  bool MenuItem(int n) {
    tq_->SendKeys({"F5"});
    if (!tq_->WaitForText("V/S/M")) {
      return false;
    }
    for (int i = 1; i < n; ++i) {
      tq_->SendKeys({"Down"});
    }
    return tq_->SendKeys({"Enter"});
  }
};

TEST_F(F5SearchViewJourney, AThroughFlightAndACitysFlightsIntoTheItinerary) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(BuildDatabase());
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;

  ASSERT_TRUE(MenuItem(5)) << tq.Screen();  // SEARCH
  ASSERT_TRUE(tq.WaitForText("F10-SEARCH")) << tq.Screen();
  ASSERT_TRUE(WaitForCursor(3, 63)) << tq.Screen();
  tq.SendText("DENVER");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForCursor(5, 75)) << tq.Screen();
  tq.SendText("UAL");
  ASSERT_TRUE(WaitForCursor(6, 75)) << tq.Screen();
  tq.SendText("77");
  tq.SendKeys({"F10"});
  ASSERT_TRUE(tq.WaitForText("Flights by Airline and Flight Number")) << tq.Screen();
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("CHICAGO-OHARE    BOSTON            7:00A  9:00A  UAL    77")) << tq.Screen();
  EXPECT_NE(Row(14).find("DENVER           CHICAGO-OHARE    10:00A 12:00P  UAL    77"), std::string::npos)
      << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT F3-AIR")) << tq.Screen();

  ASSERT_TRUE(MenuItem(4)) << tq.Screen();  // VIEW
  ASSERT_TRUE(tq.WaitForText("Select TO City From List")) << tq.Screen();
  for (int i = 1; i < 43; ++i) {
    tq.SendKeys({"Down"});
  }
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("Point to FLIGHT-Press Enter")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("DEL  1000")) << tq.Screen();
  tq.SendKeys({"PgDn"});
  ASSERT_TRUE(tq.WaitForText("DEL  1010")) << tq.Screen();
  tq.SendKeys({"C-End"});  // the last page: records 276 to 301
  ASSERT_TRUE(tq.WaitForText("DEL  1275")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForTextGone("DEL  1000")) << tq.Screen();
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("Point to FLIGHT-Press Enter")) << tq.Screen();
  EXPECT_NE(Row(16).find(" DENVER           ATLANTA           7:45P  9:45P  DEL  1275   757"),
            std::string::npos)
      << tq.Screen();
}

}  // namespace
}  // namespace tq::testing
