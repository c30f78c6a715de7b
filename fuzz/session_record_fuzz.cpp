// The session record as another program left it: arbitrary bytes read back,
// written again and read once more must give the same record; the screen
// manager takes up the session from it (a window file named there, or
// tq.win beside it) without crashing. The tq.win here is a small one: the
// reader of window files has a target of its own, and the shipped file
// would cost every input its whole parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "popup/session.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kWindowFile = R"(
menu Main
  at 5 10
  text 1 "HEADING"
  item 1 "Apple" answer "A1"
end
message Error1
  at 21 21
  width 36
  text 1 ""
end
)";

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto& folder = fuzzing::ScratchFolder();
  const auto path = folder / "session";
  WriteFile(path, bytes);
  const std::optional<popup::SessionRecord> record = popup::ReadSession(path);
  Require(record.has_value());
  const auto again = folder / "session-again";
  Require(popup::WriteSession(again, *record));
  const std::optional<popup::SessionRecord> reread = popup::ReadSession(again);
  Require(reread && reread->windowFile == record->windowFile && reread->pendingMacro == record->pendingMacro);

  // The window file named by the record is looked for in the scratch
  // folder (which holds tq.win): a name elsewhere could be any file of the
  // machine.
  if (record->windowFile.find('/') != std::string::npos) return 0;
  static const bool written = [&] {
    WriteFile(folder / "tq.win", kWindowFile);
    return true;
  }();
  (void)written;
  const auto resumed = folder / "session-resumed";
  popup::SessionRecord inFolder = *record;
  if (!inFolder.windowFile.empty()) inFolder.windowFile = (folder / inFolder.windowFile).string();
  if (!popup::WriteSession(resumed, inFolder)) return 0;
  platform::VirtualDisplay display;
  platform::ScriptKeys keys;
  platform::RecordingRunner runner;
  platform::Machine machine(display, keys, platform::Clock({}, true),
                            platform::FileSystem(folder, folder / "B"),
                            platform::Printer((folder / "PRINTER.TXT").string()), runner);
  popup::ScreenManager manager(machine, resumed);
  (void)manager.Resume();
  return 0;
}
