// The terminal back end drawing into a memory file as if it were each of
// the usual terminals (xterm-256color, xterm, screen, tmux, the Linux
// console, vt100): what a keystroke that changes one cell costs against a
// full redraw, in time and in bytes sent to the terminal; what the first
// letter typed into a query form field costs after the cursor moved there;
// and what a list window's bar move and page sends (only the changed rows).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "form/form_fields.h"
#include "lists/list_window.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "popup/send.h"
#include "query/form_view.h"
#include "state/colours.h"

namespace {

using tq::platform::TextScreen;

// The terminal types measured, each case once under each.
constexpr const char* kTermTypes[] = {"xterm-256color", "xterm", "screen", "tmux-256color", "linux", "vt100"};

// An 80 x 25 terminal of the given type whose output lands in a memory file.
class MemoryTerminal {
 public:
  explicit MemoryTerminal(const char* termType) {
    out_ = ::memfd_create("tq-render-bench", MFD_CLOEXEC);
    in_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    tq::platform::TerminalOptions options;
    options.inputFd = in_;
    options.outputFd = out_;
    options.termType = termType;
    options.rows = 25;
    options.cols = 80;
    terminal_ = tq::platform::OpenTerminal(options);
  }
  ~MemoryTerminal() {
    terminal_ = {};
    ::close(out_);
    ::close(in_);
  }
  bool Ok() const { return terminal_.display != nullptr; }
  const std::string& Error() const { return terminal_.error; }
  void Present(const TextScreen& screen) { terminal_.display->Present(screen); }
  // Bytes written since the last call; the file is emptied now and then.
  std::int64_t TakeBytes() {
    const off_t end = ::lseek(out_, 0, SEEK_CUR);
    const std::int64_t bytes = end - mark_;
    if (end > (64 << 20)) {
      (void)!::ftruncate(out_, 0);
      ::lseek(out_, 0, SEEK_SET);
      mark_ = 0;
    } else {
      mark_ = end;
    }
    return bytes;
  }

 private:
  int out_ = -1;
  int in_ = -1;
  off_t mark_ = 0;
  tq::platform::Terminal terminal_;
};

// A busy screen: a frame, coloured text on every row.
TextScreen Busy(char fill, std::uint8_t attr) {
  TextScreen s;
  for (int r = 1; r <= tq::platform::kRows; ++r) {
    for (int c = 1; c <= tq::platform::kCols; ++c) {
      const bool edge = r == 1 || r == 25 || c == 1 || c == 80;
      s.PutCell(r, c, edge ? 205 : static_cast<std::uint8_t>(fill + (c % 10)),
                static_cast<std::uint8_t>(attr + (r % 3)));
    }
  }
  s.Locate(12, 40);
  return s;
}

void Report(benchmark::State& state, std::int64_t bytes) {
  state.counters["bytes_per_present"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// A key typed into a field: one character and the cursor move on.
void OneCellChange(benchmark::State& state, const char* termType) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  TextScreen screen = Busy('A', 0x1E);
  terminal.Present(screen);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    screen.PutCell(12, 40, flip ? 'x' : 'y', 0x1F);
    screen.Locate(12, flip ? 41 : 40);
    terminal.Present(screen);
    bytes += terminal.TakeBytes();
  }
  Report(state, bytes);
}

// A key typed into a field of the query form's own colours: the letter in
// the field's colour, the cursor one on.
void TypedInField(benchmark::State& state, const char* termType) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  TextScreen screen = Busy('A', 0x07);
  for (int c = 36; c <= 55; ++c) {
    screen.PutCell(3, c, ' ', 0x07);
  }
  screen.Locate(3, 36);
  terminal.Present(screen);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  int col = 36;
  for (auto _ : state) {
    if (col == 56) {
      for (int c = 36; c <= 55; ++c) {
        screen.PutCell(3, c, ' ', 0x07);
      }
      col = 36;
      screen.Locate(3, col);
      terminal.Present(screen);
      terminal.TakeBytes();
    }
    screen.PutCell(3, col, static_cast<std::uint8_t>('A' + col % 26), 0x07);
    screen.Locate(3, ++col);
    terminal.Present(screen);
    bytes += terminal.TakeBytes();
  }
  Report(state, bytes);
}

