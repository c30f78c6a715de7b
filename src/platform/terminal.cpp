// The terminal back end, the one file that speaks curses. Output: the text
// screen model is compared with the frame last drawn and only changed
// cells are handed to curses, and only in Present, which the keyboard calls
// before it waits; code page 437 bytes become their Unicode characters (or
// ASCII look-alikes outside a UTF-8 locale); PC colours become curses colour
// pairs (16 colours, or 8 and bold for the bright ones). A terminal smaller
// than 80 x 25 shows a notice until it is enlarged. Input: raw bytes read
// from the terminal (curses' own key handling stays off) and decoded by
// DecodeKey, with a short wait after a lone ESC. While the screen is up,
// Ctrl-C and Ctrl-\ are keys rather than signals, pastes come bracketed,
// and the cursor takes the PC's underline shape where the terminal can set
// it; every way out gives all three back.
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
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/restore.h"

namespace tq::platform {

namespace {

using Millis = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// How long input may stay idle before a lone ESC is the Esc key, and before
// any other unfinished sequence is given up.
constexpr int kEscDelayMs = 30;
constexpr int kSequenceDelayMs = 300;

// Bracketed paste where terminfo does not name its switches.
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
// Cursor styles of the terminal's style capability: blinking block and
// blinking underline, as the PC's cursor blinks.
constexpr int kBlockStyle = 1;
constexpr int kUnderlineStyle = 3;

constexpr const char* kSmallNotice =
    "TQ needs a terminal of at least 80 x 25 characters; this one is %d x %d. Please enlarge it.";

// PC colour number (0-7) to curses colour.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class Colours { kNone, kEight, kSixteen };

// How one PC attribute byte is drawn.
struct CellLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  bool hidden = false;  // foreground equals background on a monochrome terminal
};

CellLook LookOf(std::uint8_t attribute, Colours colours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  CellLook look;
  if (attribute & 0x80) {
    look.attrs |= A_BLINK;
  }
  switch (colours) {
    case Colours::kSixteen:
      look.pair = static_cast<short>(bg * 16 + fg);
      break;
    case Colours::kEight:
      look.pair = static_cast<short>(bg * 8 + (fg & 7));
      if (fg & 8) {
        look.attrs |= A_BOLD;
      }
      break;
    case Colours::kNone:
      // Bright is bold; any background is reverse video, so that windows
      // stand out from the screen and a menu's bar (on black) from its
      // window, as the two colours set them apart on a colour display.
      if (fg & 8) {
        look.attrs |= A_BOLD;
      }
      if (bg != 0) {
        look.attrs |= A_REVERSE;
      }
      if (bg == 0 && (fg & 7) == 1) {
        look.attrs |= A_UNDERLINE;
      }
      look.hidden = (fg & 7) == bg && (fg & 7) == 0;
      break;
  }
  return look;
}

// Defines curses pair `pair` for its PC colours (pair 0 is the default
// black on black).
void DefinePair(short pair, Colours colours) {
  const int shades = colours == Colours::kSixteen ? 16 : 8;
  const int fg = pair % shades;
  const int bg = pair / shades;
  const short fgColour = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
  init_pair(pair, fgColour, kCursesColour[bg & 7]);
}

const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  // (char*)-1 is how terminfo says "not a string capability".
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;  // NOLINT(performance-no-int-to-ptr)
}

// A capability, or the given text where terminfo has none.
std::string CapabilityOr(const char* name, const char* fallback) {
  const char* text = Capability(name);
  return text != nullptr ? text : fallback;
}

// The terminal's cursor style switch ("Ss") and its reset ("Se"); both
// empty when the terminal has no style capability.
struct CursorStyle {
  std::string set;
  std::string reset;
};

CursorStyle CursorStyleCaps() {
  const char* set = Capability("Ss");
  const char* reset = Capability("Se");
  if (set == nullptr || reset == nullptr) {
    return {};
  }
  return {set, reset};
}

