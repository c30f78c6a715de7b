// How the PC's screen looks on the terminal: attribute bytes as curses
// colour pairs and attributes, the terminal's capabilities and cursor style,
// the bytes that give the terminal back, and the small-terminal notice's
// lines.
#include "platform/terminal_core.h"

namespace tq::platform::terminal_detail {

// PC colour number (0-7) to curses colour.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

}  // namespace tq::platform::terminal_detail
