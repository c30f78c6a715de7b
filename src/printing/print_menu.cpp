// The print menu and the printouts it makes. The menu belongs to the screen
// manager ("print", prepared with SETUP and shown with NOCLEAR, so it stays
// up while printing); its answer is read back like every menu's. A
// printout counts its lines on the page in the print settings: a page has
// 55 lines of text and 11 blank ones, a page top carries the title, the
// criteria block (first page only) and the heading as they are switched on.
// Every line is preceded by the printer check; a key during a printer
// problem, or a printer that fails, stops the printout where it is.
#include "printing/print_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/symbols.h"
#include "platform/machine.h"
#include "printing/printer_check.h"
#include "printing/printout.h"
#include "search/flight_lines.h"

namespace tq::printing {

namespace {

constexpr const char* kShowMenu = "~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/";
constexpr const char* kPrinterFailed = "~W=Error1,TXT1=   PRINTER FAILED - NOT PRINTED/";
constexpr int kMenuFrameChars = 9;
constexpr const char* kShowMenuNoWait = "~W=PRINT,NOWAIT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/";
constexpr int kTitleRow = 5, kTitleColumn = 8, kTitleLength = 68;
// The message line, and the row under the message window.
constexpr int kMessageRow = 25, kErrorLineRow = 24, kNoteWidth = 78;
constexpr int kKeyWaitMs = 1000;

// An option's word in the menu.
const char* OnOff(bool on) { return on ? "ON " : "OFF"; }

// One printout: the printer check before each step, the lines, and how it
// ended. Once stopped (a key, a failed write) nothing more is printed.
class Job {
 public:
  Job(state::State& state, const PrintList& list, const std::string& heading, int margin)
      : state_(state), list_(list), heading_(heading), margin_(margin) {}

  bool Check() {
    if (!stopped_ && PrinterCheck(state_.machine) == PrinterStatus::kAborted) {
      stopped_ = true;
    }
    return !stopped_;
  }
  void Line(const std::string& text) {
    if (stopped_) {
      return;
    }
    if (!state_.machine.printer.Write(text + "\n")) {
      failed_ = stopped_ = true;
      return;
    }
    ++linesPrinted_;
  }
  bool Stopped() const { return stopped_; }
  // Ends the printer job, once what a pipe or device has not taken yet has
  // gone (or a key gave up waiting); false when the printer failed at any
  // point.
  bool End() {
    const platform::Printer& printer = state_.machine.printer;
    while (!stopped_ && printer.Sending()) {
      Check();
    }
    // A command that has all its input but does not end is waited for as a
    // printer that is not ready: a key gives up on it.
    printer.FinishInput();
    while (!stopped_ && printer.Finishing()) {
      Check();
    }
    if (printer.Finishing()) {
      printer.AbandonJob();
      failed_ = true;
    }
    return printer.EndJob() && !failed_;
  }
  void PageStarted() { ++pagesStarted_; }
  void WholeList() { wholeList_ = true; }
  // What the printout came to: pages of a whole list, else lines.
  std::pair<int, bool> Printed() const {
    return wholeList_ ? std::pair{std::max(1, pagesStarted_), true} : std::pair{linesPrinted_, false};
  }

  int& LineOnPage() { return state_.print.lineCounter; }
  int& PageNumber() { return state_.print.page; }
  const state::PrintState& Settings() const { return state_.print; }
  const state::State& State() const { return state_; }
  const PrintList& List() const { return list_; }
  const std::string& Heading() const { return heading_; }
  int Margin() const { return margin_; }

