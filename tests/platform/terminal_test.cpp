// The terminal back end on descriptors of the test's own: keys written into
// a pipe come out decoded, a lone ESC becomes Esc after its short wait, only
// changed cells are sent, a small terminal gets its notice; and the code
// page 437 tables it draws with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/keys.h"

namespace tq::platform {
namespace {

// True when a select-graphic-rendition sequence in bytes sets param, alone
// or joined with others ("\x1b[1;37;40m" sets "37").
bool SetsSgr(const std::string& bytes, std::string_view param) {
  const std::regex sgr(R"(\x1b\[([0-9;]*)m)");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr); it != std::sregex_iterator(); ++it) {
    const std::string params = (*it)[1].str() + ";";
    for (std::size_t at = 0, end; (end = params.find(';', at)) != std::string::npos; at = end + 1) {
      if (params.compare(at, end - at, param) == 0) {
        return true;
      }
    }
  }
  return false;
}

class PipeTerminal : public ::testing::Test {
 protected:
  void Open(int rows = 25, int cols = 80, const char* termType = "xterm-256color", bool multiplexed = false) {
    ASSERT_EQ(::pipe2(input_, O_CLOEXEC), 0);
    output_ = ::memfd_create("tq-terminal-test", MFD_CLOEXEC);
    TerminalOptions options;
    options.inputFd = input_[0];
    options.outputFd = output_;
    options.termType = termType;
    options.rows = rows;
    options.cols = cols;
    options.multiplexed = multiplexed;
    terminal_ = OpenTerminal(options);
    ASSERT_TRUE(terminal_.display) << terminal_.error;
  }
  void TearDown() override { Close(); }
  // Closes the terminal, for a test that opens one of another type.
  void Close() {
    terminal_ = {};
    for (int fd : {input_[0], input_[1], output_}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
    input_[0] = input_[1] = output_ = -1;
    mark_ = 0;
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything written to the terminal since the last call.
  std::string Sent() {
    const off_t end = ::lseek(output_, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(end - mark_), '\0');
    (void)!::pread(output_, bytes.data(), bytes.size(), mark_);
    mark_ = end;
    return bytes;
  }

  Terminal terminal_;
  int input_[2] = {-1, -1};
  int output_ = -1;
  off_t mark_ = 0;
};

TEST_F(PipeTerminal, KeysComeDecodedAndGarbageIsDropped) {
  Open();
  Type(
      "\x1b[A"
      "\x1b[200~"
      "z"
      "\x1b[1;5H"
      "\xc3\xa9"
      "\x1bp");
  EXPECT_EQ(terminal_.keys->Next(500), Extended(scan::kUp));
  EXPECT_EQ(terminal_.keys->Next(500), Extended(scan::kPasteBegin));  // for the keyboard
  EXPECT_EQ(terminal_.keys->Next(500), Character('z'));
  EXPECT_EQ(terminal_.keys->Next(500), Extended(scan::kCtrlHome));
  EXPECT_EQ(terminal_.keys->Next(500), Character('\x82'));
  EXPECT_EQ(terminal_.keys->Next(500), Extended(scan::kAltP));
  EXPECT_EQ(terminal_.keys->Next(0), std::nullopt);
  EXPECT_TRUE(terminal_.display->HasColours());
}

TEST_F(PipeTerminal, ALoneEscIsTheEscKeyAfterAShortWait) {
  Open();
  Type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(terminal_.keys->Next(2000), Character('\x1b'));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(25));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
  // A look does not wait for it: the Esc comes on a later look.
  Type("\x1b");
  EXPECT_EQ(terminal_.keys->Next(0), std::nullopt);
  std::optional<Key> key;
  for (int i = 0; i < 100 && !key; ++i) {
    ::usleep(10000);
    key = terminal_.keys->Next(0);
  }
  EXPECT_EQ(key, Character('\x1b'));
  // A timeout with nothing typed answers nothing.
  EXPECT_EQ(terminal_.keys->Next(50), std::nullopt);
}

TEST_F(PipeTerminal, OnlyChangedCellsAreSentAndOnlyOnPresent) {
  Open();
  TextScreen screen;
  screen.SetColour(14, 1);
  screen.Clear();
  terminal_.display->Present(screen);
  const std::string first = Sent();
  EXPECT_GT(first.size(), 0u);
  screen.Locate(10, 30);
  screen.Print("Q");
  EXPECT_EQ(Sent(), "");  // nothing until the program waits
  terminal_.display->Present(screen);
  const std::string change = Sent();
  EXPECT_NE(change.find('Q'), std::string::npos);
  EXPECT_LT(change.size(), 64u);
  terminal_.display->Present(screen);
  EXPECT_EQ(Sent(), "");
  // Line drawing goes out as Unicode.
  screen.PutCell(1, 1, 0xC9, 0x1E);
  terminal_.display->Present(screen);
  EXPECT_NE(Sent().find("\xe2\x95\x94"), std::string::npos);  // U+2554
  // After a release the next Present draws the whole screen again.
  terminal_.display->Release();
  Sent();
  terminal_.display->Present(screen);
  const std::string again = Sent();
  EXPECT_NE(again.find('Q'), std::string::npos);
  EXPECT_NE(again.find("\xe2\x95\x94"), std::string::npos);
}

// Colour pairs are made as cells first need them, on the first screen and
// on a later one alike: each attribute still shows in its own colours.
TEST_F(PipeTerminal, EachAttributeShowsInItsColoursWhenFirstDrawn) {
  Open();
  TextScreen screen;
  screen.PutCell(1, 1, 'Y', 0x1E);  // yellow on blue
  screen.PutCell(1, 2, 'W', 0x4F);  // bright white on red
  terminal_.display->Present(screen);
  const std::string first = Sent();
  for (const char* colour : {"93", "44", "97", "41"}) {
    EXPECT_TRUE(SetsSgr(first, colour)) << colour;
  }
  screen.PutCell(2, 1, 'G', 0x2A);  // bright green on green
  terminal_.display->Present(screen);
  const std::string later = Sent();
  EXPECT_TRUE(SetsSgr(later, "92"));
  EXPECT_TRUE(SetsSgr(later, "42"));
}

// While the screen is up pastes come bracketed and a shown cursor is the
// PC's underline (a tall one a block) through the terminal's cursor style;
// a release gives both back, and so do the bytes kept for a signal.
TEST_F(PipeTerminal, PastesBracketedAndTheCursorUnderlinedWhileTheScreenIsUp) {
  Open();  // xterm-256color: Ss and Se
  TextScreen screen;
  screen.Locate(5, 39);
  terminal_.display->Present(screen);
  std::string sent = Sent();
  EXPECT_NE(sent.find("\x1b[?2004h"), std::string::npos);
  EXPECT_NE(sent.find("\x1b[3 q"), std::string::npos);  // blinking underline
  screen.ShowCursor(false);
  terminal_.display->Present(screen);
  EXPECT_EQ(Sent().find(" q"), std::string::npos);  // hidden: the shape stays
  screen.ShowCursor(true);
  screen.scanStart = 0;
  terminal_.display->Present(screen);
  EXPECT_NE(Sent().find("\x1b[1 q"), std::string::npos);  // a block
  terminal_.display->Release();
  sent = Sent();
  EXPECT_NE(sent.find("\x1b[?2004l"), std::string::npos);
  EXPECT_NE(sent.find("\x1b[2 q"), std::string::npos);  // the terminal's own shape (Se)
  // Taken up again: brackets on, and the shape is set anew.
  terminal_.display->Present(screen);
  sent = Sent();
  EXPECT_NE(sent.find("\x1b[?2004h"), std::string::npos);
  EXPECT_NE(sent.find("\x1b[1 q"), std::string::npos);
}

TEST_F(PipeTerminal, WithoutACursorStyleTheShapeIsLeftAlone) {
  Open(25, 80, "vt220");
  TextScreen screen;
  terminal_.display->Present(screen);
  EXPECT_EQ(Sent().find(" q"), std::string::npos);
  terminal_.display->Release();
  EXPECT_EQ(Sent().find(" q"), std::string::npos);
}

TEST_F(PipeTerminal, WithoutColoursABackgroundIsReverseVideo) {
  Open(25, 80, "vt220");
  EXPECT_FALSE(terminal_.display->HasColours());
  const std::regex reverse(R"(\x1b\[([0-9]*;)*7m)");
  TextScreen screen;
  terminal_.display->Present(screen);
  Sent();
  struct Case {
    std::uint8_t attr;
    bool reversed;
  };
  // A menu (white on blue), its bar (yellow on black), a message (white on
  // red), a black on grey window, plain text.
  const Case cases[] = {{0x1F, true}, {0x0E, false}, {0x4F, true}, {0x70, true}, {0x07, false}};
  for (const Case& c : cases) {
    screen.PutCell(5, 10, 'M', c.attr);
    terminal_.display->Present(screen);
    EXPECT_EQ(std::regex_search(Sent(), reverse), c.reversed) << "attribute " << int(c.attr);
    screen.PutCell(5, 10, ' ', 0x07);
    terminal_.display->Present(screen);
    Sent();
  }
}

// What a letter typed into a field sends: not more than 16 bytes, and the
// letter alone once the terminal's cursor stands in the field in its
// colours (the colours are kept from one update to the next).
TEST_F(PipeTerminal, ATypedCharacterSendsAFewBytesUnderEveryTerminal) {
  for (const char* type : {"xterm-256color", "xterm", "screen", "tmux-256color", "linux", "vt100"}) {
    SCOPED_TRACE(type);
    Open(25, 80, type);
    TextScreen screen;
    screen.SetColour(11, 1);
    screen.Clear();
    screen.SetColour(7, 0);
    screen.Locate(3, 36);
    screen.Print("        ");
    screen.Locate(3, 36);
    terminal_.display->Present(screen);
    Sent();
    screen.Print("D");
    terminal_.display->Present(screen);
    const std::string first = Sent();
    EXPECT_EQ(first.back(), 'D');
    EXPECT_LE(first.size(), 16u);
    screen.Print("E");
    terminal_.display->Present(screen);
    EXPECT_EQ(Sent(), "E");
    // Elsewhere, in another colour, and on from there.
    screen.Locate(20, 10);
    screen.SetColour(14, 4);
    screen.Print("X");
    terminal_.display->Present(screen);
    EXPECT_EQ(Sent().back(), 'X');
    screen.Print("Y");
    terminal_.display->Present(screen);
    EXPECT_EQ(Sent(), "Y");
    Close();
  }
}

// The first letter of a field typed after the cursor moved there in the
// same update (keys typed ahead of the screen): the move the shortest the
// terminal has, the colours only what changed, at most 16 bytes in all.
TEST_F(PipeTerminal, TheFirstLetterAfterAMoveTakesTheShortestWay) {
  struct Case {
    const char* what;
    int fromRow, fromCol, row, col;
    std::uint8_t before;  // the look last written
  };
  const Case cases[] = {
      {"the next field of the row", 8, 21, 8, 23, 0x0F},
      {"the next row's field", 3, 45, 4, 39, 0x0F},
      {"from a chosen word to the field below", 7, 19, 8, 19, 0x70},
      {"back along the row", 3, 50, 3, 39, 0x0F},
  };
  for (const char* type : {"xterm-256color", "xterm", "screen", "tmux-256color", "linux", "vt100"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(type) + ": " + c.what);
      Open(25, 80, type);
      TextScreen screen;
      screen.PutCell(c.fromRow, c.fromCol - 1, 'W', c.before);
      screen.Locate(c.fromRow, c.fromCol);
      terminal_.display->Present(screen);
      Sent();
      screen.PutCell(c.row, c.col, 'D', 0x0F);
      screen.Locate(c.row, c.col + 1);
      terminal_.display->Present(screen);
      const std::string sent = Sent();
      EXPECT_EQ(sent.back(), 'D');
      EXPECT_LE(sent.size(), 16u) << sent.substr(1);
      Close();
    }
  }
}

