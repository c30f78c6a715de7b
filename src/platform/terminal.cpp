// The terminal back end, the only files that speak curses. Output: the text
// screen model is compared with the frame last drawn and only changed
// cells are sent, and only in Present, which the keyboard calls before it
// waits, by a painter of the back end's own from terminfo's capabilities
// (curses opens and restores the terminal and switches its screen); code
// page 437 bytes become their Unicode characters (or ASCII look-alikes
// outside a UTF-8 locale); PC colours become the terminal's (16, or 8 and
// bold for the bright ones, or attributes without colours). A larger
// terminal shows the screen centred; one smaller than 80 x 25 shows a notice
// until it is enlarged. Input: raw bytes read
// from the terminal (curses' own key handling stays off) and decoded by
// DecodeKey, with a short wait after a lone ESC. While the screen is up,
// Ctrl-C and Ctrl-\ are keys rather than signals, pastes come bracketed,
// the mouse is reported (unless TQ_MOUSE=0), and the cursor takes the PC's
// underline shape where the terminal can set it; every way out gives all
// of them back.
//
// The back end's files: terminal_core.h (what they share), terminal_looks.cpp
// (colours, capabilities, reset bytes), terminal_paint.cpp (the bytes of
// cells), terminal_output.cpp (drawing), terminal_input.cpp (keys); this
// file opens and closes the terminal.
#include <string_view>

#include "platform/terminal_core.h"

namespace tq::platform {

namespace terminal_detail {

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
  leaveFromNotice_ = options.leaveFromNotice;
  multiplexed_ = options.multiplexed;
  if (!OpenScreen(type, error)) {
    return false;
  }
  SetInputModes();
  ChooseColours();
  MakeGlyphs();
  ReadCapabilities();
  if (options.mouse) {
    mouseOn_ = kMouseOn;
    mouseOff_ = kMouseOff;
  }
  CheckSize(true);
  restore::SetArmed(true);
  ScreenModesOn();
  return true;
}

// The rescue handlers, then curses on the terminal of type; false (with
// error) when the terminal cannot show a screen.
bool Core::OpenScreen(const std::string& type, std::string& error) {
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
  return true;
}

// Raw input without echo, and the modes kept as the program's own.
void Core::SetInputModes() {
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
}

// 16 colours, or 8 (bright ones bold), or none.
void Core::ChooseColours() {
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
}

// What each code page 437 byte is drawn as: its Unicode character, or an
// ASCII look-alike outside a UTF-8 locale.
void Core::MakeGlyphs() {
  for (int b = 0; b < 256; ++b) {
    const auto u = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    glyph_[b] =
        (utf8_ && ::wcwidth(u) == 1) ? u : static_cast<wchar_t>(Cp437ToAscii(static_cast<std::uint8_t>(b)));
  }
}

// The Linux console's lock states, the cursor style, the paste switches.
void Core::ReadCapabilities() {
  long keyboardLeds = 0;
  console_ = ::ioctl(inFd_, KDGKBLED, &keyboardLeds) == 0;
  cursorStyle_ = CursorStyleCaps();
  pasteOn_ = CapabilityOr("BE", kPasteOn);
  pasteOff_ = CapabilityOr("BD", kPasteOff);
}

void Core::ScreenModesOn() { WriteRaw(outFd_, pasteOn_ + mouseOn_); }

// curses' own output is flushed at every update, so these bytes come after it.
void Core::ScreenModesOff() {
  std::string bytes = mouseOff_ + pasteOff_;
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
  EndDrawing();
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

}  // namespace terminal_detail

namespace {

using terminal_detail::Core;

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
  TerminalOptions options;
  const char* mouse = std::getenv("TQ_MOUSE");
  options.mouse = mouse == nullptr || std::string_view(mouse) != "0";
  options.multiplexed = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  return OpenTerminal(options);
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