 private:
  state::State& state_;
  const PrintList& list_;
  const std::string& heading_;
  int margin_;
  bool stopped_ = false;
  bool failed_ = false;
  bool wholeList_ = false;
  int linesPrinted_ = 0;
  int pagesStarted_ = 0;
};

void TitleAndPageLines(Job& job) {
  if (!job.Check()) {
    return;
  }
  for (const std::string& line :
       TitleLines(job.Settings().title, job.PageNumber(), job.State().machine.clock.TodayText())) {
    job.Line(line);
  }
  job.Line("");
  job.LineOnPage() += 3;
}

void SelectionBlock(Job& job) {
  const SelectionFacts facts{job.State().timeType, job.State().lastMileage};
  const std::vector<std::string> lines = SelectionBlockLines(job.State().form, facts);
  if (!job.Check()) {
    return;
  }
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    job.Line(lines[i]);
  }
  if (!job.Check()) {
    return;
  }
  job.Line(lines.back());
  job.LineOnPage() += 9;
}

// A page top; a stopped printout leaves the counts where they were.
void PageHeader(Job& job, bool& firstPage) {
  if (job.PageNumber() != 1) {
    for (int i = 0; i < kPageLines - kTextLines && job.Check(); ++i) {
      job.Line("");
    }
  }
  if (job.Stopped()) {
    return;
  }
  job.LineOnPage() = 1;
  if (job.Settings().titleOption) {
    TitleAndPageLines(job);
  }
  if (job.Settings().selectionOption && firstPage && !job.Stopped()) {
    SelectionBlock(job);
    firstPage = false;
  }
  if (job.Stopped()) {
    return;
  }
  if (job.Settings().headingOption && job.Check()) {
    if (job.List().mode == PrintMode::kItinerary) {
      job.Line(ItineraryLine());
      job.LineOnPage() += 1;
    }
    job.Line(job.Heading());
    job.LineOnPage() += 1;
  }
  if (!job.Stopped()) {
    job.PageNumber() += 1;
    job.PageStarted();
  }
}

// Line i (from 1) as printed: a flight line, or the text after the margin.
std::string PrintedLine(const Job& job, std::size_t i) {
  const search::ListItem& item = job.List().lines[i - 1];
  if (job.List().mode == PrintMode::kFlightRecords) {
    return FlightRecordLine(job.List().cityIndex, item.text);
  }
  return std::string(static_cast<std::size_t>(job.Margin()), ' ') + item.text;
}

// A page top is due at line 56; a single-line print may have counted past
// it, and then the page top is due as well.
bool PageDue(Job& job) { return job.LineOnPage() >= kNewPageDue; }

void PrintEntire(Job& job) {
  job.WholeList();
  bool firstPage = true;
  if (PageDue(job)) {
    PageHeader(job, firstPage);
  }
  for (std::size_t i = 1; i <= job.List().lines.size() && !job.Stopped(); ++i) {
    if (PageDue(job)) {
      PageHeader(job, firstPage);
    }
    if (job.Check()) {
      job.Line(PrintedLine(job, i));
      job.LineOnPage() += 1;
    }
  }
  while (!job.Stopped() && job.LineOnPage() <= kPageLines) {
    if (job.Check()) {
      job.Line("");
      job.LineOnPage() += 1;
    }
  }
  if (!job.Stopped()) {
    job.LineOnPage() = kNewPageDue;
    job.PageNumber() = 1;
  }
}

void PrintCheckedLine(Job& job, std::size_t i) {
  if (job.Check()) {
    job.Line(PrintedLine(job, i));
    job.LineOnPage() += 1;
  }
}

void PrintCurrentLine(Job& job) {
  if (job.Settings().titleOption) {
    TitleAndPageLines(job);
  }
  if (job.Settings().selectionOption && !job.Stopped()) {
    SelectionBlock(job);
  }
  if (job.Settings().headingOption && job.Check()) {
    job.Line(job.Heading());
    job.LineOnPage() += 1;
  }
  const auto& lines = job.List().lines;
  const auto current = static_cast<std::size_t>(job.List().current);
  if (job.List().mode == PrintMode::kItinerary || current < 1 || current > lines.size()) {
    return;
  }
  PrintCheckedLine(job, current);
  if (job.List().mode == PrintMode::kList && current < lines.size() &&
      lines[current].type == search::LineType::kSecondOfPair) {
    PrintCheckedLine(job, current + 1);
  }
}

void PrintBlank(Job& job) {
  if (job.Check()) {
    job.Line("");
    job.LineOnPage() += 1;
  }
}

// The menu's items as the settings stand, prepared without being shown.
void PrepareMenu(platform::Machine& machine, const state::PrintState& print, PrintMode mode) {
  channel::SendCommand(
      machine, std::string(mode == PrintMode::kItinerary ? "~W=print,TXT01=PRINT ITINERARY,DIS02,SETUP/"
                                                         : "~W=print,TXT01=PRINT WINDOW,ENA00,SETUP/"));
  channel::SendCommand(machine, std::string("~W=print,ITM05=TITLE ") + OnOff(print.titleOption) + ",SETUP/");
  channel::SendCommand(machine,
                       std::string("~W=print,ITM06=SELECTION ") + OnOff(print.selectionOption) + ",SETUP/");
  channel::SendCommand(machine,
                       std::string("~W=print,ITM07=HEADING ") + OnOff(print.headingOption) + ",SETUP/");
}

// The title switched on: the menu is shown again with its new item, not
// waited on (a choice made there would only be dropped), and the title is
// typed in its frame at once.
void TypeTitle(state::State& state, state::Rooms& rooms) {
  channel::SendCommand(state.machine,
                       std::string("~W=print,NOWAIT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR,ITM05=TITLE ON /"));
  channel::SendCommand(state.machine,
                       std::string("~W=printtit,NOWAIT,NOMOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"));
  channel::EditField(channel::FieldScreenOf(state, rooms),
                     {.row = kTitleRow, .column = kTitleColumn, .width = kTitleLength}, state.print.title);
  state.print.title.resize(kTitleLength, ' ');
  channel::CloseLastWindow(state.machine);
}

enum class After {
  kMenu,       // prepare the menu again and show it
  kPrinted,    // a printout ended well: the menu again, under a confirmation
  kShowAgain,  // a printout stopped: show the menu as it is
  kLeave,
};

// A row of the screen, to be put back after a note was shown on it.
class SavedRow {
 public:
  SavedRow(platform::TextScreen& screen, int row) : screen_(screen), row_(row) {
    for (int col = 1; col <= platform::kCols; ++col) {
      cells_.emplace_back(screen.CharAt(row, col), screen.AttrAt(row, col));
    }
  }
  ~SavedRow() {
    for (int col = 1; col <= platform::kCols; ++col) {
      const auto& [ch, attr] = cells_[static_cast<std::size_t>(col - 1)];
      screen_.PutCell(row_, col, ch, attr);
    }
  }
  SavedRow(const SavedRow&) = delete;
  SavedRow& operator=(const SavedRow&) = delete;