// A new screen is drawn on a cleared one: blanks are not sent, a line of
// one glyph is repeated where the terminal can, and capability padding
// ("$<2>" in vt100's) never reaches the terminal.
TEST_F(PipeTerminal, AFullRedrawClearsAndRepeats) {
  TextScreen screen;
  for (int c = 1; c <= 80; ++c) {
    screen.PutCell(1, c, 0xCD, 0x1F);
  }
  screen.Locate(12, 30);
  screen.SetColour(15, 1);
  screen.Print("HELLO");
  for (const char* type : {"xterm-256color", "vt100"}) {
    SCOPED_TRACE(type);
    Open(25, 80, type);
    terminal_.display->Present(screen);
    const std::string sent = Sent();
    EXPECT_TRUE(sent.find("\x1b[H\x1b[2J") != std::string::npos ||
                sent.find("\x1b[H\x1b[J") != std::string::npos);
    EXPECT_EQ(sent.find("$<"), std::string::npos);
    EXPECT_EQ(sent.find("        "), std::string::npos);  // no run of blanks
    EXPECT_NE(sent.find("HELLO"), std::string::npos);
    terminal_.display->Release();
    EXPECT_EQ(Sent().find("$<"), std::string::npos);
    Close();
  }
  Open(25, 80, "xterm-256color");
  terminal_.display->Present(screen);
  const std::string sent = Sent();
  // U+2550 once, then the terminal's repeat of it for the other 79.
  EXPECT_NE(sent.find("\xe2\x95\x90\x1b[79b"), std::string::npos);
  Close();
  // Inside tmux or screen, which repeat only one-byte characters, the line
  // is written out whatever the terminal type says.
  Open(25, 80, "xterm-256color", true);
  terminal_.display->Present(screen);
  const std::string multiplexed = Sent();
  EXPECT_EQ(multiplexed.find("\x1b[79b"), std::string::npos);
  std::string line;
  for (int c = 0; c < 80; ++c) {
    line += "\xe2\x95\x90";
  }
  EXPECT_NE(multiplexed.find(line), std::string::npos);
}

