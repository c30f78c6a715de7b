// The real window file: it parses, it holds every window and screen the
// programs name, the answers are the texts the programs expect, and the
// screens leave blank the cells the programs write into.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "popup/window_file.h"

namespace tq::popup {
namespace {

// One cell of the code page 437 horizontal line, the same byte as '\xC4' below. The cast is there
// because 196 does not fit a signed char.
const std::string kLine(1, static_cast<char>(196));

// Reads and parses the file on the first call; later calls get the same object, so pointers found
// in it stay good for the whole run. A parse error is reported in whichever test calls first, and
// an empty WindowFile is then shared.
const WindowFile& RealFile() {
  static const WindowFile file = [] {
    std::ifstream in(std::string(TQ_SOURCE_DIR) + "/resources/tq.win", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ParsedWindowFile parsed = ParseWindowFile(text.str(), "tq.win");
    EXPECT_TRUE(parsed.definitions.has_value()) << parsed.error;
    return parsed.definitions.value_or(WindowFile{});
  }();
  return file;
}

// Row and column count from 1. CellOffset gives a cell's character byte, so the colour byte after
// it is skipped. The row's end is not checked: col + len - 1 must stay within 80.
std::string Text(const ScreenDef& screen, int row, int col, int len) {
  std::string text;
  for (int i = 0; i < len; ++i) {
    text.push_back(static_cast<char>(screen.video[platform::CellOffset(row, col + i)]));
  }
  return text;
}

// Keeps the order of the items and includes disabled ones, so a comparison also pins which item
// number gives which answer.
std::vector<std::string> Answers(const WindowDef& menu) {
  std::vector<std::string> answers;
  for (const MenuItem& item : menu.items) {
    answers.push_back(item.answer);
  }
  return answers;
}

TEST(TqWin, HoldsEveryWindowAndScreenTheProgramsName) {
  const WindowFile& file = RealFile();
  for (const char* name : {"border", "borderm", "tqlogo", "tqlogom"}) {
    EXPECT_NE(file.FindScreen(name), nullptr) << name;
  }
  // The print menu is looked up in both spellings because the programs send both ~W=print and
  // ~W=PRINT.
  for (const char* name :
       {"Mainmen", "LMainme", "HOTEMENU", "F5VSM", "CF5VSM", "F6MISC", "CF6MISC", "print", "PRINT"}) {
    const WindowDef* window = file.FindWindow(name);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->kind, WindowDef::Kind::kMenu) << name;
  }
  for (const char* name : {"printtit", "Error1"}) {
    const WindowDef* window = file.FindWindow(name);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->kind, WindowDef::Kind::kMessage) << name;
  }
  EXPECT_NE(file.FindMacro("{Ctrl-2}"), nullptr);
}

TEST(TqWin, MenusAnswerWithTheExpectedTexts) {
  const WindowFile& file = RealFile();
  const std::vector<std::string> mainMenu = {"Flights", "Cabin", "Maps", "Hotels", "Exit"};
  EXPECT_EQ(Answers(*file.FindWindow("Mainmen")), mainMenu);
  EXPECT_EQ(Answers(*file.FindWindow("LMainme")), mainMenu);
  EXPECT_EQ(Answers(*file.FindWindow("HOTEMENU")),
            (std::vector<std::string>{"Hotels", "Golf", "Meeting", "Toll-Free", "V", "U", "C", "Exit"}));
  const std::vector<std::string> f5 = {
      "CITY PAIRS",           "MILEAGE",           "ROUTES", "VIEW",  "SEARCH", "CLEAR V/S/M WINDOW",
      "WINDOW CLEAR FLIGHTS", "ALL WINDOWS CLEAR", "ERASE",  "RETURN"};
  EXPECT_EQ(Answers(*file.FindWindow("F5VSM")), f5);
  EXPECT_EQ(Answers(*file.FindWindow("CF5VSM")), f5);
  const std::vector<std::string> f6 = {"OFFICIAL AIRLINE CODES", "AIRPORT CODES", "CITIES BY AIRLINE",
                                       "TYPE EQUIPMENT",         "LIST AIRLINE",  "RETURN"};
  EXPECT_EQ(Answers(*file.FindWindow("F6MISC")), f6);
  EXPECT_EQ(Answers(*file.FindWindow("CF6MISC")), f6);
  const WindowDef& print = *file.FindWindow("print");
  // TITLE, SELECTION and HEADING come back without ON or OFF, though the print menu switches the
  // shown texts of items 5 to 7.
  EXPECT_EQ(Answers(print), (std::vector<std::string>{"ENTIRE", "LINE", "BLANK", "ALIGN", "TITLE",
                                                      "SELECTION", "HEADING", "RETURN"}));
  ASSERT_EQ(print.texts.size(), 1u);  // TXT01, the heading
  // Every text the guide sets fits the window as it stands.
  for (const char* text : {"PRINT ITINERARY", "SELECTION OFF", "SELECTION ON ", "HEADING OFF", "TITLE OFF"}) {
    // PRINT ITINERARY is the longest of these with 15 characters, so a width under 15 fails.
    EXPECT_LE(std::string(text).size(), static_cast<std::size_t>(print.width)) << text;
  }
  // Each menu's first letters tell its items apart (Mainmen's jump keys).
  for (const char* name : {"Mainmen", "HOTEMENU", "print", "F6MISC"}) {
    std::string letters;
    for (const MenuItem& item : file.FindWindow(name)->items) {
      // Looks for the letter among those of the items before it, and upper and lower case count as
      // different. The answers of F5VSM, which is not in this list, share first letters: CITY
      // PAIRS and CLEAR V/S/M WINDOW.
      EXPECT_EQ(letters.find(item.shown[0]), std::string::npos) << name << ": " << item.shown;
      letters.push_back(item.shown[0]);
    }
  }
}

TEST(TqWin, MessageWindows) {
  const WindowFile& file = RealFile();
  const WindowDef& error = *file.FindWindow("Error1");
  ASSERT_EQ(error.texts.size(), 1u);
  // The longest message of the guide has 32 characters.
  EXPECT_GE(error.width, 32);
  const WindowDef& title = *file.FindWindow("printtit");
  ASSERT_EQ(title.texts.size(), 1u);
  // The title is typed at row 5, columns 8 to 75, inside the frame.
  const Box box = WindowBox(title, title.top, title.left);
  // Top, left, bottom, right: the frame takes rows 4 and 6 and columns 7 and 76, which leaves 76 -
  // 7 - 1 = 68 cells on row 5, the length of the stored title. A margin would take cells from it.
  EXPECT_EQ(box, (Box{4, 7, 6, 76}));
  EXPECT_EQ(title.margin, 0);
}

TEST(TqWin, WindowsKeepClearOfTheTopAndBottomRows) {
  // Menu answers echo on row 1 and status texts stand on row 25.
  for (const WindowDef& window : RealFile().windows) {
    const Box box = WindowBox(window, window.top, window.left);
    EXPECT_GE(box.top, 2) << window.name;
    EXPECT_LE(box.bottom, 24) << window.name;
  }
}

// Row and column count from 1. A width of 0 is used in the label check, where only the position
// counts.
struct Field {
  int row, col, width;
};

// Every field the guide writes on the main screen.
const std::vector<Field>& Fields() {
  // The blank check and the help check both walk this list, so a field added here needs blank
  // cells and a help region on both border screens.
  static const std::vector<Field> fields = {
      {3, 39, 16}, {4, 39, 16},  {5, 39, 8},   {6, 39, 9},  {7, 39, 3},  {7, 43, 1}, {7, 45, 11},
      {8, 39, 17}, {3, 19, 5},   {4, 19, 5},   {5, 19, 5},  {6, 19, 5},  {7, 19, 5}, {8, 19, 11},
      {9, 19, 11}, {10, 19, 50}, {11, 19, 50}, {3, 63, 16}, {4, 63, 16}, {5, 63, 5}, {6, 63, 6},
      {7, 63, 6},  {5, 75, 3},   {6, 75, 4},   {7, 75, 3},  {8, 75, 1},  {8, 59, 8},
  };
  return fields;
}

TEST(TqWin, BorderScreensLabelTheFieldsAndLeaveThemBlank) {
  // The line characters are kept apart from the words because a hex escape takes in every hex
  // digit that follows: in "\xC4From" the F would become part of the code.
  const std::string heading = kLine + kLine + "To" + std::string(15, '\xC4') + "From" +
                              std::string(13, '\xC4') + "Leave" + kLine + kLine + "Arrive" + kLine + kLine +
                              "A/L" + std::string(3, '\xC4') + "Flt" + kLine + kLine + "Equip" +
                              std::string(3, '\xC4') + "M" + kLine + "SC/NC";
  // Guards the expected text itself, since row 13 is compared over 77 cells, columns 2 to 78.
  ASSERT_EQ(heading.size(), 77u);
  for (const char* name : {"border", "borderm"}) {
    const ScreenDef& screen = *RealFile().FindScreen(name);
    for (const Field& field : Fields()) {
      EXPECT_EQ(Text(screen, field.row, field.col, field.width), std::string(field.width, ' '))
          << name << " row " << field.row << " column " << field.col;
    }
    // A label ends just before each text field of the query form and of the panel.
    for (const Field& field :
         std::vector<Field>{{3, 39, 0}, {4, 39, 0},  {5, 39, 0},  {6, 39, 0}, {7, 39, 0}, {8, 39, 0},
                            {3, 19, 0}, {4, 19, 0},  {5, 19, 0},  {6, 19, 0}, {7, 19, 0}, {8, 19, 0},
                            {9, 19, 0}, {10, 19, 0}, {11, 19, 0}, {3, 63, 0}, {4, 63, 0}, {5, 63, 0},
                            {6, 63, 0}, {7, 63, 0},  {5, 75, 0},  {6, 75, 0}, {7, 75, 0}, {8, 75, 0}}) {
      const std::string before = Text(screen, field.row, field.col - 2, 2);
      // Accepts a colon and a blank, or a colon right against the field. For row 3, column 39, the
      // cells read are columns 37 and 38: the colon of TO: and the blank after it.
      EXPECT_TRUE(before == ": " || before[1] == ':')
          << name << " row " << field.row << " column " << field.col;
    }
    EXPECT_EQ(Text(screen, 3, 35, 3), "TO:");
    EXPECT_EQ(Text(screen, 4, 33, 5), "FROM:");
    EXPECT_EQ(Text(screen, 1, 2, 78), std::string(78, '\xC4')) << name;
    EXPECT_EQ(Text(screen, 25, 1, 80), std::string(80, ' ')) << name;
    EXPECT_EQ(Text(screen, 13, 2, 77), heading) << name;
    for (int row = 14; row <= 23; ++row) {
      EXPECT_EQ(Text(screen, row, 2, 78), std::string(78, ' ')) << row;
    }
  }
  // The colour screen uses colours; the monochrome one only grey, white and black.
  const ScreenDef& mono = *RealFile().FindScreen("borderm");
  // Colour bytes sit at the odd offsets, each after its character byte, hence the start at 1 and
  // the step of 2.
  for (int offset = 1; offset < platform::kVideoBytes; offset += 2) {
    const int attr = mono.video[offset];
    EXPECT_TRUE(attr == 0x07 || attr == 0x0F || attr == 0x70 || attr == 0x00) << offset;
  }
}

TEST(TqWin, LogoScreensLeaveTheLaunchersRowsFree) {
  for (const char* name : {"tqlogo", "tqlogom"}) {
    const ScreenDef& screen = *RealFile().FindScreen(name);
    for (int row : {15, 17, 22}) {
      EXPECT_EQ(Text(screen, row, 10, 71), std::string(71, ' ')) << name << " " << row;
    }
    // Joins the 25 rows without a break, so the name may stand on whichever row the screen puts
    // it.
    std::string all;
    for (int row = 1; row <= 25; ++row) {
      all += Text(screen, row, 1, 80);
    }
    EXPECT_NE(all.find("F L I G H T    G U I D E"), std::string::npos) << name;
  }
}

TEST(TqWin, HelpForEveryQueryFormField) {
  const WindowFile& file = RealFile();
  for (const Field& field : Fields()) {
    for (const char* screen : {"border", "borderm"}) {
      // Asks only for the first cell of a field, not for its whole width.
      EXPECT_NE(file.HelpAt(screen, field.row, field.col), nullptr) << field.row << "," << field.col;
    }
  }
  EXPECT_NE(file.HelpAt("border", 18, 40), nullptr);  // the selected flights
  EXPECT_NE(file.HelpAt("tqlogo", 22, 71), nullptr);  // "... OR F1 FOR MESSAGE"
  ASSERT_NE(file.HelpAt("tqlogo", 22, 61), nullptr);  // the out-of-date question
  // Compares addresses: the two columns of row 22 must lead to two separate help texts, so a
  // single region serving both would fail.
  EXPECT_NE(file.HelpAt("tqlogo", 22, 61), file.HelpAt("tqlogo", 22, 71));
  for (const char* menu : {"F5VSM", "CF5VSM", "F6MISC", "CF6MISC"}) {
    EXPECT_NE(file.HelpForWindow(menu), nullptr) << menu;
  }
}

// Terminals rarely send Scroll Lock, and F12 stands for it: every help that
// speaks of Scroll Lock says so, the list windows' help among them.
TEST(TqWin, HelpThatNamesScrollLockNamesF12) {
  const WindowFile& file = RealFile();
  const auto text = [](const HelpText& help) {
    std::string all;
    for (const std::string& line : help.lines) {
      all += line + " ";
    }
    return all;
  };
  int naming = 0;
  for (const HelpText& help : file.help) {
    const std::string all = text(help);
    if (all.find("Scroll Lock") != std::string::npos) {
      ++naming;
      EXPECT_NE(all.find("F12 switches"), std::string::npos) << help.title;
    }
  }
  EXPECT_EQ(naming, 5);  // the four menus and the lists
  const HelpText* lists = file.HelpAt("border", 1, 1);
  ASSERT_NE(lists, nullptr);
  EXPECT_NE(text(*lists).find("F12"), std::string::npos);
  // Where a list's cursor stands once its status line is written.
  EXPECT_EQ(file.HelpAt("border", 25, 80), lists);
  EXPECT_EQ(file.HelpAt("borderm", 25, 80), file.HelpAt("borderm", 1, 1));
}

}  // namespace
}  // namespace tq::popup