 private:
  platform::TextScreen& screen_;
  int row_;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> cells_;
};

// A note centred in columns 2 to 79 of a row, cut to fit.
void ShowNote(platform::Machine& machine, state::DisplayMode display, int row, const std::string& text) {
  const std::string note = text.substr(0, kNoteWidth);
  std::string line(static_cast<std::size_t>((kNoteWidth - static_cast<int>(note.size())) / 2), ' ');
  line += note;
  line.resize(kNoteWidth, ' ');
  auto& screen = machine.screen;
  state::UseColour(screen, display, state::ColourRole::kMessage);
  screen.Locate(row, 2);
  screen.Print(line);
}

// The failure message; the command's own first line of error output, if it
// wrote one, stands under it until the message is closed.
void ShowPrinterFailed(platform::Machine& machine, state::DisplayMode display) {
  const std::string why = machine.printer.ErrorLine();
  if (why.empty()) {
    channel::SendCommand(machine, std::string(kPrinterFailed));
    return;
  }
  const SavedRow row(machine.screen, kErrorLineRow);
  ShowNote(machine, display, kErrorLineRow, why);
  channel::SendCommand(machine, std::string(kPrinterFailed));
}

// Where a printout went: "PRINTED 1 PAGE TO PRINTER.TXT", "SENT 2 PAGES TO lp".
std::string Confirmation(const platform::Printer& printer, std::pair<int, bool> printed) {
  const auto [count, pages] = printed;
  const std::string unit = pages ? (count == 1 ? " PAGE" : " PAGES") : (count == 1 ? " LINE" : " LINES");
  return (printer.IsCommand() ? "SENT " : "PRINTED ") + std::to_string(count) + unit + " TO " +
         printer.Name();
}

// Shows the menu under the confirmation in the message line until a key is
// pressed; the key is left for the menu, and the line put back.
void ShowConfirmation(platform::Machine& machine, state::DisplayMode display, const std::string& text) {
  channel::SendCommand(machine, std::string(kShowMenuNoWait));
  const SavedRow row(machine.screen, kMessageRow);
  ShowNote(machine, display, kMessageRow, text);
  machine.screen.Locate(1, 2);
  while (!machine.keyboard.WaitForKey(kKeyWaitMs)) {
  }
}

// Runs a printout and ends its job; a printer that failed is reported. A
// printout that stopped or failed leaves the paper where nobody knows: the
// next one starts with its page top, as the first one in the menu does.
After Print(platform::Machine& machine, state::DisplayMode display, state::PrintState& print, Job& job,
            void (*printout)(Job&)) {
  printout(job);
  const bool ended = job.End();
  const bool stopped = job.Stopped();
  if (stopped || !ended) {
    print.lineCounter = kNewPageDue;
    print.page = 1;
  }
  if (!ended) {
    ShowPrinterFailed(machine, display);
    return After::kShowAgain;
  }
  return stopped ? After::kShowAgain : After::kPrinted;
}

After Act(state::State& state, state::Rooms& rooms, Job& job, const std::string& choice) {
  if (choice == "ENTIRE") {
    return Print(state.machine, state.display, state.print, job, PrintEntire);
  }
  if (choice == "LINE") {
    return Print(state.machine, state.display, state.print, job, PrintCurrentLine);
  }
  if (choice == "BLANK") {
    return Print(state.machine, state.display, state.print, job, PrintBlank);
  }
  if (choice == "ALIGN") {
    state.print.lineCounter = kNewPageDue;
    return After::kMenu;
  }
  if (choice == "TITLE") {
    state.print.titleOption = !state.print.titleOption;
    if (state.print.titleOption) {
      TypeTitle(state, rooms);
    }
    return After::kMenu;
  }
  if (choice == "SELECTION") {
    state.print.selectionOption = !state.print.selectionOption;
    return After::kMenu;
  }
  if (choice == "HEADING") {
    state.print.headingOption = !state.print.headingOption;
    return After::kMenu;
  }
  return After::kLeave;  // empty, "RETURN" or anything else
}

}  // namespace

