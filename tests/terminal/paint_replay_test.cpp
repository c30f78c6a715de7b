// The bytes the terminal back end sends, replayed into a real terminal
// (tmux): after a run of small updates (typing in fields, moves across rows,
// to columns 1 and 80 and the status row, every kind of colour change, and
// random changes) the terminal shows the same cells, in the same colours and
// attributes, with the cursor in the same place, as after the final screen
// drawn whole on a new terminal; and every character is where the screen
// model has it. Each of the usual terminal types in turn: the short motions
// and joined attribute changes of one terminal's capabilities must mean
// there what they are taken to mean.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display.h"
#include "platform/screen.h"
#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

using platform::TextScreen;

struct Size {
  int rows = 25;
  int cols = 80;
};

// A terminal of one type on a memory file: every byte sent is kept.
class RecordedTerminal {
 public:
  RecordedTerminal(const char* type, Size size) {
    out_ = ::memfd_create("tq-paint-replay", MFD_CLOEXEC);
    in_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    platform::TerminalOptions options;
    options.inputFd = in_;
    options.outputFd = out_;
    options.termType = type;
    options.rows = size.rows;
    options.cols = size.cols;
    terminal_ = platform::OpenTerminal(options);
  }
  ~RecordedTerminal() {
    terminal_ = {};
    ::close(out_);
    ::close(in_);
  }
  bool Ok() const { return terminal_.display != nullptr; }
  void Present(const TextScreen& screen) { terminal_.display->Present(screen); }
  std::string Bytes() const {
    const off_t end = ::lseek(out_, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(end), '\0');
    (void)!::pread(out_, bytes.data(), bytes.size(), 0);
    return bytes;
  }

 private:
  int out_ = -1;
  int in_ = -1;
  platform::Terminal terminal_;
};

// One cell as the terminal shows it: its text and its look, normalised so
// that only what can be seen counts (a blank's foreground is not seen; the
// default colours are the ones the back end takes them for).
struct Shown {
  std::string text;
  std::string look;
  bool operator==(const Shown&) const = default;
};

struct Pen {
  int fg = -1, bg = -1;
  bool bold = false, underline = false, blink = false, reverse = false;
};

void ApplySgr(Pen& pen, const std::string& params) {
  std::vector<int> values;
  std::size_t at = 0;
  while (at <= params.size()) {
    const std::size_t end = std::min(params.find(';', at), params.size());
    values.push_back(end > at ? std::stoi(params.substr(at, end - at)) : 0);
    at = end + 1;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      pen = {};
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 4) {
      pen.underline = true;
    } else if (v == 24) {
      pen.underline = false;
    } else if (v == 5) {
      pen.blink = true;
    } else if (v == 25) {
      pen.blink = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen.fg = v - 30;
    } else if (v >= 90 && v <= 97) {
      pen.fg = v - 90 + 8;
    } else if (v == 39) {
      pen.fg = -1;
    } else if (v >= 40 && v <= 47) {
      pen.bg = v - 40;
    } else if (v >= 100 && v <= 107) {
      pen.bg = v - 100 + 8;
    } else if (v == 49) {
      pen.bg = -1;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? pen.fg : pen.bg) = values[i + 2];
      i += 2;
    }
  }
}

// The cells of a capture with its escape sequences ("capture-pane -e").
std::vector<std::vector<Shown>> ParseCapture(const std::string& capture, Size size) {
  std::vector<std::vector<Shown>> rows(1);
  Pen pen;
  for (std::size_t i = 0; i < capture.size();) {
    const unsigned char ch = static_cast<unsigned char>(capture[i]);
    if (ch == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      const std::size_t end = capture.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos && capture[end] == 'm') {
        ApplySgr(pen, capture.substr(i + 2, end - i - 2));
      }
      i = end == std::string::npos ? capture.size() : end + 1;
      continue;
    }
    if (ch == '\x1b') {
      i += 2;  // a charset switch or the like: nothing shown
      continue;
    }
    if (ch == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    std::size_t length = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
    Shown cell{capture.substr(i, length), {}};
    i += length;
    const int fg = pen.fg < 0 ? 7 : pen.fg;
    const int bg = pen.bg < 0 ? 0 : pen.bg;
    const bool blank = cell.text == " ";
    cell.look = "bg" + std::to_string(bg) + (pen.reverse ? " rev" : "") + (pen.underline ? " ul" : "");
    if (!blank || pen.reverse) {
      cell.look += " fg" + std::to_string(fg) + (pen.bold ? " bold" : "") + (pen.blink ? " blink" : "");
    }
    rows.back().push_back(cell);
  }
  for (auto& row : rows) {
    row.resize(static_cast<std::size_t>(size.cols), Shown{" ", "bg0"});
  }
  rows.resize(static_cast<std::size_t>(size.rows),
              std::vector<Shown>(static_cast<std::size_t>(size.cols), Shown{" ", "bg0"}));
  return rows;
}

