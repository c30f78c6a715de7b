// The print menu in the whole guide on the virtual screen, printing to a
// file: whole printouts compared line by line with the pages expected for
// the three modes, the menu's items by mode, the title typed in its frame,
// a printer that is not ready, and printers that fail.
#include "printing/print_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/symbols.h"
#include "lists/guide_lists.h"
#include "lists/results_window.h"
#include "printing/print_screen.h"
#include "printing/printout.h"
#include "search/flight_lines.h"
#include "support/guide_bench.h"
#include "support/window_rooms.h"

namespace tq::printing {
namespace {

// The rooms printing stands on and its own: the function-key windows and the
// print menu are the real ones; the record editor, above, is noted only.
class PrintingRooms : public testing::WindowRooms {
 public:
  explicit PrintingRooms(state::State& state) : WindowRooms(state), state_(state) {}
  void PrintMenu(int mode, const std::vector<search::ListItem>& lines, int current, std::string_view title,
                 int cityIndex) override {
    printing::PrintMenu(state_, *this,
                        PrintList{static_cast<PrintMode>(mode), lines, current, title, cityIndex});
  }

 private:
  state::State& state_;
};
using Scenario = testing::GuideBench<PrintingRooms>;
using testing::ScenarioOptions;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string Padded(const std::string& text, std::size_t width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Compares whole printouts, naming the first line that differs.
void ExpectPrintout(const std::vector<std::string>& printed, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < std::min(printed.size(), expected.size()); ++i) {
    ASSERT_EQ(printed[i], expected[i]) << "line " << i + 1;
  }
  ASSERT_EQ(printed.size(), expected.size());
}

// The guide's state with a non-stop query in the form, ready to print.
class PrintMenuTest : public ::testing::Test {
 protected:
  explicit PrintMenuTest(const ScenarioOptions& options = {}) : s_(options) {
    auto& form = s_.State().form;
    form.toCity = Padded("DENVER", 16);
    form.fromCity = Padded("BOSTON", 16);
    form.travelDate = "12-25-26";
    form.travelDay = Padded("FRIDAY", 9);
    form.travelTime = "9A ";
    s_.State().lastMileage = 1754;
    s_.State().print.title = Padded("MY TRIP", 68);
  }

  // Runs the print menu on the list with the keys; true when it returned.
  bool Run(const search::ItemTable& lines, const std::string& keys, PrintMode mode = PrintMode::kList,
           int current = 1, const std::string& title = "CITY LIST", int cityIndex = 0) {
    s_.Type(keys);
    return s_.Drive([&](state::State& state, state::Rooms& rooms) {
      PrintMenu(state, rooms, PrintList{mode, lines, current, title, cityIndex});
    });
  }
  std::vector<std::string> Printed() { return LinesOf(s_.Dir().Read("PRINTER.TXT")); }

  static search::ItemTable Items(const std::vector<std::string>& texts) {
    search::ItemTable items;
    for (const std::string& text : texts) {
      items.push_back({text, search::LineType::kFixed});
    }
    return items;
  }

  // The page top of page `page` with all three options on.
  static std::vector<std::string> PageTop(int page, bool selection, const std::string& heading) {
    std::vector<std::string> lines = {
        Blanks(5) + Padded("MY TRIP", 68),
        Blanks(5) + "PAGE  " + std::to_string(page) + " " + Blanks(50) + "12-22-2026", ""};
    if (selection) {
      const std::vector<std::string> block = {
          "",
          Blanks(35) + "SELECTION",
          Blanks(30) + "To: DENVER          ",
          Blanks(28) + "From: BOSTON          ",
          Blanks(28) + "Date: 12-25-26",
          Blanks(29) + "Day: FRIDAY   ",
          Blanks(28) + "Time: 9A  D  1754 MILES",
          Blanks(27) + "Stops: NON-STOP",
          "",
      };
      lines.insert(lines.end(), block.begin(), block.end());
    }
    lines.push_back(heading);
    return lines;
  }

  static void Fill(std::vector<std::string>& lines, std::size_t to) {
    while (lines.size() < to) {
      lines.emplace_back();
    }
  }

