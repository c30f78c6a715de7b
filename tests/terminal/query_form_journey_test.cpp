// A traveller fills in the query form in a real terminal: the guide from
// the build's bin folder in tmux, on a small sample database, with today
// fixed at 22 December 2026.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/guide_journey.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

// A row of the capture as characters (UTF-8 sequences kept whole), so that
// screen columns can be addressed.
std::vector<std::string> Characters(const std::string& row) {
  std::vector<std::string> cells;
  for (const char ch : row) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !cells.empty()) {
      cells.back() += ch;
    } else {
      cells.emplace_back(1, ch);
    }
  }
  return cells;
}

// length screen cells of row (1-based) from column (1-based).
std::string Cells(const std::vector<std::string>& screen, int row, int column, int length) {
  const auto cells = Characters(screen[static_cast<std::size_t>(row - 1)]);
  std::string text;
  for (int c = column; c < column + length && c <= static_cast<int>(cells.size()); ++c) {
    text += cells[static_cast<std::size_t>(c - 1)];
  }
  return text;
}

// Rows 2 to 11: the form and its labels.
std::vector<std::string> FormRows(TmuxSession& tq) {
  const auto screen = tq.Capture();
  return {screen.begin() + 1, screen.begin() + 11};
}

class QueryFormJourney : public GuideJourney {};

TEST_F(QueryFormJourney, FillInTheFormRefuseMinusAllWithOneStopAndComeBackThroughTheMainMenu) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(MakeSample());
  ASSERT_TRUE(StartAtTheMenu()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;

  // "Flights": the database loads and the form waits in its TO field.
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("F1-HLP F2-CIT F3-AIR")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForTextGone("MAIN MENU")) << tq.Screen();

  // A TO prefix: Enter fills the name.
  tq.SendText("DEN");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("TO: DENVER          ")) << tq.Screen();
  // FROM, a metropolitan -ALL city.
  tq.SendText("CHICAGO-A");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("FROM: CHICAGO-ALL")) << tq.Screen();
  // A loose date fills the weekday and goes on to the time.
  tq.SendText("25");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("DAY: FRIDAY")) << tq.Screen();
  tq.SendText("9");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("TIME: 9A  D")) << tq.Screen();

  // ONE-STOP, then Tab into the options: plane change, alternatives, late
  // connections, preferred airline 1.
  tq.SendKeys({"Right", "Tab", "Tab", "Tab", "Tab"});
  tq.SendText("UA");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("PREFER A/L: UAL")) << tq.Screen();

  auto screen = tq.Capture();
  EXPECT_EQ(Cells(screen, 3, 35, 20), "TO: DENVER          ");
  EXPECT_EQ(Cells(screen, 4, 33, 22), "FROM: CHICAGO-ALL     ");
  EXPECT_EQ(Cells(screen, 5, 33, 23), "DATE: 12-25-26 MM-DD-YY");
  EXPECT_EQ(Cells(screen, 6, 34, 15), "DAY: FRIDAY    ");
  EXPECT_EQ(Cells(screen, 8, 7, 15), "PREFER A/L: UAL");
  EXPECT_EQ(Cells(screen, 8, 32, 24), "STOPS: NON-STOP ONE-STOP");
  EXPECT_EQ(Cells(screen, 3, 5, 18), "PLANE CHANGE: NO O");
  EXPECT_EQ(Cells(screen, 5, 6, 18), "CONNECT MIN: 30 45");
  const std::vector<std::string> form = FormRows(tq);

  // F10: -ALL with connections wanted is refused, back at the stops choice.
  tq.SendKeys({"F10"});
  ASSERT_TRUE(tq.WaitForText("-ALL ONLY WITH NON-STOPS")) << tq.Screen();
  EXPECT_EQ(tq.Display("#{cursor_y}"), "7");  // row 8, where the stops choice is

  // Escape: the main menu; "Flights" again: the form as it was left.
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForText("MAIN MENU")) << tq.Screen();
  EXPECT_EQ(tq.Screen().find("-ALL ONLY WITH NON-STOPS"), std::string::npos);
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("MAIN MENU")) << tq.Screen();
  EXPECT_EQ(FormRows(tq), form) << tq.Screen();
  EXPECT_EQ(tq.Display("#{cursor_x},#{cursor_y}"), "38,2");  // the TO field
}

