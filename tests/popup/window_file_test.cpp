// The window-file parser: what a good file gives, the code page 437 text,
// and an error with file and line for each kind of mistake.
#include "popup/window_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup_fixture.h"

namespace tq::popup {
namespace {

using testing::ScreenSection;

// For texts that should parse. On an error the test is marked failed and goes on with an empty
// WindowFile. Tests keep the result in a local, because the definitions they look up belong to it.
WindowFile Parse(const std::string& text) {
  ParsedWindowFile parsed = ParseWindowFile(text, "t.win");
  EXPECT_TRUE(parsed.definitions.has_value()) << parsed.error;
  return parsed.definitions.value_or(WindowFile{});
}

TEST(WindowFile, MenuDefinition) {
  // The raw string passes the backslashes in item 3 to the parser unchanged. Blank lines,
  // whole-line comments and a comment after the menu's name must all be skipped.
  const WindowFile file = Parse(R"(
# a comment
menu Main   # trailing comment
  at 3 10
  frame double
  colour 15 on 1
  bar 14 0
  title " MAIN "
  item 1 "Flights  Search" answer "Flights"
  item 2 "Exit"
  item 3 "Quote \"q\"" disabled
end
)");
  const WindowDef* menu = file.FindWindow("MAIN");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, file.FindWindow("main"));
  EXPECT_EQ(menu->kind, WindowDef::Kind::kMenu);
  EXPECT_EQ(menu->top, 3);
  EXPECT_EQ(menu->left, 10);
  EXPECT_EQ(menu->frame, FrameStyle::kDouble);
  // The background goes in the high four bits: 15 on 1 is 1 * 16 + 15 = 0x1F. The bar line shows
  // that the word "on" may be left out.
  EXPECT_EQ(menu->colour, 0x1F);
  EXPECT_EQ(menu->bar, 0x0E);
  ASSERT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(menu->items[0].shown, "Flights  Search");
  EXPECT_EQ(menu->items[0].answer, "Flights");
  EXPECT_EQ(menu->items[1].answer, "Exit");  // the shown text by default
  EXPECT_EQ(menu->items[2].shown, "Quote \"q\"");
  EXPECT_FALSE(menu->items[2].enabled);
  EXPECT_EQ(menu->width, 15);  // the widest item
  const Box box = WindowBox(*menu, menu->top, menu->left);
  EXPECT_EQ(box, (Box{3, 10, 7, 28}));  // frame, three items, frame; 15 + 2 margins + 2 frame
}

TEST(WindowFile, ScreenTextAndColours) {
  const WindowFile file = Parse(
      ScreenSection("logo", {"AB", "─│┌{219}é►"}, "  colour . 7 on 0\n  colour X 14 on 1\n", {".X", "X"}));
  const ScreenDef* screen = file.FindScreen("LOGO");
  ASSERT_NE(screen, nullptr);
  const auto cell = [&](int row, int col) { return screen->video[platform::CellOffset(row, col)]; };
  const auto attr = [&](int row, int col) { return screen->video[platform::CellOffset(row, col) + 1]; };
  EXPECT_EQ(cell(1, 1), 'A');
  EXPECT_EQ(cell(1, 3), ' ');  // short rows are padded with blanks
  // Each entry fills one cell, whether it was written as several UTF-8 bytes or as the five
  // characters {219}; 0x82 is é and 0x10 is ►.
  const std::vector<int> codes = {196, 179, 218, 219, 0x82, 0x10};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cell(2, i + 1), codes[i]) << i;
  }
  EXPECT_EQ(attr(1, 1), 0x07);
  EXPECT_EQ(attr(1, 2), 0x1E);
  EXPECT_EQ(attr(1, 80), 0x1E);  // a short colour row goes on with its last key
  EXPECT_EQ(attr(2, 80), 0x1E);
  // The last key is carried along its own row only: row 2 ends in X, and row 3 starts again with
  // its dot.
  EXPECT_EQ(attr(3, 1), 0x07);
}

