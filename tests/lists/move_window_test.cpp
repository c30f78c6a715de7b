// Scroll Lock mode on a plain list: each key moves the window within rows 2
// to 23 and columns 2 to 79, the prompt shows while it lasts, and after the
// window closes the screen is exactly as it was before it opened.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "lists/list_window.h"

namespace tq::lists::testing {
namespace {

// Each test scripts keys, runs the list through Show or Paged, and then compares the rectangle,
// the choice and the snapshots with what the keys should give. SNAP in a script adds a copy of the
// screen to keys_.shots, so the window can be checked while it is still open. The rectangle is
// passed by reference and comes back where the window ended. ExpectWindowAt checks the window
// itself and ExpectBackgroundOutside the cells around it, so together they catch both a bad redraw
// and a trail left behind.
constexpr int kWidth = 16;
const std::string kStatus = Line("   MOVE ME", 78);
// Must be 78 characters long, since it is compared with columns 2 to 79 of row 25.
const std::string kMovePrompt =
    "     SCROLL LOCK ON...PRESS ARROW KEYS or [HOME],[END],[PGUP],[PGDN]          ";

class MoveWindowTest : public ListFixture {
 protected:
  ListSettings Settings() {
    ListSettings s;
    s.title = "LIST";
    s.status = kStatus;
    s.colours = colours_;
    return s;
  }
  // The window drawn whole at rect with entries first onwards, bar on barEntry.
  void ExpectWindowAt(const platform::TextScreen& s, const Rect& rect, const ItemTable& items, int first,
                      int barEntry, const std::string& context) {
    // The four corners are the single-line box characters of code page 437.
    EXPECT_EQ(s.CharAt(rect.top, rect.left), 218) << context << "\n" << Dump(s);
    EXPECT_EQ(s.CharAt(rect.top, rect.right), 191) << context;
    EXPECT_EQ(s.CharAt(rect.bottom, rect.left), 192) << context;
    EXPECT_EQ(s.CharAt(rect.bottom, rect.right), 217) << context;
    // The borders take the top and bottom rows, so a window on rows 5 to 11 shows five entries, on
    // rows 6 to 10.
    for (int q = 1; q <= rect.bottom - rect.top - 1; ++q) {
      // Entries count from 1 and the table from 0: with first 1, row q = 5 shows entry 5, which is
      // items[4].
      const int k = first + q - 1;
      EXPECT_EQ(s.RowText(rect.top + q, rect.left + 1, kWidth), items[static_cast<std::size_t>(k - 1)].text)
          << context << " row " << q;
      EXPECT_EQ(s.AttrAt(rect.top + q, rect.left + 1), Attr(k == barEntry ? colours_.bar : colours_.window))
          << context << " row " << q;
    }
  }
  // Every cell outside rect (rows 1 to 24) is the background from before.
  void ExpectBackgroundOutside(const platform::TextScreen& s,
                               const std::array<std::uint8_t, platform::kVideoBytes>& before,
                               const Rect& rect, const std::string& context) {
    // Row 25 is left out because it holds the prompt or the status line while the window is open.
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        // Both edges belong to the window. A rectangle of zeros excludes no cell, because rows and
        // columns start at 1.
        if (r >= rect.top && r <= rect.bottom && c >= rect.left && c <= rect.right) {
          continue;
        }
        const int at = platform::CellOffset(r, c);
        // ASSERT leaves this helper at the first wrong cell, so one bad redraw does not print
        // thousands of failures; the calling test still goes on.
        ASSERT_EQ(s.video[at], before[at]) << context << " cell " << r << "," << c << "\n" << Dump(s);
        ASSERT_EQ(s.video[at + 1], before[at + 1]) << context << " attribute " << r << "," << c;
      }
    }
  }
};

struct MoveCase {
  const char* keys;
  Rect start, end;
};

