// The window file: the full screens, menus, message windows, help texts and
// key macros of the screen manager, in a plain-text format that a person
// reads and edits (see resources/tq.win for the format, described in its
// head). Text is UTF-8 in the file and code page 437 once parsed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace tq::popup {

enum class FrameStyle { kSingle, kDouble, kNone };

struct ScreenDef {
  std::string name;
  std::array<std::uint8_t, platform::kVideoBytes> video{};  // character, attribute per cell
};

struct MenuItem {
  std::string shown;   // the text in the menu (ITMnn changes it)
  std::string answer;  // the text typed back when it is chosen
  bool enabled = true;
};

struct WindowDef {
  enum class Kind { kMenu, kMessage };
  Kind kind = Kind::kMenu;
  std::string name;
  int top = 1, left = 1;  // the frame's top-left corner
  int width = 0;          // content width, without margins and frame
  int margin = 1;         // blank columns on each side of the content
  FrameStyle frame = FrameStyle::kSingle;
  std::uint8_t colour = 0x1F, bar = 0x0E, disabled = 0x17, titleColour = 0x1E;
  std::string title, footer;       // drawn in the top and bottom frame lines
  bool centreText = false;         // text lines centred (menus' headings)
  bool movable = false;            // MOVE when the command names neither MOVE nor NOMOVE
  std::vector<std::string> texts;  // TXT1.. (TXT01 is the same line)
  std::vector<MenuItem> items;     // ITM01..
  int current = 1;                 // the item a menu opens on (POSnn)
};

// Rows and columns a window covers, frame included.
struct Box {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  friend bool operator==(const Box&, const Box&) = default;
};

struct HelpText {
  std::string window;                // help for this window; empty for a screen region
  Box region;                        // the region of a screen, when window is empty
  std::vector<std::string> screens;  // screens the region belongs to (empty: any)
  std::string title;
  std::vector<std::string> lines;
};

struct Macro {
  std::string name;  // as M= names it, e.g. "{Ctrl-2}"
  std::vector<platform::Key> keys;
};

struct WindowFile {
  std::vector<ScreenDef> screens;
  std::vector<WindowDef> windows;
  std::vector<HelpText> help;
  std::vector<Macro> macros;

  // Lookups by name, without regard to letter case; nullptr when missing.
  const ScreenDef* FindScreen(std::string_view name) const;
  const WindowDef* FindWindow(std::string_view name) const;
  WindowDef* FindWindow(std::string_view name);
  const Macro* FindMacro(std::string_view name) const;
  const HelpText* HelpForWindow(std::string_view name) const;
  // Help for the cell (row, col) of the screen shown last.
  const HelpText* HelpAt(std::string_view screen, int row, int col) const;
};

// The rows of a window: text lines, a rule when a menu has both, items.
int WindowHeight(const WindowDef& window);
// The box a window covers when its top-left corner is at (top, left).
Box WindowBox(const WindowDef& window, int top, int left);
// Names equal without regard to letter case.
bool SameName(std::string_view a, std::string_view b);

struct ParsedWindowFile {
  std::optional<WindowFile> definitions;
  std::string error;  // "file:line: what is wrong" when definitions is empty
};

// Parses a whole window file; fileName only labels the error messages.
ParsedWindowFile ParseWindowFile(std::string_view text, std::string_view fileName);

// One line of window-file text (UTF-8, {NNN} for a code) to code page 437;
// nullopt with a reason when a character has no code page 437 form.
std::optional<std::string> ToCodePage437(std::string_view utf8, std::string* reason = nullptr);

}  // namespace tq::popup