  Scenario s_;
};

const std::string kCityHeading = Blanks(33) + "CITY LIST";

TEST_F(PrintMenuTest, AThreeLineListWithEveryOptionOnIsOnePage) {
  ASSERT_TRUE(Run(Items({"ONE", "TWO", "THREE"}), "ENTER \"R\" ENTER")) << s_.Dump();
  std::vector<std::string> expected = PageTop(1, true, kCityHeading);
  for (const char* text : {"ONE", "TWO", "THREE"}) {
    expected.push_back(Blanks(36) + text);
  }
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);
  // The menu was prepared for a list, shown, and put away.
  EXPECT_TRUE(s_.Sent("~W=print,TXT01=PRINT WINDOW,ENA00,SETUP/"));
  EXPECT_TRUE(s_.Sent("~W=print,ITM05=TITLE ON ,SETUP/"));
  EXPECT_TRUE(s_.Sent("~W=print,ITM06=SELECTION ON ,SETUP/"));
  EXPECT_TRUE(s_.Sent("~W=print,ITM07=HEADING ON ,SETUP/"));
  EXPECT_EQ(s_.CountSent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"), 2);
  EXPECT_TRUE(s_.Sent("~W=PRINT,SETUP,POS01/"));
  EXPECT_EQ(s_.Commands().back(), "~C=ALL/");
  EXPECT_FALSE(s_.Manager().IsOpen("print"));
}

// Over one page: the page top comes again at line 56 after the 11 blank
// lines, the criteria block only on page 1, pages 1, 2 and 3; a second
// printout in the same menu starts at page 1 with no blank lines first.
TEST_F(PrintMenuTest, AListOverOnePageRepeatsThePageTop) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 100; ++i) {
    texts.push_back("LINE " + std::to_string(1000 + i));
  }
  ASSERT_TRUE(Run(Items(texts), "ENTER ENTER \"R\" ENTER")) << s_.Dump();
  std::vector<std::string> page;
  std::size_t next = 0;
  auto printLines = [&](std::size_t until) {
    while (page.size() < until && next < texts.size()) {
      page.push_back(Blanks(33) + texts[next++]);
    }
  };
  std::vector<std::string> top = PageTop(1, true, kCityHeading);
  page = top;
  printLines(55);  // 42 lines under a 13-line top
  EXPECT_EQ(next, 42u);
  for (std::size_t p = 2; p <= 3; ++p) {
    Fill(page, 66 * (p - 1));
    top = PageTop(static_cast<int>(p), false, kCityHeading);
    page.insert(page.end(), top.begin(), top.end());
    printLines(66 * (p - 1) + 55);
  }
  EXPECT_EQ(next, 100u);
  Fill(page, 198);
  std::vector<std::string> expected = page;
  expected.insert(expected.end(), page.begin(), page.end());  // the second printout
  ExpectPrintout(Printed(), expected);
}

// ALIGN makes the next printout begin with a page top; a blank line printed
// before counts past line 56, and ENTIRE starts a new page then as well (56
// or more, not only 56 exactly).
TEST_F(PrintMenuTest, EntireStartsANewPageAtALineCountOf56OrMore) {
  const auto items = Items({"ONE"});
  ASSERT_TRUE(Run(items, "\"B\" ENTER \"A\" ENTER ENTER \"B\" ENTER ENTER \"R\" ENTER")) << s_.Dump();
  std::vector<std::string> page = PageTop(1, true, kCityHeading);
  page.push_back(Blanks(36) + "ONE");
  Fill(page, 66);
  std::vector<std::string> expected = {""};
  expected.insert(expected.end(), page.begin(), page.end());
  expected.emplace_back();
  expected.insert(expected.end(), page.begin(), page.end());
  ExpectPrintout(Printed(), expected);
}

