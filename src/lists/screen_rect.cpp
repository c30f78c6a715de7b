// Screen rectangles for the windows the guide draws itself: the cells under a
// window are copied out before it is drawn and put back byte for byte when it
// closes, so whatever was there (the screen manager's pictures included)
// comes back exactly without being redrawn.
#include "lists/screen_rect.h"

#include <algorithm>
#include <string>

#include "state/colours.h"

namespace tq::lists {

namespace {

constexpr std::uint8_t kTopLeft = 218, kTopRight = 191, kLeftTee = 195, kRightTee = 180;
constexpr std::uint8_t kBottomLeft = 192, kBottomRight = 217, kHorizontal = 196, kVertical = 179;
constexpr std::uint8_t kCornerAttr = 15, kCornerAttrSwapped = 112;

// The part of rect that lies on the screen and in the buffers.
Rect Clipped(const Rect& rect) {
  return {std::max(rect.top, 1), std::max(rect.left, 1), std::min(rect.bottom, platform::kRows),
          std::min(rect.right, platform::kCols)};
}

std::string Line(std::uint8_t first, int inner, std::uint8_t fill, std::uint8_t last) {
  std::string text(1, static_cast<char>(first));
  text.append(static_cast<std::size_t>(std::max(inner, 0)), static_cast<char>(fill));
  text.push_back(static_cast<char>(last));
  return text;
}

// The title's first column: left + (right - left) / 2 - length / 2, rounded
// to the nearest integer with a half going to the even neighbour.
int TitleColumn(const Rect& rect, int length) {
  const int twice = 2 * rect.left + (rect.right - rect.left) - length;
  if (twice % 2 == 0) {
    return twice / 2;
  }
  const int below = (twice - 1) / 2;  // exact: the floor of twice / 2
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace

void SaveScreenRect(const platform::TextScreen& screen, const Rect& rect, ScreenBuffer& chars,
                    ScreenBuffer& attrs) {
  const Rect r = Clipped(rect);
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      chars[col][row] = screen.CharAt(row, col);
      attrs[col][row] = screen.AttrAt(row, col);
    }
  }
}

void RestoreScreenRect(platform::TextScreen& screen, const Rect& rect, const ScreenBuffer& chars,
                       const ScreenBuffer& attrs) {
  const Rect r = Clipped(rect);
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int col = r.left; col <= r.right; ++col) {
      screen.PutCell(row, col, static_cast<std::uint8_t>(chars[col][row]),
                     static_cast<std::uint8_t>(attrs[col][row]));
    }
  }
  screen.ShowCursor(false);
}

void DrawFrame(platform::TextScreen& screen, const Rect& rect, std::string_view title, FrameStyle style,
               Colour colours, bool swap) {
  const int inner = rect.right - rect.left - 1;
  const bool box = style == FrameStyle::kBox;
  const Colour shown = swap ? Colour{colours.background, colours.foreground} : colours;
  WriteAt(screen, rect.top, rect.left, shown,
          Line(box ? kTopLeft : kLeftTee, inner, kHorizontal, box ? kTopRight : kRightTee));
  const std::string middle = Line(kVertical, inner, ' ', kVertical);
  for (int row = rect.top + 1; row <= rect.bottom - 1; ++row) {
    WriteAt(screen, row, rect.left, shown, middle);
  }
  std::string bottom = Line(kBottomLeft, inner, kHorizontal, kBottomRight);
  const bool lastCell = rect.bottom == 24 && rect.right == 80;
  if (lastCell) {
    // Printing the last cell of row 24 would move the cursor on; the corner
    // goes straight into video memory instead.
    bottom.pop_back();
  }
  WriteAt(screen, rect.bottom, rect.left, shown, bottom);
  if (lastCell) {
    screen.PutCell(24, 80, kBottomRight, swap ? kCornerAttrSwapped : kCornerAttr);
  }
  if (!title.empty()) {
    WriteAt(screen, rect.top, TitleColumn(rect, static_cast<int>(title.size())), shown, title);
  }
  state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kNormal);
}

void ScrollRect(platform::TextScreen& screen, const Rect& rect, ScrollDirection direction, int lines,
                std::uint8_t attribute) {
  if (direction == ScrollDirection::kUp) {
    screen.ScrollUp(rect.top, rect.left, rect.bottom, rect.right, lines, attribute);
  } else {
    screen.ScrollDown(rect.top, rect.left, rect.bottom, rect.right, lines, attribute);
  }
}

void WriteAt(platform::TextScreen& screen, int row, int col, Colour colours, std::string_view text) {
  screen.SetColour(colours.foreground, colours.background);
  screen.ShowCursor(false);
  screen.Locate(row, col);
  screen.Print(text);
}

}  // namespace tq::lists