class FormJourney : public QueryFormJourney {
 protected:
  // Alt-P on the form, TITLE switched on (off first: the menu comes again,
  // then the title's frame), the title typed, ENTIRE: the printer file once
  // it holds a page.
  std::string PrintTheItineraryTitled(const std::string& title) {
    TmuxSession& tq = *tq_;
    tq.SendKeys({"M-p"});
    EXPECT_TRUE(tq.WaitForText("PRINT ITINERARY")) << tq.Screen();
    tq.SendKeys({"T", "Enter"});
    EXPECT_TRUE(tq.WaitForText("TITLE OFF")) << tq.Screen();
    tq.SendKeys({"T", "Enter"});
    EXPECT_TRUE(tq.WaitForText("TITLE ON")) << tq.Screen();
    EXPECT_TRUE(tq.WaitForText("PRINT TITLE")) << tq.Screen();  // at once, no pick wanted
    tq.SendText(title);
    tq.SendKeys({"Enter"});
    EXPECT_TRUE(tq.WaitForTextGone("PRINT TITLE")) << tq.Screen();
    tq.SendKeys({"Enter"});  // ENTIRE
    std::string text;
    for (int i = 0; i < 100 && std::count(text.begin(), text.end(), '\n') < 66; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      text = TempDir::ReadFile(Data() / "PRINTER.TXT");
    }
    EXPECT_TRUE(tq.WaitForText("PRINTED 1 PAGE TO PRINTER.TXT")) << tq.Screen();
    return text;
  }
};

// Ctrl-C and Ctrl-\ are keys at the form and change nothing; a signal from
// another process still ends the guide, with the session record removed.
TEST_F(FormJourney, CtrlCAndCtrlBackslashAreIgnoredAndASignalStillEndsTheRun) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  tq.SendText("DEN");
  tq.SendKeys({"C-c", "C-\\", "C-c"});
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("TO: DENVER          ")) << tq.Screen();
  EXPECT_EQ(tq.Display("#{pane_dead}"), "0");
  EXPECT_EQ(tq.Display("#{cursor_x},#{cursor_y}"), "38,3");  // the FROM field
  EXPECT_TRUE(fs::exists(Session()));

  ::kill(tq.Pid(), SIGTERM);
  EXPECT_EQ(tq.WaitForExit(), 128 + SIGTERM);
  EXPECT_FALSE(fs::exists(Session()));
}

// A whole query pasted at once fills every field it names, in order.
TEST_F(FormJourney, APastedQueryFillsTheForm) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  tq.PasteText("DENVER\tBOSTON\t12/25\r");
  ASSERT_TRUE(tq.WaitForText("DAY: FRIDAY")) << tq.Screen();
  const auto screen = tq.Capture();
  EXPECT_EQ(Cells(screen, 3, 35, 20), "TO: DENVER          ");
  EXPECT_EQ(Cells(screen, 4, 33, 22), "FROM: BOSTON          ");
  EXPECT_EQ(Cells(screen, 5, 33, 14), "DATE: 12-25-26");
  EXPECT_EQ(tq.Display("#{cursor_x},#{cursor_y}"), "38,6");  // the time field
}

