// The function keys of the query form in a real terminal: the TO-to-FROM
// chain of the city list, an airline picked into a preferred-airline field,
// the calendar through a year of months, the F6 airport codes and the F7
// equipment list, each window leaving the form exactly as it was.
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

class FunctionKeysJourney : public GuideJourney {};

TEST_F(FunctionKeysJourney, EachWindowLeavesTheFormAsItWas) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  const std::vector<std::string> start = tq.Capture();

  // The city list moved with Scroll Lock (F12 here), hidden with Space and
  // left with Esc: the form as it was.
  tq.SendKeys({"F2"});
  ASSERT_TRUE(tq.WaitForText("ACAPULCO")) << tq.Screen();
  tq.SendKeys({"F12"});
  ASSERT_TRUE(tq.WaitForText("SCROLL LOCK ON...PRESS ARROW KEYS")) << tq.Screen();
  tq.SendKeys({"Home", "Down", "Right"});  // Down: the window already reaches row 23
  ASSERT_TRUE(tq.WaitForText("\u2551 \u250c\u2500\u2500\u2500\u2500CITIES")) << tq.Screen();
  tq.SendKeys({"F12"});
  ASSERT_TRUE(tq.WaitForText("Select TO City From List")) << tq.Screen();
  tq.SendKeys({"Space"});
  ASSERT_TRUE(tq.WaitForText("Press SPACE BAR To Re-Display WIndow")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForTextGone("ACAPULCO")) << tq.Screen();
  tq.SendKeys({"Space"});
  ASSERT_TRUE(tq.WaitForText("ACAPULCO")) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("ACAPULCO")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT")) << tq.Screen();
  EXPECT_EQ(tq.Capture(), start) << tq.Screen();

  // F2 in TO: a city, then the FROM list opens by itself in the same window.
  tq.SendKeys({"F2"});
  ASSERT_TRUE(tq.WaitForText("Select TO City From List")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("ACAPULCO")) << tq.Screen();
  tq.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tq.WaitForText("Select FROM City From List")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("TO: AKRON")) << tq.Screen();
  EXPECT_NE(tq.Screen().find("ACAPULCO"), std::string::npos) << "the window stayed";
  tq.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tq.WaitForText("FROM: ALBANY")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForTextGone("ACAPULCO")) << tq.Screen();
  std::vector<std::string> now = tq.Capture();
  for (std::size_t r = 0; r < now.size(); ++r) {
    if (r == 2 || r == 3) {
      continue;  // the TO and FROM fields
    }
    EXPECT_EQ(now[r], start[r]) << "row " << r + 1;
  }

  // ONE-STOP, then the options up to preferred airline 1; F3 there.
  tq.SendKeys({"End", "Right", "Tab", "Tab", "Tab", "Tab"});
  tq.SendKeys({"F3"});
  ASSERT_TRUE(tq.WaitForText("Select AIRLINE From Menu")) << tq.Screen();
  tq.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tq.WaitForText("PREFER A/L: AAM")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForTextGone("AMERICAN EAGLE")) << tq.Screen();
  const std::vector<std::string> form = tq.Capture();
  const std::string cursor = Cursor();

  // F4 and a year of months.
  tq.SendKeys({"F4"});
  ASSERT_TRUE(tq.WaitForText("DECEMBER     2026")) << tq.Screen();
  for (int k = 0; k < 12; ++k) {
    tq.SendKeys({"Up"});
  }
  ASSERT_TRUE(tq.WaitForText("DECEMBER     2027")) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("CALENDAR")) << tq.Screen();
  EXPECT_EQ(tq.Capture(), form) << tq.Screen();
  EXPECT_EQ(Cursor(), cursor);

  // F6, AIRPORT CODES.
  tq.SendKeys({"F6"});
  ASSERT_TRUE(tq.WaitForText("OFFICIAL AIRLINE CODES")) << tq.Screen();
  tq.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(tq.WaitForText("ACA  ACAPULCO")) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("ACAPULCO")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT")) << tq.Screen();
  EXPECT_EQ(tq.Capture(), form) << tq.Screen();

  // F7, the equipment list.
  tq.SendKeys({"F7"});
  ASSERT_TRUE(tq.WaitForText("AIRCRAFT EQUIPMENT")) << tq.Screen();
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForTextGone("AIRCRAFT EQUIPMENT")) << tq.Screen();
  EXPECT_EQ(tq.Capture(), form) << tq.Screen();
  EXPECT_EQ(Cursor(), cursor);
}

}  // namespace
}  // namespace tq::testing
