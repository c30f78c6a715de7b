// The print menu and the printouts it makes. The menu belongs to the screen
// manager ("print", prepared with SETUP and shown with NOCLEAR, so it stays
// up while printing); its answer is read back like every menu's. A
// printout counts its lines on the page in the print settings: a page has
// 55 lines of text and 11 blank ones, a page top carries the title, the
// criteria block (first page only) and the heading as they are switched on.
// Every line is preceded by the printer check; a key during a printer
// problem, or a printer that fails, stops the printout where it is.
#include "printing/print_menu.h"

#include <string>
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
constexpr int kTitleRow = 5, kTitleColumn = 8, kTitleLength = 68;

// An option's word in the menu.
const char* OnOff(bool on) { return on ? "ON " : "OFF"; }

// One printout: the printer check before each step, the lines, and how it
// ended. Once stopped (a key, a failed write) nothing more is printed.
class Job {
 public:
  Job(state::State& state, const PrintList& list, const std::string& heading, int margin)
      : state_(state), list_(list), heading_(heading), margin_(margin) {}

  bool Check() {
    if (!stopped_ && PrinterCheck(state_) == PrinterStatus::kAborted) {
      stopped_ = true;
    }
    return !stopped_;
  }
  void Line(const std::string& text) {
    if (!stopped_ && !state_.machine.printer.Write(text + "\n")) {
      failed_ = stopped_ = true;
    }
  }
  bool Stopped() const { return stopped_; }
  // Ends the printer job; false when the printer failed at any point.
  bool End() { return state_.machine.printer.EndJob() && !failed_; }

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
void PrepareMenu(state::State& state, PrintMode mode) {
  channel::SendCommand(
      state, std::string(mode == PrintMode::kItinerary ? "~W=print,TXT01=PRINT ITINERARY,DIS02,SETUP/"
                                                       : "~W=print,TXT01=PRINT WINDOW,ENA00,SETUP/"));
  const state::PrintState& print = state.print;
  channel::SendCommand(state, std::string("~W=print,ITM05=TITLE ") + OnOff(print.titleOption) + ",SETUP/");
  channel::SendCommand(state,
                       std::string("~W=print,ITM06=SELECTION ") + OnOff(print.selectionOption) + ",SETUP/");
  channel::SendCommand(state,
                       std::string("~W=print,ITM07=HEADING ") + OnOff(print.headingOption) + ",SETUP/");
}

// The title switched on: the menu is shown again with its new item (the
// screen manager runs it, and its answer is dropped by the editor), then the
// title is typed in its frame.
void TypeTitle(state::State& state) {
  channel::SendCommand(state, std::string("~W=print,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR,ITM05=TITLE ON /"));
  channel::SendCommand(state, std::string("~W=printtit,NOWAIT,NOMOVE,NOESC,NOHELP,NORECALL,NOCLEAR/"));
  channel::EditField(state, {.row = kTitleRow, .column = kTitleColumn, .width = kTitleLength},
                     state.print.title);
  state.print.title.resize(kTitleLength, ' ');
  channel::CloseLastWindow(state.machine);
}

enum class After {
  kMenu,       // prepare the menu again and show it
  kShowAgain,  // a printout stopped: show the menu as it is
  kLeave,
};

// Runs a printout and ends its job; a printer that failed is reported.
After Print(state::State& state, Job& job, void (*printout)(Job&)) {
  printout(job);
  const bool stopped = job.Stopped();
  if (!job.End()) {
    channel::SendCommand(state, std::string(kPrinterFailed));
    return After::kShowAgain;
  }
  return stopped ? After::kShowAgain : After::kMenu;
}

After Act(state::State& state, Job& job, const std::string& choice) {
  if (choice == "ENTIRE") {
    return Print(state, job, PrintEntire);
  }
  if (choice == "LINE") {
    return Print(state, job, PrintCurrentLine);
  }
  if (choice == "BLANK") {
    return Print(state, job, PrintBlank);
  }
  if (choice == "ALIGN") {
    state.print.lineCounter = kNewPageDue;
    return After::kMenu;
  }
  if (choice == "TITLE") {
    state.print.titleOption = !state.print.titleOption;
    if (state.print.titleOption) {
      TypeTitle(state);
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

void PrintMenu(state::State& state, const PrintList& list) {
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
  const std::string heading = PrintedHeading(list.title, state.boxTitle);
  const int margin = MarginBlanks(list.lines.empty() ? std::string_view() : list.lines.front().text);

  After after = After::kMenu;
  for (;;) {
    if (after == After::kMenu) {
      PrepareMenu(state, list.mode);
    }
    channel::SendCommand(state, std::string(kShowMenu));
    const std::string choice = channel::ReadMenuChoice(
        state, state::Colour(state.display, state::ColourRole::kField), kMenuFrameChars);
    Job job(state, list, heading, margin);
    after = Act(state, job, choice);
    if (after == After::kLeave) {
      break;
    }
  }
  channel::SendCommand(state, std::string("~W=PRINT,SETUP,POS01/"));
  channel::SendCommand(state, std::string("~C=ALL/"));
  state::UseColour(screen, state.display, state::ColourRole::kField);
}

}  // namespace tq::printing