void WriteRaw(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

// Bytes that take the terminal out of screen mode, for the signal handlers:
// normal colours, the cursor shown in its own shape, pastes unbracketed,
// and the screen the program found; a terminal without a screen of its own
// for programs gets the cursor on a new line below the picture instead, as
// at a normal end.
std::string ResetBytes(int rows) {
  std::string bytes;
  for (const char* cap : {"sgr0", "cnorm"}) {
    if (const char* text = Capability(cap)) {
      bytes += text;
    }
  }
  bytes += CursorStyleCaps().reset;
  bytes += CapabilityOr("BD", kPasteOff);
  if (const char* text = Capability("rmcup"); text != nullptr && *text != '\0') {
    return bytes + text;
  }
  if (const char* cup = Capability("cup")) {
    if (const char* bottom = tiparm(cup, rows > 0 ? rows - 1 : 0, 0)) {
      bytes += bottom;
    }
  }
  return bytes + "\r\n";
}

// The notice's words in lines no wider than width.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = std::min(text.find(' ', i), text.size());
    std::string word = text.substr(i, end - i);
    i = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    while (static_cast<int>(line.size()) > width && width > 0) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

// curs_set's value for the cursor of the model: hidden, normal, or very
// visible for a tall (block) cursor.
int CursorShape(const TextScreen& screen) {
  if (!screen.cursorVisible) {
    return 0;
  }
  return screen.scanEnd - screen.scanStart >= 4 ? 2 : 1;
}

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

 private:
  Core() = default;
  bool Start(const TerminalOptions& options, std::string& error);
  void Resume();
  bool CheckSize(bool force);
  void Draw();
  void DrawNotice();
  void DrawCell(int index, std::uint8_t ch, std::uint8_t attribute);
  void DrawCells();
  void PutCell(int row, int col, const Cell& cell);
  CellLook Look(std::uint8_t attribute);
  void PlaceCursor(const TextScreen& screen);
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
  // Pairs are defined when first drawn: a screen uses a handful of the 127,
  // and defining all of them made every start 0.1 ms slower.
  std::bitset<128> pairDefined_;
  std::array<wchar_t, 256> glyph_{};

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
  int cursorRow_ = 0;  // where the cursor was last put
  int cursorCol_ = 0;

  std::string input_;
  SteadyClock::time_point lastByte_{};
};

std::shared_ptr<Core> Core::Open(const TerminalOptions& options, std::string& error) {
  std::shared_ptr<Core> core(new Core());
  if (!core->Start(options, error)) {
    return nullptr;
  }
  return core;
}

bool Core::Start(const TerminalOptions& options, std::string& error) {
  // Only the character set follows the user's locale: numbers formatted
  // elsewhere in the programs must not change with it.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::string type = options.termType;
  if (type.empty() && std::getenv("TERM") != nullptr) {
    type = std::getenv("TERM");
  }
  if (type.empty()) {
    error = "TQ needs a terminal: TERM is not set.";
    return false;
  }
  inFd_ = options.inputFd;
  outFd_ = options.outputFd;
  fixedRows_ = options.rows;
  fixedCols_ = options.cols;
  if (!restore::Install(inFd_, outFd_)) {
    error = "The terminal is already open.";
    return false;
  }
  installed_ = true;
  out_ = ::fdopen(::dup(outFd_), "w");
  in_ = ::fdopen(::dup(inFd_), "r");
  if (out_ != nullptr && in_ != nullptr) {
    screen_ = newterm(type.c_str(), out_, in_);
  }
  if (screen_ != nullptr) {
    set_term(screen_);
  }
  // Each refusal says what to do instead, as newer terminals often have no
  // description on an older machine.
  if (screen_ == nullptr) {
    error = "TQ cannot use the terminal type \"" + type +
            "\": this machine has no description of it (terminfo). Run TQ with TERM=xterm-256color, "
            "or install the terminal's description (Debian: ncurses-term).";
    return false;
  }
  // A terminal that cannot place the cursor cannot show a screen.
  if (Capability("cup") == nullptr) {
    error = "TQ cannot use the terminal type \"" + type +
            "\": it cannot place the cursor. Run TQ in a full-screen terminal (TERM=xterm-256color, "
            "for instance).";
    return false;
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  termios modes{};
  if (::tcgetattr(inFd_, &modes) == 0) {
    // Ctrl-S and Ctrl-Q are keys, not flow control; Ctrl-C and Ctrl-\ are
    // keys, not signals, so that one keystroke cannot throw a form away.
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    ::tcsetattr(inFd_, TCSANOW, &modes);
  }
  def_prog_mode();
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      colours_ = Colours::kSixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colours_ = Colours::kEight;
    }
    if (colours_ != Colours::kNone) {
      assume_default_colors(COLOR_BLACK, COLOR_BLACK);  // pair 0: black on black
    }
  }
  for (int b = 0; b < 256; ++b) {
    const auto u = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    glyph_[b] =
        (utf8_ && ::wcwidth(u) == 1) ? u : static_cast<wchar_t>(Cp437ToAscii(static_cast<std::uint8_t>(b)));
  }
  long keyboardLeds = 0;
  console_ = ::ioctl(inFd_, KDGKBLED, &keyboardLeds) == 0;
  cursorStyle_ = CursorStyleCaps();
  pasteOn_ = CapabilityOr("BE", kPasteOn);
  pasteOff_ = CapabilityOr("BD", kPasteOff);
  CheckSize(true);
  restore::SetArmed(true);
  ScreenModesOn();
  return true;
}

