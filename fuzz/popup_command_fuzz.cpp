// Fuzz target: arbitrary bytes as screen-manager commands. Half of the input
// becomes keys for the menus and help windows, the rest is written through
// the BIOS character write as a program would send it, and also given to
// the parser and to Execute directly. Nothing may crash or hang; a key
// script that runs out ends a menu as it ends a scenario.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/command.h"
#include "popup/manager.h"

namespace {

using namespace tq;

constexpr const char* kWindowFile = R"(
menu Fruit
  at 5 10
  move yes
  text 1 "HEADING"
  item 1 "Apple" answer "A1"
  item 2 "Banana" disabled
  item 3 "Cherry"
end
message Error1
  at 21 21
  width 36
  text 1 ""
end
message Box
  at 2 2
  frame none
  margin 0
  text 1 "X"
end
help window Fruit
  |help
end
help region 1 1 25 80
  |anywhere
end
)";

const std::string_view kKeyNames[] = {"UP",  "DOWN", "HOME", "END",   "LEFT",  "RIGHT", "ENTER",
                                      "ESC", "F1",   "F12",  "SPACE", "\"a\"", "\"c\"", "F2"};

std::filesystem::path FolderPath() {
  return std::filesystem::temp_directory_path() / ("tq-popup-fuzz-" + std::to_string(::getpid()));
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FolderPath(), ignored);
}

// An empty current directory, so that "L=" finds nothing of the caller's.
const std::filesystem::path& EmptyFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::create_directories(FolderPath());
    std::atexit(RemoveFolder);
    return FolderPath();
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  popup::ParseCommand(input);

  const std::size_t half = size / 2;
  platform::VirtualDisplay display;
  platform::ScriptKeys keys;
  for (std::size_t i = 0; i < half; ++i) keys.Add(kKeyNames[data[i] % std::size(kKeyNames)]);
  platform::RecordingRunner runner;
  platform::Machine machine(display, keys,
                            platform::Clock(dates::Date{.month = 3, .day = 1, .year = 1989}, true),
                            platform::FileSystem(EmptyFolder(), EmptyFolder() / "B"),
                            platform::Printer((EmptyFolder() / "PRINTER.TXT").string()), runner);
  popup::ScreenManager manager(machine, std::nullopt);
  // Parsed once: the definitions do not depend on the input.
  static const popup::WindowFile definitions = [] {
    auto parsed = popup::ParseWindowFile(kWindowFile, "fuzz.win");
    if (!parsed.definitions) std::abort();
    return std::move(*parsed.definitions);
  }();
  manager.Use(definitions);

  const std::string_view commands = input.substr(half);
  try {
    for (char ch : commands) machine.WriteCharAttr(static_cast<std::uint8_t>(ch), 0x07);
    manager.Execute(commands);
    while (machine.keyboard.KeyWaiting()) machine.keyboard.ReadKey();
  } catch (const platform::ScriptEnded&) {
  }
  return 0;
}
