// Screen utilities shared by the list windows and the calendar: saving and
// restoring a rectangle of the text screen cell by cell, drawing a box with
// a title, and scrolling a rectangle. Rectangles are inclusive and 1-based.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "state/colours.h"
#include "state/window_values.h"

namespace tq::lists {

using Rect = state::Rect;
using ScreenBuffer = state::ScreenBuffer;    // [column][row] from 1
using ScreenBuffers = state::ScreenBuffers;  // under the window (0, 1), hidden window (2, 3)

// A colour pair: foreground on background (the 16 PC text colours).
using Colour = state::ColourPair;
// Plain text, as a cleared screen has it: 7 on 0.
inline constexpr Colour kPlainColours{7, 0};

enum class FrameStyle { kBox, kTee };  // top corners 218/191, or tees 195/180
enum class ScrollDirection { kUp, kDown };

// Copies the cells of rect into chars and attrs at their screen positions.
void SaveScreenRect(const platform::TextScreen& screen, const Rect& rect, ScreenBuffer& chars,
                    ScreenBuffer& attrs);
// Puts the cells of rect back from chars and attrs; the cursor is hidden and
// stays where it was.
void RestoreScreenRect(platform::TextScreen& screen, const Rect& rect, const ScreenBuffer& chars,
                       const ScreenBuffer& attrs);
// Draws a single-line box over rect, filled with blanks, in colours (swapped
// when swap is set), with title centred over the top line; colours end 7 on 0.
void DrawFrame(platform::TextScreen& screen, const Rect& rect, std::string_view title, FrameStyle style,
               Colour colours, bool swap);
// Scrolls rect by lines, filling the vacated rows with blanks in attribute.
void ScrollRect(platform::TextScreen& screen, const Rect& rect, ScrollDirection direction, int lines,
                std::uint8_t attribute);
// Writes text at (row, col) in colours with the cursor hidden; the colour
// stays current afterwards.
void WriteAt(platform::TextScreen& screen, int row, int col, Colour colours, std::string_view text);

}  // namespace tq::lists