// The options off: no title lines, no criteria, no heading; switched on and
// off from the menu, whose items show their state.
TEST_F(PrintMenuTest, OptionsSwitchedOffLeaveTheirPartsOut) {
  ASSERT_TRUE(Run(Items({"ONE", "TWO"}), "\"S\" ENTER \"H\" ENTER \"T\" ENTER ENTER \"R\" ENTER"))
      << s_.Dump();
  std::vector<std::string> expected = {Blanks(36) + "ONE", Blanks(36) + "TWO"};
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);
  EXPECT_TRUE(s_.Sent("~W=print,ITM05=TITLE OFF,SETUP/"));
  EXPECT_TRUE(s_.Sent("~W=print,ITM06=SELECTION OFF,SETUP/"));
  EXPECT_TRUE(s_.Sent("~W=print,ITM07=HEADING OFF,SETUP/"));
  EXPECT_FALSE(s_.State().print.titleOption);
  EXPECT_FALSE(s_.State().print.selectionOption);
  EXPECT_FALSE(s_.State().print.headingOption);
}

// LINE prints the page top parts without a page break and the line under
// the bar; the second line of a two-line entry goes with it.
TEST_F(PrintMenuTest, TheCurrentLineOfATwoLineEntryPrintsBothLines) {
  search::ItemTable items = {{"FIRST", search::LineType::kFixed},
                             {"CONNECTION LEG 1", search::LineType::kFirstOfPair},
                             {"CONNECTION LEG 2", search::LineType::kSecondOfPair},
                             {"LAST", search::LineType::kFixed}};
  ASSERT_TRUE(Run(items, "\"L\" ENTER \"R\" ENTER", PrintMode::kList, 2)) << s_.Dump();
  std::vector<std::string> expected = PageTop(1, true, kCityHeading);
  expected.push_back(Blanks(35) + "CONNECTION LEG 1");  // the margin of "FIRST"
  expected.push_back(Blanks(35) + "CONNECTION LEG 2");
  ExpectPrintout(Printed(), expected);
}

// Alt-P on the query form: the selected flights are printed as the
// itinerary, with "ITINERARY" over the heading made from the flight
// window's box-drawn one; the single-line item is disabled.
TEST_F(PrintMenuTest, TheItineraryFromTheQueryForm) {
  auto& screen = s_.Machine().screen;
  const std::string flight = Padded("DENVER          BOSTON           7:00A  12:32P UAL  223 D10 B", 73);
  screen.Locate(14, 4);
  screen.Print(flight);
  s_.Type("\"L\" ENTER \"R\" ENTER");  // "L" finds no enabled item: the bar stays on ENTIRE
  ASSERT_TRUE(s_.Drive([](state::State& state, state::Rooms& rooms) { PrintScreenWindow(state, rooms); }))
      << s_.Dump();
  EXPECT_TRUE(s_.Sent("~W=print,TXT01=PRINT ITINERARY,DIS02,SETUP/"));
  EXPECT_EQ(s_.State().lists.boxTitle, 0);
  const std::string heading = " To---------------From-------------Leave--Arrive--A/L---Flt--Equip---M-SC/NC";
  std::vector<std::string> expected = PageTop(1, true, Blanks(35) + "ITINERARY");
  expected.push_back(heading);
  expected.push_back(" " + flight);
  for (int i = 0; i < 9; ++i) {
    expected.push_back(Blanks(74));
  }
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);
}

// A paged flight list prints its records as flight lines of the city.
TEST_F(PrintMenuTest, FlightRecordsPrintAsFlightLines) {
  const std::string record = "+-,./012345";  // 11 symbols
  search::ItemTable items = {{record, search::LineType::kFixed}};
  s_.State().print.titleOption = false;
  s_.State().print.selectionOption = false;
  ASSERT_TRUE(Run(items, "ENTER \"R\" ENTER", PrintMode::kFlightRecords, 1, "FLIGHTS", 43)) << s_.Dump();
  const std::vector<std::string> printed = Printed();
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[1], FlightRecordLine(43, record));
  EXPECT_EQ(FlightRecordLine(43, record),
            search::FlightLine(1, std::string(1, data::EncodeSymbol(43)) + record));
}

