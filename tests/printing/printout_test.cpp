// The printout's texts on their own: the heading made from a title, the
// margin, the page top lines and the criteria block in both layouts, column
// by column.
#include "printing/printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq::printing {
namespace {

// n must not be negative: the cast would turn -1 into a huge size and the string constructor would
// throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Cuts as well as pads, so the result has exactly width characters even when text is longer.
std::string Padded(const std::string& text, std::size_t width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

TEST(PrintedHeading, CentredOrMadeFromBoxCharacters) {
  // 33 agrees with the margin rule tested below: (78 - 9) / 2 = 34, less one.
  EXPECT_EQ(PrintedHeading("CITY LIST", false), Blanks(33) + "CITY LIST");
  EXPECT_EQ(PrintedHeading(std::string(80, 'x'), false), std::string(80, 'x'));
  // The literal is split before "From" because F is a hex digit: "\xDAFrom" would be read as the
  // single escape \xDAF, too large for a char.
  const std::string box = std::string("\xDA\xC4\xC4To\xC4\xC4") + "\xDA" + "From\xC4";
  // From the third character on: lines become "-", corners go.
  EXPECT_EQ(PrintedHeading(box, true), " -To--From-");
  // With no third character to start from, the leading blank is still returned.
  EXPECT_EQ(PrintedHeading("", true), " ");
}

TEST(MarginBlanks, OneLessThanHalfTheRoomLeft) {
  EXPECT_EQ(MarginBlanks("ONE"), 36);                // (78 - 3) / 2 = 37
  EXPECT_EQ(MarginBlanks(std::string(73, 'x')), 1);  // an itinerary row
  // (78 - 76) / 2 = 1, less one, is exactly 0; the 90 characters below would give a negative
  // margin, which is held at 0.
  EXPECT_EQ(MarginBlanks(std::string(76, 'x')), 0);
  EXPECT_EQ(MarginBlanks(std::string(90, 'x')), 0);
  EXPECT_EQ(MarginBlanks(""), 38);
}

TEST(TitleLines, TitleThenPageAndDate) {
  const auto lines = TitleLines(Padded("MY TRIP", 68), 12, "12-22-2026");
  ASSERT_EQ(lines.size(), 2u);
  // Both lines start after a fixed 5 blanks, whereas MarginBlanks would give 4 for a text of 68
  // characters.
  EXPECT_EQ(lines[0], Blanks(5) + Padded("MY TRIP", 68));
  EXPECT_EQ(lines[1], Blanks(5) + "PAGE  12 " + Blanks(50) + "12-22-2026");
  EXPECT_EQ(ItineraryLine(), Blanks(35) + "ITINERARY");
}

// Texts carry their full field widths because the block prints the trailing blanks too: DENVER is
// followed by ten.
state::FormValues Form() {
  state::FormValues form;
  form.toCity = Padded("DENVER", 16);
  form.fromCity = Padded("BOSTON", 16);
  form.travelDate = "12-25-26";
  form.travelDay = Padded("FRIDAY", 9);
  form.travelTime = "9A ";
  return form;
}

TEST(SelectionBlock, NonStopLayout) {
  // Labels are indented so that their colons line up in column 33 (30 + 3 for "To:", 27 + 6 for
  // "Stops:"); the one-stop layout puts them in column 7.
  const std::vector<std::string> expected = {
      "",
      Blanks(35) + "SELECTION",
      Blanks(30) + "To: DENVER          ",
      Blanks(28) + "From: BOSTON          ",
      Blanks(28) + "Date: 12-25-26",
      Blanks(29) + "Day: FRIDAY   ",
      Blanks(28) + "Time: 9A  D" + " " + " 1754 MILES",
      Blanks(27) + "Stops: NON-STOP",
      "",
  };
  EXPECT_EQ(SelectionBlockLines(Form(), {search::TimeType::kDeparture, 1754}), expected);
}

TEST(SelectionBlock, OneStopLayoutWithTheSelectedLabels) {
  state::FormValues form = Form();
  form.oneStop = true;
  form.planeChangeOk = true;
  form.interlineOk = true;
  form.connectMinutes = 45;
  form.lateOk = true;
  form.preferredAirlines = {"UAL", "DEL", "   "};
  form.avoidedAirlines = {"TWA", "   ", "   "};
  form.preferredCities = {Padded("CHICAGO-OHARE", 16), Padded("", 16), Padded("", 16)};
  // Preferred and avoided cities share lines slot by slot, so the empty second preferred slot must
  // print as 16 blanks to keep YUMA under RENO.
  form.avoidedCities = {Padded("RENO", 16), Padded("YUMA", 16), Padded("", 16)};
  const std::string gap(12, ' ');
  const std::vector<std::string> expected = {
      "",
      Blanks(35) + "SELECTION",
      Blanks(4) + "To: DENVER          " + Blanks(1) + "| Pl Chg:OK  A/L Chg:OK Con:45 SC/LC/NC:NO Ig1Hr:OK",
      Blanks(2) + "From: BOSTON          " + Blanks(1) +
          "| A/L Preferred:UAL DEL       A/L Avoid:TWA        ",
      Blanks(2) + "Date: 12-25-26" + Blanks(9) + "| Prefer Cities:              Avoid Cities:",
      Blanks(3) + "Day: FRIDAY   " + Blanks(8) + "|  CHICAGO-OHARE   " + gap + "RENO            ",
      Blanks(2) + "Time: 9A  D" + " 754 MILES" + Blanks(2) + "|  " + Blanks(16) + gap + "YUMA            ",
      Blanks(1) + "Stops: ONE-STOP" + Blanks(9) + "|  " + Blanks(16) + gap + Blanks(16),
      "",
  };
  const auto lines = SelectionBlockLines(form, {search::TimeType::kDeparture, 754});
  // Must stop the test on a mismatch, since the loop indexes expected by the size of lines.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
  // The right part starts at column 26 on every criteria line.
  for (std::size_t i = 2; i < 8; ++i) {
    // find counts from 0, so column 26 is index 25.
    EXPECT_EQ(lines[i].find('|'), 25u) << "line " << i + 1;
  }
}

}  // namespace
}  // namespace tq::printing