TEST(WindowFile, CodePage437Text) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  // A number in braces stands for one byte only from 0 to 255; otherwise it stays as text. The {0}
  // case passes its length, 3, because a plain literal would end at the zero byte.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"{196}{0}{255}", std::string("\xC4\x00\xFF", 3)},
      {"{Ctrl-2}", "{Ctrl-2}"},  // not an escape: kept as written
      {"{256}", "{256}"},
      {"{1234}", "{1234}"},
      {"╔═╗║╚╝", "\xC9\xCD\xBB\xBA\xC8\xBC"},
      {"█▀▄░", "\xDB\xDF\xDC\xB0"},
      {"é±½", "\x82\xF1\xAB"},
      {"☺⌂", "\x01\x7F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCodePage437(c.utf8), c.cp437) << c.utf8;
  }
  std::string reason;
  EXPECT_EQ(ToCodePage437("€", &reason), std::nullopt);
  EXPECT_EQ(reason, "character U+20AC has no code page 437 form");
  // 0xC4 is also the code page's own line character, so text already in that code page is not
  // accepted as it is; {196} is a way to write it.
  EXPECT_EQ(ToCodePage437("\xC4", &reason), std::nullopt);  // a lone lead byte
  EXPECT_EQ(ToCodePage437("a\tb", &reason), std::nullopt);
}

TEST(WindowFile, HelpAndMacros) {
  const WindowFile file = Parse(R"(
help window Main
  title " T "
  |line one   
  |
end
help region 3 39 3 54 screen border borderm
  |the TO city
end
help region 1 1 25 80
  |anywhere
end
macro {Ctrl-2} CTRL2
macro hello "HI" ENTER
)");
  const HelpText* help = file.HelpForWindow("main");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->title, " T ");
  // Blanks at the end of a row are dropped, and a bare | stands for an empty line.
  EXPECT_EQ(help->lines, (std::vector<std::string>{"line one", ""}));
  // Both regions cover this cell; the narrow one, listed first and naming the screen, must win.
  EXPECT_EQ(file.HelpAt("BORDERM", 3, 39)->lines[0], "the TO city");
  // Column 55 is one past the inclusive right edge of 54, so the region without a screen list
  // answers.
  EXPECT_EQ(file.HelpAt("border", 3, 55)->lines[0], "anywhere");
  EXPECT_EQ(file.HelpAt("tqlogo", 3, 40)->lines[0], "anywhere");
  const Macro* macro = file.FindMacro("{ctrl-2}");
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->keys, (std::vector<platform::Key>{platform::Extended(platform::scan::kCtrl2)}));
  EXPECT_EQ(file.FindMacro("hello")->keys.size(), 3u);
}

std::string WithRowLength(int length) {
  std::vector<std::string> rows(25, "");
  rows[4] = std::string(length, 'x');
  return ScreenSection("s", rows);
}

