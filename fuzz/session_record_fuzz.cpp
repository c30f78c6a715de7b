// The session record, which any program of the user may have left behind:
// read back from a file holding the input; a record read back is written
// and read again unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "popup/session.h"

namespace {

std::filesystem::path RecordPath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tq-session-fuzz-" + std::to_string(::getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = RecordPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const auto record = tq::popup::ReadSession(path);
  if (record && tq::popup::WriteSession(path, *record)) {
    const auto again = tq::popup::ReadSession(path);
    if (!again || again->windowFile != record->windowFile || again->pendingMacro != record->pendingMacro) {
      __builtin_trap();
    }
  }
  return 0;
}