// Every text stays visible whatever colours the terminal has: dark grey on
// black (the form's hints) is bold without colours and plain grey with
// eight; only a colour on itself is left unseen, as on a colour display.
TEST_F(PipeTerminal, EveryTextStaysVisibleWithTheColoursTheTerminalHas) {
  struct Case {
    const char* type;
    std::uint8_t attr;
    bool seen;
    const char* look;  // a rendition the cell is drawn with ("" for none)
  };
  const Case cases[] = {
      {"vt100", 0x08, true, "1"},   {"vt100", 0x00, false, ""},           {"vt100", 0x77, false, "7"},
      {"vt100", 0x70, true, "7"},   {"xterm", 0x08, true, "37"},          {"xterm", 0x7F, true, "30"},
      {"xterm", 0x44, false, "41"}, {"xterm-256color", 0x08, true, "90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " attribute " + std::to_string(c.attr));
    Open(25, 80, c.type);
    TextScreen screen;
    for (int r = 1; r <= kRows; ++r) {
      for (int col = 1; col <= kCols; ++col) {
        screen.PutCell(r, col, 'z', 0x1E);  // nothing of the cases' looks in the pen
      }
    }
    terminal_.display->Present(screen);
    Sent();
    screen.PutCell(5, 10, 'M', c.attr);
    screen.PutCell(5, 11, 'M', c.attr);
    terminal_.display->Present(screen);
    const std::string sent = Sent();
    EXPECT_EQ(sent.find("MM") != std::string::npos, c.seen) << sent;
    EXPECT_TRUE(*c.look == '\0' || SetsSgr(sent, c.look)) << sent;
    Close();
  }
}

TEST_F(PipeTerminal, ASmallTerminalShowsTheNoticeAndDropsKeys) {
  Open(24, 80);
  TextScreen screen;
  screen.Print("HIDDEN");
  terminal_.display->Present(screen);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("TQ needs a terminal of at least 80 x 25 characters; this one is 80 x 24."),
            std::string::npos);
  EXPECT_EQ(sent.find("HIDDEN"), std::string::npos);
  Type("abc");
  EXPECT_EQ(terminal_.keys->Next(100), std::nullopt);
}