// The text fields show the PC's underline cursor through the terminal's
// cursor style; the guide's end gives the terminal its own shape back.
TEST_F(FormJourney, TheFieldCursorIsAnUnderlineAndTheShapeIsGivenBack) {
  TQ_SKIP_WITHOUT_TMUX();
  const fs::path output = dir_ / "output";
  ASSERT_TRUE(StartAtTheForm({}, output)) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  EXPECT_EQ(tq.Display("#{cursor_flag}"), "1");
  std::string sent;
  for (int i = 0; i < 40 && sent.find("\x1b[3 q") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(output, std::ios::binary);
    sent.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(sent.find("\x1b[3 q"), std::string::npos);  // blinking underline, tmux's Ss

  // Escape to the main menu, then "Exit": the style is reset and pastes
  // are no longer bracketed.
  tq.SendKeys({"Escape"});
  ASSERT_TRUE(tq.WaitForText("MAIN MENU")) << tq.Screen();
  tq.SendKeys({"E", "Enter"});
  ASSERT_TRUE(tq.WaitForExit().has_value()) << tq.Screen();
  std::ifstream in(output, std::ios::binary);
  sent.assign(std::istreambuf_iterator<char>(in), {});
  const std::size_t underline = sent.rfind("\x1b[3 q");
  EXPECT_NE(sent.find("\x1b[2 q", underline), std::string::npos);  // tmux's Se
  EXPECT_NE(sent.find("\x1b[?2004l", underline), std::string::npos);
}

// Alt-P on the form prints the itinerary: the print menu, a title typed in
// its frame, ENTIRE, and the page in the printer file.
TEST_F(FormJourney, AltPPrintsTheItineraryWithATitle) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  const std::string text = PrintTheItineraryTitled("DENVER TRIP");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 66);
  EXPECT_EQ(text.rfind("     DENVER TRIP   ", 0), 0u) << text;
  EXPECT_NE(text.find("\n                                   ITINERARY\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n To---------------From"), std::string::npos) << text;
  // RETURN: back in the field the form was in.
  tq.SendKeys({"R", "Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("PRINT ITINERARY")) << tq.Screen();
  EXPECT_EQ(tq.Display("#{cursor_x},#{cursor_y}"), "38,2");
}

// A search, a flight chosen from its results into the selected flights,
// then Alt-P on the form: the itinerary printed with its title holds it.
TEST_F(FormJourney, ASearchAChosenFlightAndTheItineraryPrinted) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm()) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  // Each field waits for the one before it: keys typed ahead of a field
  // are dropped, as the guide does on purpose.
  tq.SendText("DENVER");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForCursor(4, 39)) << tq.Screen();  // the FROM field
  tq.SendText("CHICAGO-O");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForCursor(5, 39)) << tq.Screen();  // the date field
  tq.SendText("25");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("DAY: FRIDAY")) << tq.Screen();
  tq.SendText("9");
  tq.SendKeys({"Enter"});
  ASSERT_TRUE(tq.WaitForText("TIME: 9A  D")) << tq.Screen();
  tq.SendKeys({"F10"});
  ASSERT_TRUE(tq.WaitForText("NON-STOPS")) << tq.Screen();
  ASSERT_TRUE(tq.WaitForText("9:15A")) << tq.Screen();
  tq.SendKeys({"Enter"});  // the flight under the bar
  ASSERT_TRUE(tq.WaitForTextGone("NON-STOPS")) << tq.Screen();
  const auto rows = tq.Capture();
  const std::string chosen = Cells(rows, 14, 4, 73);
  ASSERT_NE(chosen.find("CHICAGO-OHARE"), std::string::npos) << tq.Screen();

  const std::string text = PrintTheItineraryTitled("TO DENVER");
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 66) << text;
  EXPECT_EQ(text.rfind("     TO DENVER   ", 0), 0u) << text;
  EXPECT_NE(text.find("Stops: NON-STOP"), std::string::npos) << text;
  EXPECT_NE(text.find("MILES"), std::string::npos) << text;
  EXPECT_EQ(text.find(" 0 MILES"), std::string::npos) << text;  // the search's mileage
  EXPECT_NE(text.find("\n " + chosen + "\n"), std::string::npos) << text;
  tq.SendKeys({"R", "Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("PRINT ITINERARY")) << tq.Screen();
}

}  // namespace
}  // namespace tq::testing