void Core::ScreenModesOn() { WriteRaw(outFd_, pasteOn_); }

// curses' own output is flushed at every update, so these bytes come after it.
void Core::ScreenModesOff() {
  std::string bytes = pasteOff_;
  if (styleSet_) {
    bytes += cursorStyle_.reset;
    styleSet_ = false;
  }
  WriteRaw(outFd_, bytes);
}

Core::~Core() {
  if (screen_ != nullptr) {
    Release();
    delscreen(screen_);
  }
  if (out_ != nullptr) {
    std::fclose(out_);
  }
  if (in_ != nullptr) {
    std::fclose(in_);
  }
  if (installed_) {
    restore::Uninstall();
  }
}

void Core::Release() {
  if (released_ || screen_ == nullptr) {
    return;
  }
  ScreenModesOff();
  endwin();
  restore::SetArmed(false);
  released_ = true;
  needFull_ = true;
}

void Core::Resume() {
  if (!released_) {
    return;
  }
  reset_prog_mode();
  restore::SetArmed(true);
  ScreenModesOn();
  released_ = false;
  needFull_ = true;
  noticeShown_ = false;
  cursorShape_ = -1;
}

// Follows the terminal's size; true when it changed (or force).
bool Core::CheckSize(bool force) {
  if (!restore::TakeResize() && !force) {
    return false;
  }
  int rows = fixedRows_, cols = fixedCols_;
  winsize size{};
  if ((rows <= 0 || cols <= 0) && ::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  }
  if (rows > 0 && cols > 0 && (rows != LINES || cols != COLS)) {
    resize_term(rows, cols);
  }
  tooSmall_ = LINES < kRows || COLS < kCols;
  needFull_ = true;
  noticeShown_ = false;
  restore::SetResetBytes(ResetBytes(LINES));
  return true;
}

void Core::Present(const TextScreen& screen) {
  Resume();
  CheckSize(false);
  if (cellMode_) {
    cellMode_ = false;
    needFull_ = true;
  }
  model_ = screen;
  haveModel_ = true;
  Draw();
}

void Core::PresentCells(const CellGrid& grid) {
  Resume();
  CheckSize(false);
  if (!cellMode_) {
    cellMode_ = true;
    needFull_ = true;
  }
  cells_ = grid;
  haveModel_ = true;
  Draw();
}

Display::Size Core::CellSize() {
  CheckSize(false);
  return {LINES, COLS};
}

void Core::PutCell(int row, int col, const Cell& cell) {
  const CellLook look = Look(cell.attr);
  // Outside a UTF-8 locale only ASCII can be shown; the caller draws in it.
  const bool shown = cell.ch >= 0x20 && (utf8_ || cell.ch < 0x7F);
  wchar_t text[2] = {look.hidden || !shown ? L' ' : static_cast<wchar_t>(cell.ch), L'\0'};
  cchar_t out;
  setcchar(&out, text, look.attrs, look.pair, nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &out);
}