// TITLE switched on shows the menu again with its new item without waiting
// on it (a choice there would be lost): the title frame follows at once,
// the title typed is kept, and the next key chooses from the menu.
TEST_F(PrintMenuTest, TheTitleIsTypedInItsFrame) {
  s_.State().print.title = Blanks(68);
  // TITLE off, TITLE on, the title, ENTIRE, RETURN.
  const std::string keys = "\"T\" ENTER \"T\" ENTER \"ROUND TRIP\" ENTER ENTER \"R\" ENTER";
  ASSERT_TRUE(Run(Items({"ONE"}), keys)) << s_.Dump();
  EXPECT_TRUE(s_.Sent("~W=print,NOWAIT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR,ITM05=TITLE ON /"));
  EXPECT_TRUE(s_.Sent("~W=printtit,NOWAIT,NOMOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"));
  EXPECT_EQ(s_.State().print.title, Padded("ROUND TRIP", 68));
  EXPECT_TRUE(s_.State().print.titleOption);
  const std::vector<std::string> printed = Printed();
  std::vector<std::string> expected = {Blanks(5) + Padded("ROUND TRIP", 68),
                                       Blanks(5) + "PAGE  1 " + Blanks(50) + "12-22-2026", ""};
  const std::vector<std::string> top = PageTop(1, true, kCityHeading);
  expected.insert(expected.end(), top.begin() + 3, top.end());
  expected.push_back(Blanks(36) + "ONE");
  Fill(expected, 66);
  ExpectPrintout(printed, expected);
}

