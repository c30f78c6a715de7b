// The calendar window: the month grid in its frame with today highlighted,
// the arrows across years and at the limits, Scroll Lock moves with today
// following the window, Space, and the screen put back exactly.
#include "reference/calendar_window.h"

#include <gtest/gtest.h>

#include "lists/list_fixture.h"

namespace tq::reference {
namespace {

using lists::testing::Attr;
using lists::testing::ListFixture;

const std::string kStatus = lists::testing::Line("                    Direction Arrows Change Calendar", 78);
constexpr lists::Rect kRect{14, 2, 23, 31};

class CalendarTest : public ListFixture {
 protected:
  // Runs the calendar for today; false when the keys ran out first.
  bool Run(const std::string& keys, const dates::Date& today, lists::Rect& rect) {
    keys_.Add(keys);
    try {
      CalendarWindow(machine_, colours_, "CALENDAR", rect, buffers_, kStatus, today);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  // The month line of a snapshot, trimmed ("FEBRUARY 1988").
  static std::string Month(const platform::TextScreen& s, const lists::Rect& r) {
    std::string text = s.RowText(r.top + 1, r.left + 1, 28);
    std::string words;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] != ' ' || (!words.empty() && words.back() != ' ')) {
        words += text[k];
      }
    }
    while (!words.empty() && words.back() == ' ') {
      words.pop_back();
    }
    return words;
  }
};

TEST_F(CalendarTest, ShowsTodaysMonthWithTodayInTheBarColours) {
  const auto before = Screen().video;
  lists::Rect rect = kRect;
  ASSERT_TRUE(Run("SNAP ESC", {2, 17, 1988}, rect));
  const auto& s = keys_.shots.at(0);
  // 2 + 29 / 2 - 8 / 2 = 12.5: the title starts at the even 12.
  EXPECT_EQ(s.RowText(14, 2, 30),
            "\xDA" + std::string(9, '\xC4') + "CALENDAR" + std::string(11, '\xC4') + "\xBF");
  EXPECT_EQ(s.RowText(15, 3, 28), "     FEBRUARY     1988      ");
  EXPECT_EQ(s.RowText(16, 3, 28), "  S   M   T   W   T   F   S ");
  EXPECT_EQ(s.RowText(17, 3, 28), " 31   1   2   3   4   5   6 ");
  EXPECT_EQ(s.RowText(22, 3, 28), "  6   7   8   9  10  11  12 ");
  // The 17th is a Wednesday of the third week: row 14 + 5, columns 16 and 17.
  EXPECT_EQ(s.RowText(19, 16, 2), "17");
  EXPECT_EQ(s.AttrAt(19, 16), Attr(colours_.bar));
  EXPECT_EQ(s.AttrAt(19, 17), Attr(colours_.bar));
  EXPECT_EQ(s.AttrAt(19, 15), Attr(colours_.window));
  EXPECT_EQ(s.AttrAt(19, 18), Attr(colours_.window));
  EXPECT_EQ(s.RowText(25, 2, 78), kStatus);
  EXPECT_EQ(Screen().video, before);
  EXPECT_EQ(rect, kRect);
}

struct StepCase {
  dates::Date today;
  const char* keys;
  const char* month;  // shown after the keys
};

TEST_F(CalendarTest, ArrowsChangeTheMonthAndTheYearWithinTheLimits) {
  const StepCase cases[] = {
      {{12, 5, 1989}, "UP", "JANUARY 1990"},
      {{1, 5, 1990}, "DOWN", "DECEMBER 1989"},
      {{1, 5, 1980}, "DOWN", "JANUARY 1980"},
      {{12, 5, 2099}, "UP", "DECEMBER 2099"},
      {{6, 5, 2099}, "RIGHT", "JUNE 2099"},
      {{6, 5, 1980}, "LEFT", "JUNE 1980"},
      {{6, 5, 1988}, "RIGHT LEFT LEFT", "JUNE 1987"},
      {{3, 5, 1989}, "UP UP UP UP UP UP UP UP UP UP UP UP", "MARCH 1990"},
      {{2, 5, 1981}, "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN", "JANUARY 1980"},
      {{5, 5, 1990}, "HOME END PGUP \"x\" TAB", "MAY 1990"},  // other keys do nothing
  };
  for (const auto& c : cases) {
    lists::Rect rect = kRect;
    keys_.shots.clear();
    ASSERT_TRUE(Run(std::string(c.keys) + " SNAP ENTER", c.today, rect)) << c.keys;
    EXPECT_EQ(Month(keys_.shots.at(0), rect), c.month)
        << c.keys << " from " << c.today.month << "-" << c.today.year;
  }
}

TEST_F(CalendarTest, TodayIsHighlightedOnlyInTodaysMonth) {
  lists::Rect rect = kRect;
  ASSERT_TRUE(Run("UP SNAP DOWN SNAP ESC", {1, 31, 1989}, rect));
  ASSERT_EQ(keys_.shots.size(), 2u);
  // February 1989: nothing in the bar colours inside the grid.
  for (int r = 17; r <= 22; ++r) {
    for (int c = 3; c <= 30; ++c) {
      EXPECT_EQ(keys_.shots[0].AttrAt(r, c), Attr(colours_.window)) << r << "," << c;
    }
  }
  // Back in January (the 1st a Sunday): the 31st is the Tuesday of line 7.
  EXPECT_EQ(keys_.shots[1].RowText(21, 12, 2), "31");
  EXPECT_EQ(keys_.shots[1].AttrAt(21, 12), Attr(colours_.bar));
}

TEST_F(CalendarTest, ScrollLockMovesTheWindowAndTodayMovesWithIt) {
  const auto before = Screen().video;
  lists::Rect rect = kRect;
  ASSERT_TRUE(Run("SCROLLLOCK SNAP RIGHT RIGHT UP SNAP SCROLLLOCK UP SCROLLLOCK LEFT SNAP SCROLLLOCK ESC",
                  {2, 17, 1988}, rect));
  const lists::Rect moved{13, 3, 22, 32};
  EXPECT_EQ(rect, moved);
  ASSERT_EQ(keys_.shots.size(), 3u);
  EXPECT_EQ(keys_.shots[0].RowText(25, 2, 78),
            "     SCROLL LOCK ON...PRESS ARROW KEYS or [HOME],[END],[PGUP],[PGDN]          ");
  EXPECT_EQ(keys_.shots[0].AttrAt(25, 2), Attr(colours_.bar));
  const auto& s = keys_.shots[1];
  EXPECT_EQ(s.RowText(14, 5, 28), "     FEBRUARY     1988      ");
  EXPECT_EQ(s.RowText(18, 18, 2), "17");
  EXPECT_EQ(s.AttrAt(18, 18), Attr(colours_.bar));
  // The row the window left is the screen's again.
  for (int c = 4; c <= 33; ++c) {
    EXPECT_EQ(s.CharAt(23, c), before[platform::CellOffset(23, c)]) << c;
  }
  // Moved while March is shown: nothing highlighted outside the grid.
  const auto& t = keys_.shots[2];
  EXPECT_EQ(t.RowText(14, 4, 28), "        MARCH     1988      ");
  for (int r = 1; r <= 24; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (r >= 13 && r <= 22 && c >= 3 && c <= 32) {
        continue;
      }
      ASSERT_EQ(t.CharAt(r, c), before[platform::CellOffset(r, c)]) << r << "," << c;
      ASSERT_EQ(t.AttrAt(r, c), before[platform::CellOffset(r, c) + 1]) << r << "," << c;
    }
  }
  for (int r = 14; r <= 21; ++r) {
    for (int c = 4; c <= 31; ++c) {
      ASSERT_EQ(t.AttrAt(r, c), Attr(colours_.window)) << r << "," << c;
    }
  }
  EXPECT_EQ(Screen().video, before);
}

TEST_F(CalendarTest, SpaceHidesItAndEscWhileHiddenCloses) {
  const auto before = Screen().video;
  lists::Rect rect = kRect;
  ASSERT_TRUE(Run("UP SPACE SNAP SPACE SNAP SPACE ESC", {2, 17, 1988}, rect));
  EXPECT_EQ(keys_.shots.at(0).RowText(25, 2, 78),
            "                       Press SPACE BAR To Re-Display WIndow                   ");
  for (int c = 2; c <= 31; ++c) {
    EXPECT_EQ(keys_.shots.at(0).CharAt(15, c), before[platform::CellOffset(15, c)]) << "hidden, column " << c;
  }
  EXPECT_EQ(Month(keys_.shots.at(1), rect), "MARCH 1988");
  EXPECT_EQ(Screen().video, before);
}

}  // namespace
}  // namespace tq::reference
