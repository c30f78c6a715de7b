// The screen utilities: save and restore put back every cell, the frame's
// corners, tees, swap and title placement (half to even), the last cell of
// row 24, and scrolling a rectangle.
#include "lists/screen_rect.h"

#include <gtest/gtest.h>

#include <string>

namespace tq::lists {
namespace {

using platform::MakeAttr;
using platform::TextScreen;

// The tests draw on a bare TextScreen, call one screen utility and compare cells, colours and
// cursor with known values. Patterned fills the screen so that a cell differs from its direct
// neighbours in character or attribute, which makes a copy shifted by one row or column show up.
// The save and scroll tests start from that pattern and keep a copy to compare with; the frame
// tests start from an empty screen, where a stray character stands out.
TextScreen Patterned() {
  TextScreen s;
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kCols; ++c) {
      // Cell 1,1 holds 'C' with attribute 4. One step up and to the right keeps the letter but
      // changes the attribute by 2. The largest attribute, 25 * 3 + 80 = 155, still fits in a
      // byte.
      s.PutCell(r, c, static_cast<std::uint8_t>('A' + (r + c) % 26), static_cast<std::uint8_t>(r * 3 + c));
    }
  }
  return s;
}

TEST(ScreenRect, SaveAndRestoreGiveBackEveryCellAndHideTheCursor) {
  TextScreen s = Patterned();
  const TextScreen before = s;
  ScreenBuffers buffers{};
  const Rect rect{3, 10, 9, 80};
  SaveScreenRect(s, rect, buffers[0], buffers[1]);
  // Both saves use the same pair of buffers and both are restored below, so saving one rectangle
  // must leave the saved cells of the other alone.
  SaveScreenRect(s, {25, 1, 25, 80}, buffers[0], buffers[1]);
  DrawFrame(s, rect, "TITLE", FrameStyle::kBox, {15, 1}, false);
  s.Locate(25, 2);
  s.Print(std::string(78, 'x'));
  s.Locate(4, 4);
  // Switched on so that the restore can be seen to hide it.
  s.ShowCursor(true);
  RestoreScreenRect(s, rect, buffers[0], buffers[1]);
  RestoreScreenRect(s, {25, 1, 25, 80}, buffers[0], buffers[1]);
  EXPECT_EQ(s.video, before.video);
  EXPECT_FALSE(s.cursorVisible);
  EXPECT_EQ(s.row, 4);  // the cursor is not moved
  EXPECT_EQ(s.col, 4);
}

