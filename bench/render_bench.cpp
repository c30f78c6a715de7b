// The terminal back end drawing into a memory file as if it were an xterm:
// what a keystroke that changes one cell costs against a full redraw, in
// time and in bytes sent to the terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/display.h"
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

}  // namespace

BENCHMARK_MAIN();