TEST(Terminal, OnlyOneAtATimeAndClearFailures) {
  const int out = ::memfd_create("tq-terminal-test", MFD_CLOEXEC);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  TerminalOptions options;
  options.inputFd = in;
  options.outputFd = out;
  options.termType = "no-such-terminal-type";
  Terminal unknown = OpenTerminal(options);
  EXPECT_FALSE(unknown.display);
  EXPECT_EQ(
      unknown.error,
      "TQ cannot use the terminal type \"no-such-terminal-type\": this machine has no description of it "
      "(terminfo). Run TQ with TERM=xterm-256color, or install the terminal's description (Debian: "
      "ncurses-term).");
  options.termType = "dumb";
  Terminal dumb = OpenTerminal(options);
  EXPECT_FALSE(dumb.display);
  EXPECT_EQ(dumb.error,
            "TQ cannot use the terminal type \"dumb\": it cannot place the cursor. Run TQ in a full-screen "
            "terminal (TERM=xterm-256color, for instance).");
  options.termType = "vt100";
  Terminal first = OpenTerminal(options);
  ASSERT_TRUE(first.display) << first.error;
  EXPECT_FALSE(first.display->HasColours());
  Terminal second = OpenTerminal(options);
  EXPECT_FALSE(second.display);
  EXPECT_EQ(second.error, "The terminal is already open.");
  first = {};
  Terminal third = OpenTerminal(options);
  EXPECT_TRUE(third.display) << third.error;
  third = {};
  ::close(out);
  ::close(in);
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndTheUpperHalfMapsBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << b;
    const char ascii = Cp437ToAscii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(ascii >= 32 && ascii < 127) << "byte " << b;
    if (b >= 128) {
      EXPECT_EQ(UnicodeToCp437(u), b) << "byte " << b;
    } else {
      EXPECT_EQ(UnicodeToCp437(u), std::nullopt) << "byte " << b;
    }
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUnicode(196), U'\u2500');
  EXPECT_EQ(Cp437ToUnicode(218), U'\u250C');
  EXPECT_EQ(Cp437ToAscii(196), '-');
  EXPECT_EQ(Cp437ToAscii(218), '+');
  EXPECT_EQ(Cp437ToAscii(179), '|');
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);
  // Characters typed for a glyph the table shows differently.
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), 0xE6);
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);
}

// The stand-in a line-drawing or block glyph should have outside UTF-8; 0
// for other glyphs.
char LineStandIn(char32_t u) {
  switch (u) {
    case U'\u2500':
      return '-';
    case U'\u2550':
      return '=';
    case U'\u2502':
    case U'\u2551':
      return '|';
    default:
      break;
  }
  if (u >= 0x2500 && u <= 0x257F) {
    return '+';  // corners, tees and crossings
  }
  return u >= 0x2580 && u <= 0x259F ? '#' : 0;
}

TEST(Cp437, LineDrawingStandInsFollowTheirGlyphs) {
  int lines = 0;
  for (int b = 128; b < 256; ++b) {
    const char expected = LineStandIn(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    if (expected != 0) {
      ++lines;
      EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    }
  }
  EXPECT_EQ(lines, 48);  // 176 to 223
}

}  // namespace
}  // namespace tq::platform
