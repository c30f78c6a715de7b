// CITY PAIRS, MILEAGE and ROUTES from the F5 menu in a real terminal, for
// DENVER from CHICAGO-OHARE on the sample database: the two lists with their
// titles and status line, the miles on row 7, and the ROUTES list printed
// with Alt-P to a printer file, line for line as the window shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "terminal/guide_journey.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBar = "\u2502";  // the list window's side frame

// Polls a condition until it holds or ten seconds pass.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class CityPairsJourney : public GuideJourney {
 protected:
  // The guide on the sample database with TO and FROM filled in.
  bool StartWithTheCities() {
    if (!StartAtTheForm({{"TQ_PRINTER", Printout().string()}})) {
      return false;
    }
    tq_->SendText("DENVER");
    tq_->SendKeys({"Enter"});
    if (!WaitForCursor(4, 39)) {  // the FROM field
      return false;
    }
    tq_->SendText("CHICAGO-OHARE");
    tq_->SendKeys({"Enter"});
    return tq_->WaitForText("FROM: CHICAGO-OHARE");
  }
  // The F5 menu's item `downs` places below CITY PAIRS.
  void F5Item(int downs) {
    tq_->SendKeys({"F5"});
    ASSERT_TRUE(tq_->WaitForText("Choose Selection From Menu")) << tq_->Screen();
    for (int i = 0; i < downs; ++i) {
      tq_->SendKeys({"Down"});
    }
    tq_->SendKeys({"Enter"});
  }
  // The text lines of the list window: what stands between its side frames.
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    const std::vector<std::string> rows = tq_->Capture();
    for (std::size_t r = 12; r < 23 && r < rows.size(); ++r) {
      const std::size_t left = rows[r].find(kBar), right = rows[r].rfind(kBar);
      if (left == std::string::npos || right == left) {
        break;
      }
      lines.push_back(rows[r].substr(left + kBar.size(), right - left - kBar.size()));
    }
    return lines;
  }
  std::vector<std::string> Printed() {
    std::ifstream in(Printout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    return lines;
  }
  fs::path Printout() const { return dir_ / "printout.txt"; }
};

TEST_F(CityPairsJourney, PairsMileageAndRoutesPrinted) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartWithTheCities()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;

  F5Item(0);
  ASSERT_TRUE(tq.WaitForText("DENVER HAS DIRECT FLIGHTS FROM THESE CITIES")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText(std::string(27, ' ') + "For Reference Only")) << tq.Screen();
  const std::vector<std::string> pairs = ListLines();
  ASSERT_FALSE(pairs.empty()) << tq.Screen();
  EXPECT_EQ(pairs.front().substr(0, 3), "   ");
  EXPECT_NE(tq.Screen().find("   CHICAGO-OHARE   "), std::string::npos) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("HAS DIRECT FLIGHTS")) << tq.Screen();

  F5Item(1);
  ASSERT_TRUE(Eventually([&] { return tq.Capture()[6].find(" MILES ") != std::string::npos; }))
      << tq.Screen();

  F5Item(2);
  ASSERT_TRUE(tq.WaitForText("ONE-STOP CITIES FOR ABOVE CITY PAIR")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText(std::string(31, ' ') + "For Reference Only")) << tq.Screen();
  const std::vector<std::string> routes = ListLines();
  ASSERT_FALSE(routes.empty()) << tq.Screen();

  // Alt-P, ENTIRE, RETURN: one page with the list under its centred title.
  tq.SendKeys({"M-p"});
  ASSERT_TRUE(tq.WaitForText("PRINT WINDOW")) << tq.Screen();
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(Eventually([&] { return Printed().size() == 66; }));
  tq.SendText("R");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("PRINT WINDOW")) << tq.Screen();
  const std::vector<std::string> printed = Printed();
  const std::string heading = std::string(20, ' ') + "ONE-STOP CITIES FOR ABOVE CITY PAIR";
  std::size_t at = 0;
  while (at < printed.size() && printed[at] != heading) {
    ++at;
  }
  ASSERT_LT(at + routes.size(), printed.size()) << "no heading";
  for (std::size_t i = 0; i < routes.size(); ++i) {
    EXPECT_EQ(printed[at + 1 + i], routes[i]) << "line " << i + 1;
  }
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("ONE-STOP CITIES FOR ABOVE")) << tq.Screen();
}

}  // namespace
}  // namespace tq::testing
