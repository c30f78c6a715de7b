// The terminal back end drawing into a memory file as if it were each of
// the usual terminals (xterm-256color, xterm, screen, tmux, the Linux
// console, vt100): what a keystroke that changes one cell costs against a
// full redraw, in time and in bytes sent to the terminal; and what a list
// window's bar move and page sends (only the changed rows).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "lists/list_window.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/screen.h"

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
  const std::pair<const char*, Case> cases[] = {
      {"TypedInField", TypedInField}, {"OneCellChange", OneCellChange},
      {"FullRedraw", FullRedraw},     {"FullRedrawFramed", FullRedrawFramed},
      {"NoChange", NoChange},         {"ListBarMove", ListBarMove},
      {"ListPage", ListPage},         {"ListPairMove", ListPairMove}};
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