// The query form as the guide first shows it: the border screen of the
// window file, the fields of a new form over it, the label bar.
TextScreen FormScreen() {
  tq::platform::VirtualDisplay display;
  tq::platform::ScriptKeys keys;
  tq::platform::RecordingRunner runner;
  const auto temp = std::filesystem::temp_directory_path();
  tq::platform::Machine machine(display, keys, tq::platform::Clock(std::nullopt, true),
                                tq::platform::FileSystem(temp, temp), tq::platform::Printer("/dev/null"),
                                runner);
  tq::popup::ScreenManager manager(machine, std::nullopt);
  if (const auto error = manager.Load(std::filesystem::path(TQ_SOURCE_DIR) / "resources" / "tq.win")) {
    std::fprintf(stderr, "render_bench: %s\n", error->c_str());
    std::exit(1);
  }
  tq::popup::SendCommandText(machine, "~s=border/");
  tq::state::FormValues values;
  tq::query::ShowForm(machine.screen, values, tq::state::TimeType::kDeparture);
  return machine.screen;
}

using tq::form::Field;

// What the text field editor does on entering a field: its cells drawn in
// the field's colours, the cursor shown at its start.
void EnterField(TextScreen& screen, Field field) {
  const auto& d = tq::form::Layout(field).description;
  screen.SetColour(d.colour.foreground, d.colour.background);
  screen.Locate(d.row, d.column);
  screen.Print(std::string(static_cast<std::size_t>(d.width), ' '));
  screen.Locate(d.row, d.column);
  screen.ShowCursor(true);
}

// One letter typed at the cursor of a field (the cursor one on).
void TypeLetter(TextScreen& screen, char letter) {
  const std::string text(1, letter);
  screen.Print(text);
}

// A choice left as the traveller leaves it: both words redrawn, the chosen
// one in the chosen colours, the cursor hidden on the first.
void LeaveChoice(TextScreen& screen, Field field, bool second) {
  using tq::state::ColourRole;
  const auto& d = tq::form::Layout(field).description;
  const auto put = [&](std::string_view word, int column, ColourRole role) {
    tq::state::UseColour(screen, tq::state::DisplayMode::kColour, role);
    screen.Locate(d.row, column);
    screen.Print(word);
  };
  put(d.label1, d.column, second ? ColourRole::kNormal : ColourRole::kChosen);
  put(d.label2, d.column + static_cast<int>(d.label1.size()) + 1,
      second ? ColourRole::kChosen : ColourRole::kNormal);
  screen.Locate(d.row, d.column);
  screen.ShowCursor(false);
}

// How the cursor came to the field: the field before it typed into (or a
// choice edited and left), then Tab or a click.
struct FieldMove {
  Field from;
  const char* typed;  // into the field before; empty for a choice
  bool secondChosen;  // the choice's second word chosen when it is left
  Field to;
};

// The screen just before the move: the field before being edited, with
// every update before sent to the terminal.
void BeforeMove(MemoryTerminal& terminal, TextScreen& screen, const FieldMove& move) {
  screen = FormScreen();
  if (tq::form::IsTextField(move.from)) {
    EnterField(screen, move.from);
    terminal.Present(screen);
    for (const char* c = move.typed; *c != '\0'; ++c) {
      TypeLetter(screen, *c);
      terminal.Present(screen);
    }
  } else {
    // Being edited: the chosen word in the editing colours.
    const auto& d = tq::form::Layout(move.from).description;
    tq::state::UseColour(screen, tq::state::DisplayMode::kColour, tq::state::ColourRole::kChoiceEditing);
    screen.Locate(d.row, move.secondChosen ? d.column + static_cast<int>(d.label1.size()) + 1 : d.column);
    screen.Print(move.secondChosen ? d.label2 : d.label1);
    screen.Locate(d.row, d.column);
    screen.ShowCursor(false);
    terminal.Present(screen);
  }
}

