// Inside the terminal back end (terminal.cpp, terminal_looks.cpp,
// terminal_output.cpp, terminal_input.cpp): the curses side shared by its
// files. Not for use outside src/platform.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/restore.h"
#include "platform/screen.h"
#include "platform/terminal_paint.h"

namespace tq::platform::terminal_detail {

using Millis = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// How long input may stay idle before a lone ESC is the Esc key, and before
// any other unfinished sequence is given up.
inline constexpr int kEscDelayMs = 30;
inline constexpr int kSequenceDelayMs = 300;

// Bracketed paste where terminfo does not name its switches.
inline constexpr const char* kPasteOn = "\x1b[?2004h";
inline constexpr const char* kPasteOff = "\x1b[?2004l";
// Mouse reports: buttons and the wheel (1000) in the SGR form (1006), which
// has no limit on the column and tells which button was released.
inline constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Cursor styles of the terminal's style capability: blinking block and
// blinking underline, as the PC's cursor blinks.
inline constexpr int kBlockStyle = 1;
inline constexpr int kUnderlineStyle = 3;

inline constexpr const char* kSmallNotice =
    "TQ needs a terminal of at least 80 x 25 characters; this one is %d x %d. Please enlarge it.";

// How an attribute byte is drawn with the terminal's colours; a text stays
// visible wherever it is on a colour display.
CellLook LookOf(std::uint8_t attribute, Colours colours);

const char* Capability(const char* name);

// A capability, or the given text where terminfo has none.
std::string CapabilityOr(const char* name, const char* fallback);

// The terminal's cursor style switch ("Ss") and its reset ("Se"); both
// empty when the terminal has no style capability.
struct CursorStyle {
  std::string set;
  std::string reset;
};

CursorStyle CursorStyleCaps();

void WriteRaw(int fd, const std::string& bytes);

// Bytes that take the terminal out of screen mode, for the signal handlers:
// normal colours, the cursor shown in its own shape, pastes unbracketed,
// and the screen the program found; a terminal without a screen of its own
// for programs gets the cursor on a new line below the picture instead, as
// at a normal end.
std::string ResetBytes(int rows);

// The notice's words in lines no wider than width.
std::vector<std::string> Wrap(const std::string& text, int width);

// curs_set's value for the cursor of the model: hidden, normal, or very
// visible for a tall (block) cursor.
int CursorShape(const TextScreen& screen);

class Core {
 public:
  static std::shared_ptr<Core> Open(const TerminalOptions& options, std::string& error);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  void Present(const TextScreen& screen);
  void PresentCells(const CellGrid& grid);
  Display::Size CellSize();
  bool Unicode() const { return utf8_; }
  bool HasColours() const { return colours_ != Colours::kNone; }
  void Release();
  std::optional<Key> Next(int timeoutMs);
  std::uint8_t LockMask() const { return console_ ? (lock::kNum | lock::kCaps) : 0; }
  std::uint8_t LockBits() const;
  // Where the 80 x 25 screen's top left cell is on the terminal (0-based):
  // a larger terminal shows it centred. Input in terminal coordinates
  // (a mouse click) is mapped back with it.
  struct Origin {
    int row = 0;
    int col = 0;
  };
  Origin ScreenOrigin() const;

 private:
  Core() = default;
  bool Start(const TerminalOptions& options, std::string& error);
  bool OpenScreen(const std::string& type, std::string& error);
  void SetInputModes();
  void ChooseColours();
  void MakeGlyphs();
  void ReadCapabilities();
  void Resume();
  bool CheckSize(bool force);
  void Draw();
  void DrawNotice();
  void DrawRow(int row, bool full, const Origin& origin);
  void GoTo(int row, int col, const Origin& origin);
  bool Shown(int cell, bool full) const;
  CellLook Look(std::uint8_t attribute) const { return LookOf(attribute, colours_); }
  void PlaceCursor(const TextScreen& screen, const Origin& origin);
  CellLook CommonBlank() const;
  void DrawCells();
  int ChangedCells() const;
  // Leaves the terminal as curses believes it is, before endwin.
  void EndDrawing();
  void ScreenModesOn();
  void ScreenModesOff();
  std::optional<Key> DecodeBuffered();
  bool ReadInput(int waitMs);

  bool installed_ = false;  // the signal handlers are ours
  SCREEN* screen_ = nullptr;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  int inFd_ = -1;
  int outFd_ = -1;
  int fixedRows_ = 0, fixedCols_ = 0;
  bool utf8_ = false;
  bool console_ = false;
  Colours colours_ = Colours::kNone;
  std::array<wchar_t, 256> glyph_{};
  Painter painter_;
  bool cursesOwes_ = true;  // curses has yet to take the terminal up (its screen switch)

  bool released_ = false;
  bool tooSmall_ = false;
  bool needFull_ = true;      // the next drawing of the model sends every cell
  bool noticeShown_ = false;  // the small-terminal notice is on screen and current
  bool haveModel_ = false;
  TextScreen model_;
  std::array<std::uint8_t, kVideoBytes> drawn_{};
  // The cell screen when that is what is shown (the map), and as drawn.
  bool cellMode_ = false;
  CellGrid cells_;
  CellGrid drawnCells_;
  int cursorShape_ = -1;  // as last given to curs_set
  CursorStyle cursorStyle_;
  bool styleSet_ = false;  // a cursor style was sent since the screen came up
  std::string pasteOn_, pasteOff_;
  bool leaveFromNotice_ = true;
  bool multiplexed_ = false;        // repeats of multi-byte glyphs are not trusted
  std::string mouseOn_, mouseOff_;  // empty when the mouse is not asked for
  int cursorRow_ = 0;               // where the cursor was last put
  int cursorCol_ = 0;

  std::string input_;
  SteadyClock::time_point lastByte_{};
};

}  // namespace tq::platform::terminal_detail