TEST(WindowFile, ErrorsNameFileLineAndFault) {
  struct Case {
    std::string text;
    std::string error;
  };
  std::string twentyFour = ScreenSection("s", {});
  twentyFour.erase(twentyFour.find("|\n"), 2);
  std::string undeclared = ScreenSection("s", {}, "  colour . 7 on 0\n", {".", ".", "..Q"});
  // A fault within a line is reported at that line, one that shows only when the section is
  // complete at its "end", and a missing "end" at the section's first line. The window at 24 1
  // with two items needs rows 24 to 27 with its frame, and 1 + 2 margins + 2 frame = 5 columns.
  const std::vector<Case> cases = {
      {"bogus x\n", "t.win:1: unknown section \"bogus\""},
      {"\nmenu A\n  at 1 1\n  item 1 \"X\"\n", "t.win:2: section \"menu A\" has no \"end\""},
      {"menu A\n  at x 1\n  item 1 \"X\"\nend\n", "t.win:2: bad number \"x\""},
      {"menu A\n  at 30 1\nend\n", "t.win:2: number 30 out of range 1 to 25"},
      {"menu A\n  at 1 1\n  colour 15 on 9\n  item 1 \"X\"\nend\n", "t.win:3: number 9 out of range 0 to 7"},
      {"menu A\n  at 1 1\n  item 2 \"X\"\nend\n", "t.win:3: item 1 expected, not 2"},
      {"menu A\n  at 1 1\n  item 1 X\nend\n", "t.win:3: \"item\" needs a text in double quotes"},
      {"menu A\n  at 1 1\n  item 1 \"X\nend\n", "t.win:3: text has no closing quote"},
      {"menu A\n  at 1 1\n  item 1 \"X\" extra\nend\n", "t.win:3: unexpected \"extra\" in an item"},
      {"menu A\n  at 1 1\n  flavour 3\nend\n", "t.win:3: unknown line \"flavour\" in a window"},
      {"menu A\n  at 1 1\nend\n", "t.win:3: menu \"A\" has no items"},
      {"menu A\n  item 1 \"X\"\nend\n", "t.win:3: window \"A\" has no \"at\" line"},
      {"menu A\n  at 24 1\n  item 1 \"X\"\n  item 2 \"Y\"\nend\n",
       "t.win:5: window \"A\" does not fit on the screen (it reaches row 27, column 5)"},
      {"menu A\n  at 1 1\n  width 3\n  item 1 \"LONGER\"\nend\n",
       "t.win:5: window \"A\" holds a text of 6 characters, wider than width 3"},
      {"message M\n  at 1 1\n  text 1 \"x\"\n  item 1 \"X\"\nend\n",
       "t.win:4: a message window has no items"},
      {"message M\n  at 1 1\nend\n", "t.win:3: message \"M\" has no text lines"},
      {"menu A\n at 1 1\n item 1 \"X\"\nend\nmenu a\n at 1 1\n item 1 \"X\"\nend\n",
       "t.win:5: window \"a\" is defined twice (first at line 1)"},
      {"menu A\n at 1 1\n item 1 \"€\"\nend\n", "t.win:3: character U+20AC has no code page 437 form"},
      {"menu A\n at 1 1\n frame round\n item 1 \"X\"\nend\n",
       "t.win:3: frame is single, double or none, not \"round\""},
      {"|row\n", "t.win:1: row outside a screen or help section"},
      {"end\n", "t.win:1: \"end\" without a section"},
      {WithRowLength(81), "t.win:8: row is 81 characters long, 80 at most"},
      {twentyFour, "t.win:28: screen \"s\" has 24 text rows, 25 needed"},
      {undeclared, "t.win:32: colour key \"Q\" is not declared"},
      {ScreenSection("s", {"\xFF"}), "t.win:4: text is not UTF-8 (write {NNN} for a code)"},
      {"screen s\n  colour ab 7 on 0\nend\n", "t.win:2: \"colour\" needs a one-character key"},
      {"help window W\nend\n", "t.win:2: help has no lines"},
      {"help window W\n|" + std::string(77, 'x') + "\nend\n",
       "t.win:2: help line is wider than 76 characters"},
      {"help region 5 5 4 5\n|x\nend\n", "t.win:1: number 4 out of range 5 to 25"},
      {"macro go NOSUCHKEY\n", "t.win:1: macro keys: unknown key name NOSUCHKEY"},
  };
  for (const auto& c : cases) {
    const ParsedWindowFile parsed = ParseWindowFile(c.text, "t.win");
    EXPECT_FALSE(parsed.definitions.has_value()) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(WindowFile, WindowsCarrySettingsRoom) {
  // A declared width leaves room for texts set later (ITMnn, TXTnn).
  const WindowFile file = Parse("message M\n  at 2 3\n  width 36\n  text 1 \"\"\nend\n");
  const WindowDef* message = file.FindWindow("m");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->width, 36);
  // The bottom is 2 + 3 - 1 = 4 for frame, text and frame; the right edge is 3 + 36 + 2 margins +
  // 2 frame - 1 = 42. The empty text does not shrink the box.
  EXPECT_EQ(WindowBox(*message, 2, 3), (Box{2, 3, 4, 42}));
}

}  // namespace
}  // namespace tq::popup