// The repeat sequence ("\E[<n>b") written out as the characters it stands
// for: tmux repeats only a character of one byte, while the terminals whose
// terminfo has rep repeat any (the back end sends it right after the glyph).
std::string WithRepeatsWritten(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = bytes.find_first_not_of("0123456789", i + 2);
      if (end != std::string::npos && end > i + 2 && bytes[end] == 'b') {
        std::size_t start = out.size();
        while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xC0) == 0x80) --start;
        const std::string glyph = start > 0 ? out.substr(start - 1) : std::string();
        for (int n = std::stoi(bytes.substr(i + 2, end - i - 2)); n > 0; --n) out += glyph;
        i = end + 1;
        continue;
      }
    }
    out += bytes[i++];
  }
  return out;
}

struct Replayed {
  std::vector<std::vector<Shown>> cells;
  std::string cursor;  // "col,row" from 0
};

// The bytes written to a fresh tmux terminal of the size, as they are (no
// line-end translation), and what it then shows.
Replayed Replay(const TempDir& dir, const std::string& name, const std::string& bytes, Size size) {
  const auto file = dir.Path() / name;
  dir.Write(name, WithRepeatsWritten(bytes));
  const std::string done = file.string() + ".done";
  TmuxSession::Options options;
  options.command = {"sh", "-c",
                     "stty -opost; cat '" + file.string() + "'; touch '" + done + "'; exec sleep 600"};
  options.rows = size.rows;
  options.cols = size.cols;
  TmuxSession tmux(options);
  EXPECT_TRUE(tmux.Started());
  std::string capture, before;
  tmux.WaitFor([&] {
    if (!std::filesystem::exists(done)) {
      return false;
    }
    before = capture;
    capture = tmux.CaptureWithAttributes(true);
    return capture == before;
  });
  return {ParseCapture(capture, size), tmux.Display("#{cursor_x},#{cursor_y}")};
}

// The query form's look, more or less: a frame, labels, fields, a chosen
// word, a window, the status row's key names and labels.
TextScreen FormLike() {
  TextScreen s;
  for (int c = 1; c <= 80; ++c) {
    s.PutCell(1, c, 0xCD, 0x0F);
    s.PutCell(24, c, 0xCD, 0x0F);
  }
  for (int r = 2; r <= 23; ++r) {
    s.PutCell(r, 1, 0xBA, 0x0F);
    s.PutCell(r, 80, 0xBA, 0x0F);
  }
  s.SetColour(11, 0);
  s.Locate(3, 32);
  s.Print("    TO:");
  s.Locate(4, 32);
  s.Print("  FROM:");
  s.SetColour(15, 0);
  s.Locate(3, 39);
  s.Print("                ");
  s.Locate(4, 39);
  s.Print("                ");
  s.SetColour(0, 7);
  s.Locate(7, 19);
  s.Print("NO");
  s.SetColour(7, 0);
  s.Print(" OK");
  s.SetColour(15, 1);
  for (int r = 14; r <= 18; ++r) {
    s.Locate(r, 50);
    s.Print(" WINDOW TEXT ");
  }
  s.SetColour(8, 0);
  s.Locate(5, 48);
  s.Print("MM-DD-YY");
  s.SetColour(14, 0);
  s.Locate(25, 1);
  s.Print("F1");
  s.SetColour(7, 0);
  s.Print("-HLP F2-CIT F3-AIR");
  s.Locate(3, 39);
  return s;
}