std::string FlightRecordLine(int cityIndex, std::string_view record) {
  std::string entry(1, data::EncodeSymbol(cityIndex));
  entry += record;
  return search::FlightLine(1, entry);
}

void PrintMenu(state::State& state, state::Rooms& rooms, const PrintList& list) {
  // The title field opens the function-key lists, whose Alt-P would open
  // this menu inside itself; leaving that one would close every window
  // below it. There Alt-P does nothing.
  if (state.print.menuOpen) {
    return;
  }
  struct Open {
    bool& flag;
    explicit Open(bool& f) : flag(f) { flag = true; }
    ~Open() { flag = false; }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
  } open(state.print.menuOpen);
  auto& screen = state.machine.screen;
  state::UseColour(screen, state.display, state::ColourRole::kHidden);
  screen.Locate(1, 2);
  screen.ShowCursor(false);
  state.print.lineCounter = kNewPageDue;
  state.print.page = 1;
  const std::string heading = PrintedHeading(list.title, state.lists.boxTitle);
  const int margin = MarginBlanks(list.lines.empty() ? std::string_view() : list.lines.front().text);

  After after = After::kMenu;
  std::string confirmation;
  for (;;) {
    if (after != After::kShowAgain) {
      PrepareMenu(state.machine, state.print, list.mode);
    }
    if (after == After::kPrinted) {
      ShowConfirmation(state.machine, state.display, confirmation);
    }
    channel::SendCommand(state.machine, std::string(kShowMenu));
    const std::string choice =
        channel::ReadMenuChoice(state.machine, state.display,
                                state::Colour(state.display, state::ColourRole::kField), kMenuFrameChars);
    Job job(state, list, heading, margin);
    after = Act(state, rooms, job, choice);
    if (after == After::kLeave) {
      break;
    }
    if (after == After::kPrinted) {
      confirmation = Confirmation(state.machine.printer, job.Printed());
    }
  }
  channel::SendCommand(state.machine, std::string("~W=PRINT,SETUP,POS01/"));
  channel::SendCommand(state.machine, std::string("~C=ALL/"));
  state::UseColour(screen, state.display, state::ColourRole::kField);
}

}  // namespace tq::printing