void LeaveField(TextScreen& screen, const FieldMove& move) {
  if (!tq::form::IsTextField(move.from)) {
    LeaveChoice(screen, move.from, move.secondChosen);
  }
  EnterField(screen, move.to);
}

// The first letter typed into a field after the cursor moved there: as
// typed (the move's update, then the letter's) and typed ahead (the Tab
// and the letter in one update, as when the keys come faster than the
// screen).
void FirstInField(benchmark::State& state, const char* termType, const FieldMove& move) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  TextScreen screen;
  std::int64_t moveBytes = 0, firstBytes = 0, aheadBytes = 0;
  auto round = [&] {
    BeforeMove(terminal, screen, move);
    terminal.TakeBytes();
    LeaveField(screen, move);
    terminal.Present(screen);
    moveBytes += terminal.TakeBytes();
    TypeLetter(screen, 'D');
    terminal.Present(screen);
    firstBytes += terminal.TakeBytes();

    BeforeMove(terminal, screen, move);
    terminal.TakeBytes();
    LeaveField(screen, move);
    TypeLetter(screen, 'D');
    terminal.Present(screen);
    aheadBytes += terminal.TakeBytes();
  };
  // Once before: the first drawing of all leaves the terminal unlike the rest.
  round();
  moveBytes = firstBytes = aheadBytes = 0;
  for (auto _ : state) {
    round();
  }
  using benchmark::Counter;
  state.counters["move_bytes"] = Counter(static_cast<double>(moveBytes), Counter::kAvgIterations);
  state.counters["first_bytes"] = Counter(static_cast<double>(firstBytes), Counter::kAvgIterations);
  state.counters["ahead_bytes"] = Counter(static_cast<double>(aheadBytes), Counter::kAvgIterations);
  // What the letter adds to the typed-ahead update.
  state.counters["ahead_letter"] =
      Counter(static_cast<double>(aheadBytes - moveBytes), Counter::kAvgIterations);
}

// Preferred airline 1 to 2: the same row, two cells on.
void FirstInFieldSameRow(benchmark::State& state, const char* termType) {
  FirstInField(state, termType, {Field::kPreferredAirline1, "UA", false, Field::kPreferredAirline2});
}

// TO to FROM: the next row, back to the field's first column.
void FirstInFieldNextRow(benchmark::State& state, const char* termType) {
  FirstInField(state, termType, {Field::kTo, "DENVER", false, Field::kFrom});
}

// Preferred city 3 to avoided city 1: the next row, the other side.
void FirstInFieldRowStart(benchmark::State& state, const char* termType) {
  FirstInField(state, termType, {Field::kPreferredCity3, "BOSTON", false, Field::kAvoidedCity1});
}

// From a choice left with its second word chosen (black on grey written
// last) into a field of white on black: every colour changes.
void FirstInFieldNewColours(benchmark::State& state, const char* termType) {
  FirstInField(state, termType, {Field::kLate, "", true, Field::kPreferredAirline1});
}

// A click from the end of TO into avoided city 2: rows and columns away.
void FirstInFieldClicked(benchmark::State& state, const char* termType) {
  FirstInField(state, termType, {Field::kTo, "DENVER", false, Field::kAvoidedCity2});
}

// Every cell changes: a new full screen (the logo, a screen restore).
void FullRedraw(benchmark::State& state, const char* termType) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  const TextScreen first = Busy('A', 0x1E);
  const TextScreen second = Busy('a', 0x4F);
  terminal.Present(first);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    terminal.Present(flip ? second : first);
    bytes += terminal.TakeBytes();
  }
  Report(state, bytes);
}