// The cell screen: only changed cells are sent, as for the text screen; a
// grid of another size than the terminal (a resize not yet followed) is cut.
void Core::DrawCells() {
  const bool full = needFull_ || drawnCells_.Rows() != cells_.Rows() || drawnCells_.Cols() != cells_.Cols();
  if (full) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const int rows = std::min(cells_.Rows(), LINES);
  const int cols = std::min(cells_.Cols(), COLS);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const Cell cell = cells_.At(r, c);
      if (full || drawnCells_.At(r, c) != cell) {
        PutCell(r, c, cell);
      }
    }
  }
  drawnCells_ = cells_;
  needFull_ = false;
  const int shape = cells_.cursorVisible ? 1 : 0;
  if (shape != cursorShape_) {
    curs_set(shape);
    cursorShape_ = shape;
  }
  wmove(stdscr, std::clamp(cells_.cursorRow, 1, std::max(rows, 1)) - 1,
        std::clamp(cells_.cursorCol, 1, std::max(cols, 1)) - 1);
  cursorRow_ = cursorCol_ = 0;  // the text screen's cursor is placed anew
  wnoutrefresh(stdscr);
  doupdate();
}

// The look of an attribute, with its colour pair defined.
CellLook Core::Look(std::uint8_t attribute) {
  const CellLook look = LookOf(attribute, colours_);
  if (look.pair != 0 && !pairDefined_[static_cast<std::size_t>(look.pair)]) {
    DefinePair(look.pair, colours_);
    pairDefined_[static_cast<std::size_t>(look.pair)] = true;
  }
  return look;
}

void Core::DrawCell(int index, std::uint8_t ch, std::uint8_t attribute) {
  const CellLook look = Look(attribute);
  wchar_t text[2] = {look.hidden ? L' ' : glyph_[ch], L'\0'};
  cchar_t cell;
  setcchar(&cell, text, look.attrs, look.pair, nullptr);
  // The bottom right cell answers ERR (the cursor cannot advance), but it
  // is drawn.
  mvwadd_wch(stdscr, index / kCols, index % kCols, &cell);
}

void Core::PlaceCursor(const TextScreen& screen) {
  const int shape = CursorShape(screen);
  if (shape != cursorShape_) {
    if (shape != 0 && !cursorStyle_.set.empty()) {
      // The shape itself through the style capability; curses only shows it.
      curs_set(1);
      if (const char* set = tiparm(cursorStyle_.set.c_str(), shape == 2 ? kBlockStyle : kUnderlineStyle)) {
        WriteRaw(outFd_, set);
      }
      styleSet_ = true;
    } else {
      curs_set(shape);
    }
    cursorShape_ = shape;
  }
  wmove(stdscr, screen.row - 1, screen.col - 1);
  cursorRow_ = screen.row;
  cursorCol_ = screen.col;
}

