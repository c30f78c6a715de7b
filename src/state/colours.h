// Colours as roles: what a cell is for (a window, the bar, a field ...)
// names its colour, and one table gives each role's pair for the colour and
// the monochrome display.
#pragma once

namespace tq::platform {
struct TextScreen;
}  // namespace tq::platform

namespace tq::state {

struct ColourPair {
  int foreground = 7;
  int background = 0;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

enum class DisplayMode { kColour, kMono };

enum class ColourRole {
  kWindow,             // list and reference windows
  kBar,                // the bar over a window's current entry
  kFirstAlternative,   // the first alternative of a connection
  kSecondAlternative,  // the second alternative
  kField,              // a field's text, the time-type letter, frame lines, lock indicators
  kChosen,             // the selected word of a choice, after editing
  kNormal,             // plain text: the other word of a choice, a cleared screen
  kChoiceEditing,      // the selected word while the choice is edited (blinking)
  kMessage,            // the loading line
  kMenuAnswer,         // the row a menu's answer is read on before the database is loaded
  kKeyName,            // a key's name on the label bar
  kKeyLabel,           // what the key does, beside its name
  kHidden,             // black on black: where typed-back answers must not show
};
inline constexpr int kColourRoleCount = 13;

// The role's colours on the display.
ColourPair Colour(DisplayMode mode, ColourRole role);

// Makes the role's colours the screen's current colours.
void UseColour(platform::TextScreen& screen, DisplayMode mode, ColourRole role);

}  // namespace tq::state
