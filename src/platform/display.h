// A back end that shows the text screen: the terminal, or nothing (tests).
#pragma once

#include <memory>
#include <string>

#include "platform/cells.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tq::platform {

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen model; sends only what changed since the last call.
  // The keyboard calls it before it waits: nothing is drawn in between.
  virtual void Present(const TextScreen& screen) = 0;
  // True when the display has colours (the emulated adapter follows it).
  virtual bool HasColours() const = 0;
  // Gives the terminal back as it was found (before exec, at the end); the
  // next Present takes it up again and draws the whole screen.
  virtual void Release() = 0;

  // A cell screen of the terminal's size instead of the text screen (the
  // map). The next Present of the text screen draws all of it again.
  virtual void PresentCells(const CellGrid& grid) { (void)grid; }
  // The terminal's size in cells (80 x 25 where it cannot tell), and
  // whether it shows Unicode beyond code page 437 (Braille dots).
  struct Size {
    int rows = kRows;
    int cols = kCols;
  };
  virtual Size CellSize() const { return {}; }
  virtual bool Unicode() const { return false; }
};

// The terminal back end on ncursesw, with its key input. Both live as long as
// the returned objects; the terminal is restored on every way out. When the
// terminal cannot be used, both are empty and error says why.
struct Terminal {
  std::unique_ptr<Display> display;
  std::unique_ptr<KeyInput> keys;
  std::string error;
};

// Where the terminal is; the defaults are the program's own terminal.
struct TerminalOptions {
  int inputFd = 0;
  int outputFd = 1;
  std::string termType;  // empty: $TERM
  int rows = 0;          // with cols: a fixed size instead of asking the terminal
  int cols = 0;
  bool mouse = true;  // ask the terminal to report the mouse while the screen is up
  // q, Esc and Ctrl-C end the program from the small-terminal notice; off,
  // they are dropped there as other keys are (a harness that must live on).
  bool leaveFromNotice = true;
  // Inside a terminal multiplexer (tmux, screen), which repeats only
  // one-byte characters whatever TERM promises: a line of frame glyphs is
  // then written out, not repeated.
  bool multiplexed = false;
};

// Only one terminal can be open at a time. The program's own terminal
// reports the mouse unless TQ_MOUSE is 0.
Terminal OpenTerminal();
Terminal OpenTerminal(const TerminalOptions& options);

}  // namespace tq::platform