void Core::Draw() {
  if (!haveModel_) {
    return;
  }
  if (tooSmall_) {
    if (!noticeShown_) {
      DrawNotice();
    }
    return;
  }
  if (cellMode_) {
    return DrawCells();
  }
  if (needFull_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const auto& video = model_.video;
  const bool cursorMoved =
      model_.row != cursorRow_ || model_.col != cursorCol_ || CursorShape(model_) != cursorShape_;
  if (!needFull_ && !cursorMoved && video == drawn_) {
    return;  // nothing to send
  }
  for (std::size_t i = 0; i < video.size(); i += 2) {
    if (needFull_ || drawn_[i] != video[i] || drawn_[i + 1] != video[i + 1]) {
      DrawCell(static_cast<int>(i / 2), video[i], video[i + 1]);
    }
  }
  drawn_ = video;
  needFull_ = false;
  PlaceCursor(model_);
  wnoutrefresh(stdscr);
  doupdate();
}

void Core::DrawNotice() {
  werase(stdscr);
  char text[160];
  std::snprintf(text, sizeof text, kSmallNotice, COLS, LINES);
  const CellLook look = Look(0x07);
  wattr_set(stdscr, look.attrs, look.pair, nullptr);
  int row = 0;
  for (const std::string& line : Wrap(text, COLS)) {
    if (row >= LINES) {
      break;
    }
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  curs_set(0);
  cursorShape_ = 0;
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
  needFull_ = true;  // when the terminal is big enough again, all is drawn
}

std::uint8_t Core::LockBits() const {
  long flags = 0;
  if (!console_ || ::ioctl(inFd_, KDGKBLED, &flags) != 0) {
    return 0;
  }
  std::uint8_t bits = 0;
  if (flags & K_NUMLOCK) {
    bits |= lock::kNum;
  }
  if (flags & K_CAPSLOCK) {
    bits |= lock::kCaps;
  }
  return bits;
}

// How long the unfinished front of the input may wait for the rest.
Millis PartialDelay(const std::string& input) {
  return Millis(input == "\x1b" ? kEscDelayMs : kSequenceDelayMs);
}

// The first key of the bytes read so far, dropping what is not a key.
std::optional<Key> Core::DecodeBuffered() {
  while (!input_.empty()) {
    const bool idle = SteadyClock::now() - lastByte_ >= PartialDelay(input_);
    const Decoded decoded = DecodeKey(input_, idle);
    if (decoded.kind == Decoded::Kind::kNeedMore) {
      return std::nullopt;
    }
    input_.erase(0, decoded.consumed);
    // While the notice shows, keys would act unseen: they are dropped.
    if (decoded.kind == Decoded::Kind::kKey && !tooSmall_) {
      return decoded.key;
    }
  }
  return std::nullopt;
}

// Waits up to waitMs for input or a size change; false when the input ended.
bool Core::ReadInput(int waitMs) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {restore::WakeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, waitMs);
  if (ready <= 0) {
    return true;  // timeout, or a signal: the caller looks again
  }
  if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) {
    restore::DrainWake();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[512];
    const ssize_t got = ::read(inFd_, bytes, sizeof bytes);
    if (got > 0) {
      input_.append(bytes, static_cast<std::size_t>(got));
      lastByte_ = SteadyClock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  return true;
}

std::optional<Key> Core::Next(int timeoutMs) {
  const auto deadline = SteadyClock::now() + Millis(std::max(timeoutMs, 0));
  for (;;) {
    if (CheckSize(false) && haveModel_) {
      Resume();
      Draw();
    }
    if (auto key = DecodeBuffered()) {
      return key;
    }
    // An unfinished sequence is settled when its delay is over, which may
    // take a later call when the caller only looks.
    const auto now = SteadyClock::now();
    const bool partial = !input_.empty();
    const auto expiry = lastByte_ + PartialDelay(input_);
    if (partial && now >= expiry) {
      continue;
    }
    const auto until = partial ? std::min(deadline, expiry) : deadline;
    const auto wait = until > now ? std::chrono::ceil<Millis>(until - now).count() : 0;
    const std::size_t before = input_.size();
    // Even a look reads what has arrived.
    if (!ReadInput(static_cast<int>(wait))) {
      // The terminal has gone: end as on a hang-up.
      Release();
      ::raise(SIGHUP);
      return std::nullopt;
    }
    if (input_.size() > before) {
      continue;
    }
    const auto after = SteadyClock::now();
    if (after >= deadline && !(partial && after >= expiry)) {
      return std::nullopt;
    }
  }
}

class TerminalDisplay : public Display {
 public:
  explicit TerminalDisplay(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  void Present(const TextScreen& screen) override { core_->Present(screen); }
  bool HasColours() const override { return core_->HasColours(); }
  void Release() override { core_->Release(); }
  void PresentCells(const CellGrid& grid) override { core_->PresentCells(grid); }
  Size CellSize() const override { return core_->CellSize(); }
  bool Unicode() const override { return core_->Unicode(); }

 private:
  std::shared_ptr<Core> core_;
};

class TerminalKeys : public KeyInput {
 public:
  explicit TerminalKeys(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  std::optional<Key> Next(int timeoutMs) override { return core_->Next(timeoutMs); }
  std::uint8_t KnownLockMask() override { return core_->LockMask(); }
  std::uint8_t KnownLockBits() override { return core_->LockBits(); }

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace

Terminal OpenTerminal() {
  // The program's own terminal: with input or output redirected, keys would
  // echo and the screen would be drawn into a file or a pipe.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    Terminal terminal;
    terminal.error = "TQ must run in a terminal; its input or output is redirected.";
    return terminal;
  }
  return OpenTerminal(TerminalOptions{});
}

// curses keeps a block it allocated for a terminal type it then could not
// find; a sanitizer build would report it at every refused TERM. Only
// sanitizer builds ask for this list.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): the sanitizer's name
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }

Terminal OpenTerminal(const TerminalOptions& options) {
  Terminal terminal;
  std::shared_ptr<Core> core = Core::Open(options, terminal.error);
  if (!core) {
    return terminal;
  }
  terminal.display = std::make_unique<TerminalDisplay>(core);
  terminal.keys = std::make_unique<TerminalKeys>(core);
  return terminal;
}

}  // namespace tq::platform