// Sends each step's screen, as the guide does before every key wait.
void Type(RecordedTerminal& terminal, TextScreen& screen, std::string_view text) {
  for (const char ch : text) {
    screen.Print(std::string(1, ch));
    terminal.Present(screen);
  }
}

// Typing in fields after moves of every kind, cells at columns 1 and 80
// and on row 25, attributes turned on and off, colours changed in the
// foreground or the background alone.
void TypeAround(RecordedTerminal& terminal, TextScreen& s) {
  s = FormLike();
  terminal.Present(s);
  s.SetColour(15, 0);
  Type(terminal, s, "DENVER");
  s.Locate(4, 39);  // the next row, back to the field's start
  terminal.Present(s);
  Type(terminal, s, "BOSTON");
  s.Locate(3, 40);  // up a row, into the middle of a field
  Type(terminal, s, "X");
  s.SetColour(0, 7);  // the chosen colours, then back: every colour changes
  s.Locate(7, 22);
  Type(terminal, s, "OK");
  s.SetColour(15, 0);
  s.Locate(4, 45);
  Type(terminal, s, "Q");
  s.SetColour(7, 0);  // bold (bright) off
  Type(terminal, s, "r");
  s.SetColour(15, 4);  // the background alone
  Type(terminal, s, "s");
  s.SetColour(14, 4);  // the foreground alone
  Type(terminal, s, "t");
  s.SetColour(16 + 15, 4);  // blinking, then not
  Type(terminal, s, "u");
  s.SetColour(1, 0);  // underlined without colours
  Type(terminal, s, "v");
  s.SetColour(7, 0);
  Type(terminal, s, "w");
  // Column 1 and column 80, then on from the unknown place after it.
  s.Locate(12, 1);
  Type(terminal, s, "a");
  s.Locate(12, 80);
  Type(terminal, s, "b");
  Type(terminal, s, "c");  // goes on at the next row's start in the model
  s.Locate(12, 2);
  Type(terminal, s, "d");
  // Row 24 to row 25 and back up; the status row's last cell.
  s.Locate(24, 30);
  Type(terminal, s, "e");
  s.Locate(25, 30);
  Type(terminal, s, "f");
  s.Locate(25, 80);
  s.SetColour(14, 0);
  s.Print("g");
  s.Locate(25, 75);
  terminal.Present(s);
  s.Locate(3, 41);
  Type(terminal, s, "h");
  s.Locate(25, 1);
  Type(terminal, s, "i");
  s.Locate(2, 1);
  Type(terminal, s, "j");
  s.Locate(1, 1);
  Type(terminal, s, "k");
  s.Locate(3, 50);  // a few cells back along the row
  Type(terminal, s, "l");
  s.Locate(3, 47);
  Type(terminal, s, "m");
  s.Locate(3, 2);  // near the row's start
  Type(terminal, s, "n");
  s.Locate(11, 79);
  terminal.Present(s);
}

// Cells changed at random, many at the edges, the cursor anywhere.
void ChangeAtRandom(RecordedTerminal& terminal, TextScreen& s) {
  std::mt19937 random(26);
  const std::uint8_t looks[] = {0x07, 0x0F, 0x70, 0x1F, 0x1E, 0x4F, 0x0B, 0x0E, 0x08, 0x01, 0xF0, 0x00, 0x2A};
  for (int step = 0; step < 300; ++step) {
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < changes; ++k) {
      const int row = 1 + static_cast<int>(random() % 25);
      const int col = random() % 4 == 0 ? (random() % 2 == 0 ? 1 : 80) : 1 + static_cast<int>(random() % 80);
      const auto ch = static_cast<std::uint8_t>(random() % 5 == 0 ? ' ' : 'A' + random() % 26);
      s.PutCell(row, col, ch, looks[random() % std::size(looks)]);
    }
    s.Locate(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80));
    terminal.Present(s);
  }
  s.Locate(11, 79);
  terminal.Present(s);
}

