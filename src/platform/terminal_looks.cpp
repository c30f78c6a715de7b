// How the PC's screen looks on the terminal: attribute bytes as colours and
// attributes, the terminal's capabilities and cursor style,
// the bytes that give the terminal back, and the small-terminal notice's
// lines.
#include "platform/terminal_core.h"

namespace tq::platform::terminal_detail {

CellLook LookOf(std::uint8_t attribute, Colours colours) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  CellLook look;
  if (attribute & 0x80) {
    look.attrs |= kBlink;
  }
  // The same colour on itself is not seen on a colour display either.
  look.hidden = fg == bg;
  switch (colours) {
    case Colours::kSixteen:
      look.fg = fg;
      look.bg = bg;
      break;
    case Colours::kEight:
      look.fg = fg & 7;
      look.bg = bg;
      if (fg & 8) {
        look.attrs |= kBold;
      }
      // A bright colour on its own dark one (dark grey on black) would be
      // bold on the same colour, which many terminals do not brighten: it
      // takes the plain colour that stands out instead.
      if (look.fg == bg && !look.hidden) {
        look.fg = bg == 7 ? 0 : 7;
        look.attrs &= ~kBold;
      }
      break;
    case Colours::kNone:
      // Bright is bold; any background is reverse video, so that windows
      // stand out from the screen and a menu's bar (on black) from its
      // window, as the two colours set them apart on a colour display.
      if (fg & 8) {
        look.attrs |= kBold;
      }
      if (bg != 0) {
        look.attrs |= kReverse;
      }
      if (bg == 0 && (fg & 7) == 1) {
        look.attrs |= kUnderline;
      }
      break;
  }
  return look;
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
      bytes += Unpadded(text);
    }
  }
  bytes += CursorStyleCaps().reset;
  bytes += CapabilityOr("BD", kPasteOff);
  if (const char* text = Capability("rmcup"); text != nullptr && *text != '\0') {
    return bytes + Unpadded(text);
  }
  if (const char* cup = Capability("cup")) {
    if (const char* bottom = tiparm(cup, rows > 0 ? rows - 1 : 0, 0)) {
      bytes += Unpadded(bottom);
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