// The title field opens the city list on F2; Alt-P there would open the
// print menu inside itself, and its leaving would close the menu below and
// leave the list over a screen that is gone. Alt-P does nothing there.
TEST_F(PrintMenuTest, AltPInAListOpenedFromTheTitleOpensNoSecondMenu) {
  const platform::TextScreen before = s_.Machine().screen;
  // TITLE off, TITLE on, then in the title field F2, Alt-P and Esc in the
  // city list, Enter, and RETURN.
  const std::string keys = "\"T\" ENTER \"T\" ENTER F2 ALTP ESC ENTER \"R\" ENTER";
  ASSERT_TRUE(Run(Items({"ONE"}), keys)) << s_.Dump();
  EXPECT_EQ(s_.CountSent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"), 3) << "one menu, shown three times";
  EXPECT_TRUE(s_.Manager().OpenWindows().empty());
  // Below row 1, where the menu's answer is read and the frame put back.
  const auto& after = s_.Machine().screen.video;
  EXPECT_TRUE(std::equal(after.begin() + platform::CellOffset(2, 1), after.end(),
                         before.video.begin() + platform::CellOffset(2, 1)))
      << s_.Dump();
  EXPECT_FALSE(std::filesystem::exists(s_.Dir().Path() / "PRINTER.TXT"));
}

// A printer that is not ready: "PRINTER PROBLEM" every 0.1 second until a
// key aborts (nothing printed, the menu again). The next printout, with the
// printer ready, starts with its page top as a first one does, though the
// aborted one stopped inside its own page top.
TEST_F(PrintMenuTest, APrinterNotReadyAndAKeyThatAborts) {
  const std::filesystem::path printer = s_.Dir().Path() / "PRINTER.TXT";
  std::filesystem::create_directory(printer);  // a folder cannot be written to
  s_.Type("ENTER");
  s_.Keys().AddIdle(2);
  s_.Type("\"x\"");
  s_.Keys().AddAction([&] { std::filesystem::remove(printer); });
  const auto before = s_.Machine().clock.Millis();
  ASSERT_TRUE(Run(Items({"ONE"}), "ENTER \"R\" ENTER")) << s_.Dump();
  EXPECT_EQ(s_.CountSent("~W=Error1,NOWAIT,TXT1=          PRINTER PROBLEM/"), 3);
  EXPECT_EQ(s_.Machine().clock.Millis() - before, 200);
  EXPECT_EQ(s_.CountSent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"), 3);
  std::vector<std::string> expected = PageTop(1, true, kCityHeading);
  expected.push_back(Blanks(36) + "ONE");
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);
}

// A printer that comes ready while the message shows: printing goes on.
TEST_F(PrintMenuTest, APrinterThatComesReadyPrintsOn) {
  const std::filesystem::path printer = s_.Dir().Path() / "PRINTER.TXT";
  std::filesystem::create_directory(printer);
  s_.Type("ENTER");
  s_.Keys().AddIdle(1);
  s_.Keys().AddAction([&] { std::filesystem::remove(printer); });
  s_.Keys().AddIdle(1);
  ASSERT_TRUE(Run(Items({"ONE"}), "\"R\" ENTER")) << s_.Dump();
  EXPECT_EQ(s_.CountSent("~W=Error1,NOWAIT,TXT1=          PRINTER PROBLEM/"), 2);
  EXPECT_EQ(Printed().size(), 66u);
}

class PipePrinterTest : public PrintMenuTest {
 protected:
  explicit PipePrinterTest(const std::string& printer) : PrintMenuTest(ScenarioOptions{.printer = printer}) {}
};

// A printer command that takes the whole printout and then fails is
// reported, not taken as printed.
std::string FailingCommand() {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("tq-failing-printer-" + std::to_string(::getpid()));
  std::ofstream(script) << "#!/bin/sh\ncat >/dev/null\necho 'lp: Error - No default destination.' >&2\n"
                           "echo 'lp: and more' >&2\nexit 3\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script.string();
}

class FailingPrinterTest : public PipePrinterTest {
 protected:
  FailingPrinterTest() : PipePrinterTest("|" + FailingCommand()) {}
  ~FailingPrinterTest() override { std::filesystem::remove(FailingCommand()); }
};

// The command's own first line of error output stands under the failure
// message while it is shown, and goes with it; no confirmation follows.
TEST_F(FailingPrinterTest, AFailedCommandIsReportedInAnErrorWindow) {
  const std::string row24 = s_.Row(24);
  std::string shown;
  s_.Type("ENTER");
  s_.Keys().AddAction([&] { shown = s_.Row(24); });
  ASSERT_TRUE(Run(Items({"ONE"}), "SPACE \"R\" ENTER")) << s_.Dump();
  EXPECT_EQ(s_.CountSent("~W=Error1,TXT1=   PRINTER FAILED - NOT PRINTED/"), 1);
  EXPECT_EQ(s_.CountSent("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"), 2);
  EXPECT_EQ(shown, " " + Padded(Blanks(21) + "lp: Error - No default destination.", 78) + row24.substr(79));
  EXPECT_EQ(s_.Row(24), row24);
  EXPECT_FALSE(s_.Sent("~W=PRINT,NOWAIT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"));
}

// "|cat > FILE": the printout reaches the file through the command.
class CatPrinterTest : public PipePrinterTest {
 protected:
  CatPrinterTest()
      : PipePrinterTest("|cat > " + (std::filesystem::temp_directory_path() / Name()).string()) {}
  static std::string Name() { return "tq-cat-printer-" + std::to_string(::getpid()); }
  ~CatPrinterTest() override { std::filesystem::remove(std::filesystem::temp_directory_path() / Name()); }
};

TEST_F(CatPrinterTest, APipeWithARedirectPrintsIntoTheFile) {
  std::string shown;
  s_.Type("ENTER");
  s_.Keys().AddAction([&] { shown = s_.Row(25, 2, 78); });
  ASSERT_TRUE(Run(Items({"ONE"}), "\"R\" ENTER")) << s_.Dump();
  EXPECT_EQ(shown, Padded(Blanks(30) + "SENT 1 PAGE TO cat", 78));
  std::ifstream in(std::filesystem::temp_directory_path() / Name(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::vector<std::string> printed = LinesOf(text);
  ASSERT_EQ(printed.size(), 66u);
  EXPECT_EQ(printed[13], Blanks(36) + "ONE");
  EXPECT_FALSE(s_.Sent("~W=Error1,TXT1=   PRINTER FAILED - NOT PRINTED/"));
}

// After a printout the message line says where it went until the next key,
// which the menu then takes as it would have: the line is put back.
TEST_F(PrintMenuTest, APrintoutIsConfirmedInTheMessageLine) {
  s_.Machine().screen.Locate(25, 2);
  s_.Machine().screen.Print("STATUS OF THE LIST");
  const std::string row25 = s_.Row(25);
  std::vector<std::string> shown;
  s_.Type("ENTER");
  s_.Keys().AddAction([&] { shown.push_back(s_.Row(25)); });
  s_.Type("\"L\" ENTER");  // LINE, picked with the key that cleared the note
  s_.Keys().AddAction([&] { shown.push_back(s_.Row(25)); });
  ASSERT_TRUE(Run(Items({"ONE", "TWO"}), "\"R\" ENTER")) << s_.Dump();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], " " + Padded(Blanks(24) + "PRINTED 1 PAGE TO PRINTER.TXT", 78) + " ");
  EXPECT_EQ(shown[1], " " + Padded(Blanks(23) + "PRINTED 14 LINES TO PRINTER.TXT", 78) + " ");
  EXPECT_EQ(s_.Row(25), row25);
  EXPECT_EQ(Printed().size(), 66u + 14u);
}

// Alt-P in the results window opens the print menu for its lines (mode 1),
// headed by its box-drawn column heading; Esc then closes the window.
TEST_F(PrintMenuTest, AltPInTheResultsWindowPrintsItsLines) {
  search::SearchResults results;
  results.nonStopNone = true;
  search::ListOptions options;
  options.nonStopOnly = false;
  const search::ResultsList list = search::BuildResultsList(results, options);
  s_.State().print.selectionOption = false;
  s_.Type("ALTP ENTER \"R\" ENTER ESC");
  std::string marker = "  ";
  ASSERT_TRUE(s_.Drive([&](state::State& state, state::Rooms& rooms) {
    lists::ShowResultsWindow({state.machine, state.display, state.lists, rooms}, list,
                             lists::FurtherLines::kAlternative, marker);
  })) << s_.Dump();
  std::vector<std::string> expected = {Blanks(5) + Padded("MY TRIP", 68),
                                       Blanks(5) + "PAGE  1 " + Blanks(50) + "12-22-2026", "",
                                       PrintedHeading(list.title, true)};
  const int margin = MarginBlanks(list.items.front().text);
  for (const search::ListItem& item : list.items) {
    expected.push_back(Blanks(margin) + item.text);
  }
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);
  EXPECT_EQ(expected[3].substr(0, 4), " To-");  // the heading's box characters made plain
}

