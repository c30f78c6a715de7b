// The parsed window file: lookups by name and the geometry of windows. The
// parser itself is in window_parser.cpp.
#include "popup/window_file.h"

#include <cctype>

#include "platform/text.h"

namespace tq::popup {

namespace {

// The return type follows the list: a const list gives a pointer to const, a plain one a pointer
// that may be written through, so one body serves both FindWindow forms. Of entries with the same
// name the first wins. The pointer leads into the vector and is lost when that grows.
template <typename List>
auto FindNamed(List& list, std::string_view name) -> decltype(&list.front()) {
  for (auto& entry : list) {
    if (SameName(entry.name, name)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) { return platform::SameText(a, b); }

const ScreenDef* WindowFile::FindScreen(std::string_view name) const { return FindNamed(screens, name); }

const WindowDef* WindowFile::FindWindow(std::string_view name) const { return FindNamed(windows, name); }

WindowDef* WindowFile::FindWindow(std::string_view name) { return FindNamed(windows, name); }

const Macro* WindowFile::FindMacro(std::string_view name) const { return FindNamed(macros, name); }

// Entries with an empty window belong to screen regions and are passed over, so an empty name
// finds nothing.
const HelpText* WindowFile::HelpForWindow(std::string_view name) const {
  for (const HelpText& entry : help) {
    if (!entry.window.empty() && SameName(entry.window, name)) {
      return &entry;
    }
  }
  return nullptr;
}

// The first entry that fits wins, so where regions overlap their order in help decides. An entry
// listing other screens does not end the search.
const HelpText* WindowFile::HelpAt(std::string_view screen, int row, int col) const {
  for (const HelpText& entry : help) {
    if (!entry.window.empty() || !entry.region.Contains(row, col)) {
      continue;
    }
    if (entry.screens.empty()) {
      return &entry;
    }
    for (const std::string& name : entry.screens) {
      if (SameName(name, screen)) {
        return &entry;
      }
    }
  }
  return nullptr;
}

// A framed menu with 2 texts and 3 items takes 2 + 2 + 1 + 3 = 8 rows; without texts the rule goes
// too, leaving 5.
int WindowHeight(const WindowDef& window) {
  const int rule = !window.texts.empty() && !window.items.empty() ? 1 : 0;
  const int frame = window.frame == FrameStyle::kNone ? 0 : 2;
  return frame + static_cast<int>(window.texts.size()) + rule + static_cast<int>(window.items.size());
}

Box WindowBox(const WindowDef& window, int top, int left) {
  const int frame = window.frame == FrameStyle::kNone ? 0 : 2;
  const int width = window.width + 2 * window.margin + frame;
  // Both corners belong to the box, hence the - 1. Width 20 with margin 1 and a frame makes 24
  // columns, so left 10 gives right 33.
  return Box{top, left, top + WindowHeight(window) - 1, left + width - 1};
}

}  // namespace tq::popup