// A full redraw of a screen as the guide draws them: a frame of line
// drawing around blank rows, text on a few of them.
void FullRedrawFramed(benchmark::State& state, const char* termType) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  auto framed = [](std::uint8_t attr, const char* title) {
    TextScreen s;
    for (int r = 1; r <= tq::platform::kRows; ++r) {
      for (int c = 1; c <= tq::platform::kCols; ++c) {
        const bool side = c == 1 || c == 80;
        const bool edge = r == 1 || r == 13 || r == 24;
        std::uint8_t ch = ' ';
        if (r < 25) {
          ch = edge ? (side ? 0xC9 : 0xCD) : (side ? 0xBA : ' ');
        }
        s.PutCell(r, c, ch, attr);
      }
    }
    s.Locate(2, 3);
    s.SetColour(14, (attr >> 4) & 7);
    s.Print(title);
    s.Locate(25, 3);
    s.Print("F1-HLP F2-CIT F3-AIR F4-CAL F5-VSM F6-MSC F7-EQP F8-D/A F10-COM ALT-P-PRINT");
    return s;
  };
  const TextScreen first = framed(0x0F, "ONE-STOP OPTIONS              TQ FLIGHT GUIDE");
  const TextScreen second = framed(0x1F, "CITY LIST");
  terminal.Present(first);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    terminal.Present(flip ? second : first);
    bytes += terminal.TakeBytes();
  }
  Report(state, bytes);
}

// Nothing changed: what the keyboard's wait costs when it shows the screen.
void NoChange(benchmark::State& state, const char* termType) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  const TextScreen screen = Busy('A', 0x1E);
  terminal.Present(screen);
  terminal.TakeBytes();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    terminal.Present(screen);
    bytes += terminal.TakeBytes();
  }
  Report(state, bytes);
}

// Keys for a list window; before each key the screen as the window left it
// is sent to the terminal, and the bytes of every send after the first are
// counted: the cost of one key's redraw.
class PresentingKeys : public tq::platform::KeyInput {
 public:
  PresentingKeys(MemoryTerminal& terminal, std::vector<tq::platform::Key> keys)
      : terminal_(terminal), keys_(std::move(keys)) {}
  void Watch(const TextScreen* screen) { screen_ = screen; }
  std::optional<tq::platform::Key> Next(int) override {
    terminal_.Present(*screen_);
    const std::int64_t bytes = terminal_.TakeBytes();
    if (at_ > 0) {
      moveBytes += bytes;
      ++moves;
    }
    if (at_ == keys_.size()) {
      throw tq::platform::ScriptEnded();
    }
    return keys_[at_++];
  }
  bool TypesOnDemand() const override { return true; }
  std::int64_t moveBytes = 0;
  std::int64_t moves = 0;

 private:
  MemoryTerminal& terminal_;
  const TextScreen* screen_ = nullptr;
  std::vector<tq::platform::Key> keys_;
  std::size_t at_ = 0;
};

class NoDisplay : public tq::platform::Display {
 public:
  void Present(const TextScreen&) override {}
  bool HasColours() const override { return true; }
  void Release() override {}
};

// A flight results window of eleven rows over a busy screen; the keys named
// move the bar back and forth within the page, fifty times over.
void ListMoves(benchmark::State& state, const char* termType, const tq::search::ItemTable& items,
               const std::vector<std::string>& names) {
  MemoryTerminal terminal(termType);
  if (!terminal.Ok()) {
    state.SkipWithError(terminal.Error().c_str());
    return;
  }
  std::vector<tq::platform::Key> keys;
  for (int round = 0; round < 50; ++round) {
    for (const auto& name : names) {
      keys.push_back(*tq::platform::KeyFromName(name));
    }
  }
  const auto temp = std::filesystem::temp_directory_path();
  std::int64_t bytes = 0, moves = 0;
  for (auto _ : state) {
    NoDisplay display;
    tq::platform::RecordingRunner runner;
    PresentingKeys input(terminal, keys);
    tq::platform::Machine machine(display, input, tq::platform::Clock(std::nullopt, true),
                                  tq::platform::FileSystem(temp, temp), tq::platform::Printer("/dev/null"),
                                  runner);
    machine.screen = Busy('A', 0x1E);
    input.Watch(&machine.screen);
    tq::lists::Rect rect{12, 2, 24, 79};
    tq::lists::WindowState window;
    tq::lists::ScreenBuffers buffers{};
    tq::lists::ListSettings settings;
    settings.status = std::string(78, ' ');
    try {
      tq::lists::ListWindow(machine, items, rect, window, buffers, settings);
    } catch (const tq::platform::ScriptEnded&) {
    }
    bytes += input.moveBytes;
    moves += input.moves;
  }
  state.counters["bytes_per_move"] =
      benchmark::Counter(moves > 0 ? static_cast<double>(bytes) / static_cast<double>(moves) : 0.0);
}