TEST_F(MoveWindowTest, EachKeyMovesTheWindowWithinTheLimits) {
  // Apart from the full-height case the windows are 7 rows by 18 columns, so END puts the top at
  // 23 - 6 = 17 and PGUP the left at 79 - 17 = 62. In the mixed case HOME discards the moves
  // before it, and DOWN and RIGHT then lead from 2,2 to 3,3.
  const MoveCase cases[] = {
      {"UP", {5, 10, 11, 27}, {4, 10, 10, 27}},
      {"DOWN", {5, 10, 11, 27}, {6, 10, 12, 27}},
      {"LEFT", {5, 10, 11, 27}, {5, 9, 11, 26}},
      {"RIGHT", {5, 10, 11, 27}, {5, 11, 11, 28}},
      {"UP UP UP UP UP", {5, 10, 11, 27}, {2, 10, 8, 27}},  // row 2 at most
      {"DOWN", {2, 10, 23, 27}, {2, 10, 23, 27}},           // row 23 at most
      {"LEFT LEFT LEFT", {5, 3, 11, 20}, {5, 2, 11, 19}},   // column 2 at most
      {"RIGHT RIGHT", {5, 62, 11, 79}, {5, 62, 11, 79}},    // column 79 at most
      {"HOME", {5, 10, 11, 27}, {2, 2, 8, 19}},
      {"END", {5, 10, 11, 27}, {17, 2, 23, 19}},
      {"PGUP", {5, 10, 11, 27}, {2, 62, 8, 79}},
      {"PGDN", {5, 10, 11, 27}, {17, 62, 23, 79}},
      {"PGDN UP LEFT HOME DOWN RIGHT", {5, 10, 11, 27}, {3, 3, 9, 20}},
      {"\"x\" ENTER F9 DOWN", {5, 10, 11, 27}, {6, 10, 12, 27}},  // other keys do nothing
  };
  // Twenty entries exactly fill the tallest window of the table, rows 2 to 23 less two borders.
  const ItemTable items = PlainList(20, kWidth);
  for (const auto& c : cases) {
    // Every case starts from a fresh window state, a fresh background and no snapshots; otherwise
    // the bar position or the shot numbers of the previous case would carry over.
    window_ = {};
    FillBackground();
    const auto before = Screen().video;
    keys_.shots.clear();
    // The first DOWN puts the bar on entry 2, and the keys of the case then act on the window
    // only. After the second SCROLLLOCK, DOWN moves the bar again, to entry 3, which ENTER
    // chooses.
    keys_.Add("DOWN SCROLLLOCK SNAP").Add(c.keys).Add("SNAP SCROLLLOCK DOWN SNAP ENTER");
    Rect rect = c.start;
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice) << c.keys;
    EXPECT_EQ(rect, c.end) << c.keys;
    EXPECT_EQ(choice->index1, 3) << c.keys;
    ASSERT_EQ(keys_.shots.size(), 3u);
    EXPECT_EQ(keys_.shots[0].RowText(25, 2, 78), kMovePrompt);
    EXPECT_EQ(keys_.shots[0].AttrAt(25, 2), Attr(colours_.bar));
    // The bar is still on entry 2 here, even in the cases whose keys include DOWN or ENTER.
    ExpectWindowAt(keys_.shots[1], c.end, items, 1, 2, c.keys);
    ExpectBackgroundOutside(keys_.shots[1], before, c.end, c.keys);
    EXPECT_EQ(keys_.shots[2].RowText(25, 2, 78), kStatus);
    ExpectWindowAt(keys_.shots[2], c.end, items, 1, 3, c.keys);
    EXPECT_EQ(Screen().video, before) << c.keys << "\n" << Dump(Screen());
  }
}

// A window down to row 25 has its bottom line under the status row. Moved
// up with Scroll Lock on, it is drawn whole at its new place, and the
// prompt stays on row 25 rather than going up as the window's bottom line.
TEST_F(MoveWindowTest, AWindowOnTheStatusRowLeavesThePromptThere) {
  const ItemTable items = PlainList(20, kWidth);
  keys_.Add("SCROLLLOCK UP SNAP UP SNAP HOME SNAP SCROLLLOCK SNAP ESC");
  Rect rect{12, 30, 25, 47};
  ASSERT_TRUE(Show(items, rect, Settings()));
  ASSERT_EQ(keys_.shots.size(), 4u);
  const Rect places[] = {{11, 30, 24, 47}, {10, 30, 23, 47}, {2, 2, 15, 19}};
  for (std::size_t n = 0; n < 3; ++n) {
    ExpectWindowAt(keys_.shots[n], places[n], items, 1, 1, "move " + std::to_string(n + 1));
    EXPECT_EQ(keys_.shots[n].RowText(25, 2, 78), kMovePrompt) << Dump(keys_.shots[n]);
    EXPECT_EQ(keys_.shots[n].AttrAt(25, 2), Attr(colours_.bar));
  }
  EXPECT_EQ(keys_.shots[3].RowText(25, 2, 78), kStatus);
}

TEST_F(MoveWindowTest, AMovedWindowHidesAndComesBackWhereItIs) {
  const ItemTable items = PlainList(20, kWidth);
  const auto before = Screen().video;
  // Shot 0 is taken while SPACE has the window hidden, shot 1 after the second SPACE has brought
  // it back.
  keys_.Add("SCROLLLOCK RIGHT RIGHT DOWN SCROLLLOCK SPACE SNAP SPACE SNAP ESC");
  Rect rect{5, 10, 11, 27};
  ASSERT_TRUE(Show(items, rect, Settings()));
  // Two steps right and one down from 5,10.
  const Rect moved{6, 12, 12, 29};
  EXPECT_EQ(rect, moved);
  // With nothing excluded, the whole background must show, at the old place and at the new one.
  ExpectBackgroundOutside(keys_.shots.at(0), before, {0, 0, 0, 0}, "hidden");
  ExpectWindowAt(keys_.shots.at(1), moved, items, 1, 1, "shown again");
  EXPECT_EQ(Screen().video, before);
}

TEST_F(MoveWindowTest, PagedListMovesWithItsFormattedEntries) {
  ItemTable records;
  for (int k = 1; k <= 12; ++k) {
    records.push_back({"REC" + std::to_string(k), LineType::kFixed});
  }
  // The shown text differs from the record, so a move that redrew the raw records would fail the
  // checks below.
  const EntryText text = [](const search::ListItem& item) { return Line("SHOWN " + item.text, kWidth); };
  keys_.Add("DOWN SCROLLLOCK LEFT SNAP SCROLLLOCK ENTER");
  Rect rect{5, 10, 11, 27};
  const auto choice = Paged(records, rect, Settings(), text, Paging{});
  ASSERT_TRUE(choice);
  const auto& s = keys_.shots.at(0);
  // LEFT takes the left border from column 10 to 9, so the text now starts at column 10.
  EXPECT_EQ(s.RowText(6, 10, kWidth), Line("SHOWN REC1", kWidth));
  EXPECT_EQ(s.RowText(7, 10, kWidth), Line("SHOWN REC2", kWidth));
  EXPECT_EQ(s.AttrAt(7, 10), Attr(colours_.bar));
  EXPECT_EQ(choice->line1, Line("SHOWN REC2", kWidth));
}

}  // namespace
}  // namespace tq::lists::testing
