// Fuzz target: arbitrary text as a window file. Whatever parses must be
// usable: every window fits on the screen, drawing it and closing it again
// leaves the screen exactly as it was, and the lookups answer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "popup/draw.h"
#include "popup/stack.h"
#include "popup/window_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const popup::ParsedWindowFile parsed = popup::ParseWindowFile(text, "fuzz.win");
  if (!parsed.definitions) {
    if (parsed.error.rfind("fuzz.win:", 0) != 0) std::abort();
    return 0;
  }
  const popup::WindowFile& file = *parsed.definitions;
  platform::TextScreen screen;
  popup::WindowStack stack(screen);
  const auto before = screen.video;
  for (const popup::WindowDef& window : file.windows) {
    const popup::Box box = popup::WindowBox(window, window.top, window.left);
    if (box.top < 1 || box.left < 1 || box.bottom > platform::kRows || box.right > platform::kCols)
      std::abort();
    if (file.FindWindow(window.name) == nullptr) std::abort();
    const std::size_t level = stack.Open(window.name, box);
    popup::DrawWindow(stack, level, window, window.current);
  }
  stack.CloseAll();
  if (screen.video != before) std::abort();
  for (int row = 1; row <= platform::kRows; ++row) file.HelpAt("border", row, row * 3);
  return 0;
}
