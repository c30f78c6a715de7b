// The text screen model: the video buffer layout, printing and wrapping,
// line ends on the last row, scrolling rectangles, clearing, attributes.
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace tq::platform {
namespace {

TEST(TextScreen, CellsSitWhereTheVideoBufferHasThem) {
  TextScreen s;
  s.PutCell(2, 3, 'X', 0x1E);
  EXPECT_EQ(s.video[CellOffset(2, 3)], 'X');
  EXPECT_EQ(s.video[160 + 4 + 1], 0x1E);
  EXPECT_EQ(s.CharAt(2, 3), 'X');
  EXPECT_EQ(s.AttrAt(2, 3), 0x1E);
  // Outside the screen: reads 0, writes nothing.
  s.PutCell(26, 1, 'Y', 0x07);
  s.PutCell(1, 81, 'Y', 0x07);
  EXPECT_EQ(s.CharAt(0, 1), 0);
  EXPECT_EQ(s.CharAt(25, 81), 0);
  // A new screen is blank, light grey on black.
  EXPECT_EQ(s.CharAt(25, 80), ' ');
  EXPECT_EQ(s.AttrAt(25, 80), 0x07);
}

TEST(TextScreen, AttributesOfForegroundAndBackground) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {7, 0, 0x07},  {15, 1, 0x1F},      {14, 4, 0x4E},
      {0, 7, 0x70},  {16 + 14, 4, 0xCE},  // blinking yellow on red
      {31, 0, 0x8F},                      // blinking bright white
      {7, 9, 0x17},                       // backgrounds above 7 wrap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeAttr(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
  }
  TextScreen s;
  s.SetColour(16 + 15, 2);
  s.Locate(5, 5);
  s.Print("B");
  EXPECT_EQ(s.AttrAt(5, 5), 0xAF);
}

TEST(TextScreen, PrintWrapsAndStopsAtTheEnd) {
  TextScreen s;
  s.Locate(3, 79);
  s.Print("ABCD");
  EXPECT_EQ(s.RowText(3, 79, 2), "AB");
  EXPECT_EQ(s.RowText(4, 1, 2), "CD");
  EXPECT_EQ(s.row, 4);
  EXPECT_EQ(s.col, 3);
  // Ending exactly at column 80 puts the cursor on the next row.
  s.Locate(6, 78);
  s.Print("xyz");
  EXPECT_EQ(s.row, 7);
  EXPECT_EQ(s.col, 1);
  // Past the last cell nothing more is written and the cursor stays on it.
  s.Locate(25, 79);
  s.Print("1234");
  EXPECT_EQ(s.RowText(25, 79, 2), "12");
  EXPECT_EQ(s.RowText(24, 1, 2), "  ");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 80);
}

TEST(TextScreen, LineEndNeverScrolls) {
  TextScreen s;
  s.Locate(24, 10);
  s.PrintLine("one");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 1);
  s.PrintLine("two");
  s.PrintLine("six");
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 1);
  EXPECT_EQ(s.RowText(24, 10, 3), "one");
  EXPECT_EQ(s.RowText(25, 1, 3), "six");  // overwrote "two" on the same row
}

TEST(TextScreen, LocateClamps) {
  TextScreen s;
  s.Locate(0, 100);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.col, 80);
  s.Locate(30, -2);
  EXPECT_EQ(s.row, 25);
  EXPECT_EQ(s.col, 1);
}

// Rows 1 to 6 of columns 1 to 3 hold "a1a", "b2b", ...: a rectangle in the
// middle of them scrolls, everything else stays.
TextScreen Lettered() {
  TextScreen s;
  for (int r = 1; r <= 6; ++r) {
    s.Locate(r, 1);
    const char letter = static_cast<char>('a' + r - 1);
    s.Print(std::string{letter, static_cast<char>('0' + r), letter});
  }
  return s;
}

