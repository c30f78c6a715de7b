// The terminal back end drawing into a memory file as if it were an xterm:
// what a keystroke that changes one cell costs against a full redraw, in
// time and in bytes sent to the terminal; and what a list window's bar move
// sends (only the changed rows).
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

// An 80 x 25 xterm whose output lands in a memory file.
class MemoryTerminal {
 public:
  MemoryTerminal() {
    out_ = ::memfd_create("tq-render-bench", MFD_CLOEXEC);
    in_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    tq::platform::TerminalOptions options;
    options.inputFd = in_;
    options.outputFd = out_;
    options.termType = "xterm-256color";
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
void OneCellChange(benchmark::State& state) {
  MemoryTerminal terminal;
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
BENCHMARK(OneCellChange);

// Every cell changes: a new full screen (the logo, a screen restore).
void FullRedraw(benchmark::State& state) {
  MemoryTerminal terminal;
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
BENCHMARK(FullRedraw);

// Nothing changed: what the keyboard's wait costs when it shows the screen.
void NoChange(benchmark::State& state) {
  MemoryTerminal terminal;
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
BENCHMARK(NoChange);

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
void ListMoves(benchmark::State& state, const tq::search::ItemTable& items,
               const std::vector<std::string>& names) {
  MemoryTerminal terminal;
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
void ListBarMove(benchmark::State& state) {
  using tq::search::LineType;
  tq::search::ItemTable items{{Pad76(std::string(32, ' ') + "NON-STOPS"), LineType::kFixed}};
  for (int k = 1; k <= 14; ++k) {
    items.push_back(
        {Pad76(" DENVER          CHICAGO-OHARE     7:00A  8:32A UAL  223 D10   B  " + std::to_string(k)),
         LineType::kNonStop});
  }
  ListMoves(state, items, {"DOWN", "UP"});
}
BENCHMARK(ListBarMove);

// The bar moves from a connection to the next one and back (four rows).
void ListPairMove(benchmark::State& state) {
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
  ListMoves(state, items, {"DOWN", "DOWN", "UP", "UP"});
}
BENCHMARK(ListPairMove);

}  // namespace

BENCHMARK_MAIN();