TEST(ScreenRect, FrameCornersLinesAndColours) {
  TextScreen s;
  DrawFrame(s, {2, 5, 6, 12}, "", FrameStyle::kBox, {15, 1}, false);
  // Code page 437: 0xDA and 0xBF are the top corners, 0xC0 and 0xD9 the bottom ones, 0xC4 and 0xB3
  // the lines.
  EXPECT_EQ(s.RowText(2, 5, 8), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(s.RowText(3, 5, 8), "\xB3      \xB3");
  EXPECT_EQ(s.RowText(6, 5, 8), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  // The inside is filled in the frame's colours too.
  EXPECT_EQ(s.AttrAt(4, 8), MakeAttr(15, 1));
  // The current colour ends at 7 on 0, so later printing does not take on the colours of the
  // frame.
  EXPECT_EQ(s.attr, MakeAttr(7, 0));
  EXPECT_FALSE(s.cursorVisible);

  // Drawn over the first box: the top corners become tees, and swap exchanges foreground and
  // background.
  DrawFrame(s, {2, 5, 6, 12}, "", FrameStyle::kTee, {15, 1}, true);
  EXPECT_EQ(s.RowText(2, 5, 8), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
  EXPECT_EQ(s.AttrAt(2, 5), MakeAttr(1, 15));
  EXPECT_EQ(s.RowText(1), std::string(80, ' '));  // nothing outside the box
  EXPECT_EQ(s.RowText(7), std::string(80, ' '));
}

struct TitleCase {
  Rect rect;
  std::string title;
  int column;  // where the title starts
};

TEST(ScreenRect, TitleStartsAtTheMiddleRoundedHalfToEven) {
  // The column is left + (right - left) / 2 - length / 2. Always rounding up would turn 14.5 into
  // 15, and cutting off would turn 13.5 into 13, so the cases need both kinds of half.
  const TitleCase cases[] = {
      {{2, 2, 23, 79}, std::string(77, '-'), 2},  // the results heading covers the top line
      {{2, 10, 5, 20}, "ABCD", 13},               // 10 + 5 - 2
      {{2, 10, 5, 20}, "ABC", 14},                // 13.5 goes to 14
      {{2, 11, 5, 20}, "ABCD", 14},               // 11 + 4.5 - 2 = 13.5 goes to 14
      {{2, 11, 5, 20}, "ABC", 14},                // 11 + 4.5 - 1.5 = 14
      {{2, 12, 5, 21}, "ABCD", 14},               // 14.5 goes to 14
      {{2, 62, 23, 79}, "CITIES", 68},            // 62 + 8.5 - 3 = 67.5 goes to 68
      {{2, 55, 23, 79}, "AIRLINES", 63},          // 55 + 12 - 4
  };
  for (const auto& c : cases) {
    TextScreen s;
    DrawFrame(s, c.rect, c.title, FrameStyle::kBox, {15, 1}, false);
    EXPECT_EQ(s.RowText(c.rect.top, c.column, static_cast<int>(c.title.size())), c.title)
        << "rect left " << c.rect.left << " right " << c.rect.right << " title " << c.title;
    // The first title starts on the left border itself, so there is no frame cell before it to
    // check.
    if (c.column > c.rect.left) {
      EXPECT_NE(s.CharAt(c.rect.top, c.column - 1), static_cast<std::uint8_t>(c.title[0]));
    }
  }
}

TEST(ScreenRect, CornerAtRow24Column80GoesStraightIntoVideoMemory) {
  for (bool swap : {false, true}) {
    TextScreen s;
    DrawFrame(s, {12, 40, 24, 80}, "", FrameStyle::kBox, {15, 1}, swap);
    EXPECT_EQ(s.CharAt(24, 80), 217);
    // This cell has colours of its own, 15 on 0, or 0 on 7 when swapped (7 * 16 = 112), while
    // column 79 beside it has the frame's.
    EXPECT_EQ(s.AttrAt(24, 80), swap ? 112 : 15) << "swap " << swap;
    EXPECT_EQ(s.AttrAt(24, 79), swap ? MakeAttr(1, 15) : MakeAttr(15, 1));
    // Nothing may spill from the last cell of row 24 into row 25.
    EXPECT_EQ(s.RowText(25), std::string(80, ' '));
  }
}

TEST(ScreenRect, ScrollMovesOnlyTheRectangleAndFillsWithTheAttribute) {
  TextScreen s = Patterned();
  const TextScreen before = s;
  ScrollRect(s, {5, 10, 8, 20}, ScrollDirection::kUp, 1, 0);
  EXPECT_EQ(s.RowText(5, 10, 11), before.RowText(6, 10, 11));
  EXPECT_EQ(s.RowText(7, 10, 11), before.RowText(8, 10, 11));
  // Scrolling up by one empties the bottom row of the rectangle, and the new cells take the
  // attribute passed.
  EXPECT_EQ(s.RowText(8, 10, 11), std::string(11, ' '));
  EXPECT_EQ(s.AttrAt(8, 15), 0);
  // Columns 1 to 9 of a scrolled row stay as they were.
  EXPECT_EQ(s.RowText(5, 1, 9), before.RowText(5, 1, 9));
  EXPECT_EQ(s.RowText(9), before.RowText(9));

  // The downward scroll starts again from the full pattern, not from the result of the first.
  s = before;
  ScrollRect(s, {5, 10, 8, 20}, ScrollDirection::kDown, 1, 16);
  EXPECT_EQ(s.RowText(6, 10, 11), before.RowText(5, 10, 11));
  EXPECT_EQ(s.RowText(5, 10, 11), std::string(11, ' '));
  EXPECT_EQ(s.AttrAt(5, 10), 16);
  EXPECT_EQ(s.RowText(4), before.RowText(4));
}

}  // namespace
}  // namespace tq::lists