TEST(TextScreen, ScrollRectangles) {
  TextScreen up = Lettered();
  up.ScrollUp(2, 2, 5, 2, 1, 0x70);
  EXPECT_EQ(up.RowText(1, 1, 3), "a1a");
  EXPECT_EQ(up.RowText(2, 1, 3), "b3b");
  EXPECT_EQ(up.RowText(4, 1, 3), "d5d");
  EXPECT_EQ(up.RowText(5, 1, 3), "e e");
  EXPECT_EQ(up.AttrAt(5, 2), 0x70);
  EXPECT_EQ(up.RowText(6, 1, 3), "f6f");

  TextScreen down = Lettered();
  down.ScrollDown(2, 1, 5, 3, 2, 0x07);
  EXPECT_EQ(down.RowText(2, 1, 3), "   ");
  EXPECT_EQ(down.RowText(3, 1, 3), "   ");
  EXPECT_EQ(down.RowText(4, 1, 3), "b2b");
  EXPECT_EQ(down.RowText(5, 1, 3), "c3c");
  EXPECT_EQ(down.RowText(6, 1, 3), "f6f");

  // Zero lines (or more than the height) clears the rectangle.
  TextScreen cleared = Lettered();
  cleared.ScrollUp(1, 1, 3, 3, 0, 0x1F);
  EXPECT_EQ(cleared.RowText(3, 1, 3), "   ");
  EXPECT_EQ(cleared.AttrAt(1, 1), 0x1F);
  EXPECT_EQ(cleared.RowText(4, 1, 3), "d4d");
  // A rectangle reaching past the screen is cut to it.
  TextScreen edge = Lettered();
  edge.ScrollDown(5, 0, 40, 3, 1, 0x07);
  EXPECT_EQ(edge.RowText(6, 1, 3), "e5e");
}

TEST(TextScreen, ClearUsesTheCurrentColourAndHomesTheCursor) {
  TextScreen s = Lettered();
  s.SetColour(15, 1);
  s.Locate(10, 10);
  s.Clear();
  EXPECT_EQ(s.RowText(1, 1, 3), "   ");
  EXPECT_EQ(s.AttrAt(25, 80), 0x1F);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.col, 1);
}

TEST(TextScreen, CursorCellAccess) {
  TextScreen s;
  s.Locate(7, 40);
  s.PutAtCursor('~', 0x4F);
  EXPECT_EQ(s.CharAtCursor(), '~');
  EXPECT_EQ(s.AttrAt(7, 40), 0x4F);
  EXPECT_EQ(s.col, 40);                   // does not move
  EXPECT_EQ(s.RowText(7, 79, 10), "  ");  // cut at the edge
}

// Writes that miss the screen are counted (the whole-guide checks read the
// count); writes on its edges are not.
TEST(TextScreen, StrayWritesAreCounted) {
  struct Case {
    const char* what;
    void (*act)(TextScreen&);
    int stray;
  };
  const Case cases[] = {
      {"corners", [](TextScreen& s) { s.PutCell(1, 1, 'a', 7), s.PutCell(25, 80, 'b', 7), s.Locate(25, 80); },
       0},
      {"print to the last cell", [](TextScreen& s) { s.Locate(25, 75), s.Print("123456789"); }, 0},
      {"cell below", [](TextScreen& s) { s.PutCell(26, 1, 'a', 7); }, 1},
      {"cell left", [](TextScreen& s) { s.PutCell(1, 0, 'a', 7); }, 1},
      {"cursor right", [](TextScreen& s) { s.Locate(1, 81); }, 1},
      {"scroll past the bottom", [](TextScreen& s) { s.ScrollUp(20, 1, 26, 80, 1, 7); }, 1},
      {"scroll inside", [](TextScreen& s) { s.ScrollDown(1, 1, 25, 80, 0, 7); }, 0},
  };
  for (const Case& c : cases) {
    TextScreen s;
    c.act(s);
    EXPECT_EQ(s.strayWrites, c.stray) << c.what;
  }
}

}  // namespace
}  // namespace tq::platform