std::string Pad76(const std::string& text) {
  std::string s = text;
  s.resize(76, ' ');
  return s;
}

// The bar moves one non-stop line down and back up.
void ListBarMove(benchmark::State& state, const char* termType) {
  using tq::search::LineType;
  tq::search::ItemTable items{{Pad76(std::string(32, ' ') + "NON-STOPS"), LineType::kFixed}};
  for (int k = 1; k <= 14; ++k) {
    items.push_back(
        {Pad76(" DENVER          CHICAGO-OHARE     7:00A  8:32A UAL  223 D10   B  " + std::to_string(k)),
         LineType::kNonStop});
  }
  ListMoves(state, termType, items, {"DOWN", "UP"});
}

// A page of non-stops forward and back: every row of the window changes.
void ListPage(benchmark::State& state, const char* termType) {
  using tq::search::LineType;
  tq::search::ItemTable items{{Pad76(std::string(32, ' ') + "NON-STOPS"), LineType::kFixed}};
  for (int k = 1; k <= 40; ++k) {
    items.push_back(
        {Pad76(" DENVER          CHICAGO-OHARE     7:00A  8:32A UAL  223 D10   B  " + std::to_string(k)),
         LineType::kNonStop});
  }
  ListMoves(state, termType, items, {"PGDN", "PGUP"});
}

// The bar moves from a connection to the next one and back (four rows).
void ListPairMove(benchmark::State& state, const char* termType) {
  using tq::search::LineType;
  tq::search::ItemTable items{{Pad76(std::string(32, ' ') + "NON-STOPS"), LineType::kFixed},
                              {Pad76(std::string(27, ' ') + "NONE FOR TIME PERIOD"), LineType::kNonStop},
                              {Pad76(" - - - - -  ONE-STOPS - - - -"), LineType::kFixed}};
  for (int c = 1; c <= 4; ++c) {
    items.push_back(
        {Pad76(" DENVER          CHICAGO-OHARE     7:00A  8:32A UAL  223 D10   B " + std::to_string(c)),
         LineType::kFirstOfPair});
    items.push_back(
        {Pad76(" CHICAGO-OHARE   BOSTON            9:10A 12:05P UAL  410 757   S " + std::to_string(c)),
         LineType::kSecondOfPair});
    items.push_back({Pad76(std::string(38, ' ') + "- - -"), LineType::kFixed});
  }
  ListMoves(state, termType, items, {"DOWN", "DOWN", "UP", "UP"});
}

}  // namespace

int main(int argc, char** argv) {
  using Case = void (*)(benchmark::State&, const char*);
  const std::pair<const char*, Case> cases[] = {{"TypedInField", TypedInField},
                                                {"FirstInFieldSameRow", FirstInFieldSameRow},
                                                {"FirstInFieldNextRow", FirstInFieldNextRow},
                                                {"FirstInFieldRowStart", FirstInFieldRowStart},
                                                {"FirstInFieldNewColours", FirstInFieldNewColours},
                                                {"FirstInFieldClicked", FirstInFieldClicked},
                                                {"OneCellChange", OneCellChange},
                                                {"FullRedraw", FullRedraw},
                                                {"FullRedrawFramed", FullRedrawFramed},
                                                {"NoChange", NoChange},
                                                {"ListBarMove", ListBarMove},
                                                {"ListPage", ListPage},
                                                {"ListPairMove", ListPairMove}};
  for (const auto& [name, run] : cases) {
    for (const char* termType : kTermTypes) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + termType).c_str(), run, termType);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