// What differs between two replays, and where the first replay does not
// show a character the model holds (the model centred on the terminal);
// "" when nothing.
std::string Differences(const Replayed& after, const Replayed& drawn, const TextScreen& model, Size size) {
  const int top = (size.rows - 25) / 2, left = (size.cols - 80) / 2;
  int wrong = 0;
  std::string first;  // the first few cells that differ
  for (int r = 0; r < size.rows; ++r) {
    for (int c = 0; c < size.cols; ++c) {
      const Shown& got = after.cells[r][c];
      const Shown& want = drawn.cells[r][c];
      const bool inModel = r >= top && r < top + 25 && c >= left && c < left + 80;
      const std::uint8_t ch = inModel ? model.CharAt(r - top + 1, c - left + 1) : ' ';
      const std::uint8_t attr = inModel ? model.AttrAt(r - top + 1, c - left + 1) : 0x07;
      const bool seen = (attr & 0x0F) != ((attr >> 4) & 0x07);
      const bool misplaced =
          ch > ' ' && ch < 0x7F && seen && got.text != std::string(1, static_cast<char>(ch));
      if ((got != want || misplaced) && ++wrong <= 5) {
        first += "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": '" + got.text +
                 "' " + got.look + " against '" + want.text + "' " + want.look + ", the model's " +
                 std::to_string(ch) + "\n";
      }
    }
  }
  if (after.cursor != drawn.cursor) {
    first += "the cursor at " + after.cursor + " against " + drawn.cursor + "\n";
  }
  return wrong > 5 ? first + std::to_string(wrong) + " cells in all\n" : first;
}

// The typing, then the random changes, on a terminal of the type and size:
// at each of the two points, the bytes so far replayed against the screen
// drawn whole on a new terminal.
void CheckReplays(const TempDir& dir, const char* type, Size size) {
  SCOPED_TRACE(std::string(type) + " " + std::to_string(size.cols) + "x" + std::to_string(size.rows));
  TextScreen typed, changed;
  std::string typing, changes;
  {
    // One terminal is open at a time.
    RecordedTerminal terminal(type, size);
    ASSERT_TRUE(terminal.Ok());
    TypeAround(terminal, typed);
    typing = terminal.Bytes();
    changed = typed;
    ChangeAtRandom(terminal, changed);
    changes = terminal.Bytes();
  }
  for (const auto& [name, model, bytes] :
       {std::tuple{"typed", &typed, &typing}, std::tuple{"changed", &changed, &changes}}) {
    SCOPED_TRACE(name);
    std::string whole;
    {
      RecordedTerminal terminal(type, size);
      ASSERT_TRUE(terminal.Ok());
      terminal.Present(*model);
      whole = terminal.Bytes();
    }
    const std::string file = std::string(type) + "." + std::to_string(size.cols) + "." + name;
    const Replayed after = Replay(dir, file + ".updates", *bytes, size);
    const Replayed drawn = Replay(dir, file + ".whole", whole, size);
    EXPECT_EQ(Differences(after, drawn, *model, size), "");
    // The model's cursor: row 11, column 79.
    EXPECT_EQ(after.cursor,
              std::to_string(78 + (size.cols - 80) / 2) + "," + std::to_string(10 + (size.rows - 25) / 2));
  }
}

TEST(PaintReplay, SmallUpdatesShowWhatTheScreenHoldsOnEveryTerminal) {
  TQ_SKIP_WITHOUT_TMUX();
  TempDir dir;
  for (const char* type : {"xterm-256color", "xterm", "screen", "tmux-256color", "linux", "vt100"}) {
    CheckReplays(dir, type, {});
  }
}

// Centred on a larger terminal the moves are between the screen's cells,
// and the terminal's own rows below it are not the status row.
TEST(PaintReplay, OnALargerTerminalTheScreenStaysWhereItIsCentred) {
  TQ_SKIP_WITHOUT_TMUX();
  TempDir dir;
  for (const char* type : {"xterm-256color", "screen", "vt100"}) {
    CheckReplays(dir, type, {.rows = 31, .cols = 100});
  }
}

}  // namespace
}  // namespace tq::testing