// Every list of the guide prints on Alt-P: a list window in mode 1, a
// paged flight list in mode 2 with the city it was opened for.
TEST_F(PrintMenuTest, AltPInTheGuidesListWindows) {
  s_.State().print.titleOption = false;
  s_.State().print.selectionOption = false;
  s_.State().print.headingOption = false;
  const search::ItemTable cities = Items({"ABILENE", "AKRON"});
  lists::Rect rect{5, 30, 8, 50};
  s_.Type("DOWN ALTP ENTER \"R\" ENTER ESC");
  ASSERT_TRUE(s_.Drive([&](state::State& state, state::Rooms& rooms) {
    lists::ShowList({state.machine, state.display, state.lists, rooms}, cities, "CITIES", rect);
  })) << s_.Dump();
  std::vector<std::string> expected = {Blanks(34) + "ABILENE", Blanks(34) + "AKRON"};
  Fill(expected, 66);
  ExpectPrintout(Printed(), expected);

  std::filesystem::remove(s_.Dir().Path() / "PRINTER.TXT");
  const std::string record = "+-,./012345";
  const search::ItemTable records = {{record, search::LineType::kFixed}};
  lists::Rect paged{5, 2, 8, 79};
  lists::ShowOptions options;
  options.printCity = 43;
  s_.Type("ALTP ENTER \"R\" ENTER ESC");
  ASSERT_TRUE(s_.Drive([&](state::State& state, state::Rooms& rooms) {
    lists::ShowPagedList(
        {state.machine, state.display, state.lists, rooms}, records, "FLIGHTS", paged,
        [](const search::ListItem& item) { return FlightRecordLine(43, item.text); }, lists::Paging{},
        options);
  })) << s_.Dump();
  const std::vector<std::string> printed = Printed();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0], FlightRecordLine(43, record));
}

}  // namespace
}  // namespace tq::printing
