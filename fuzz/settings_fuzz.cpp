// The settings read from the environment: TQ_TODAY (a date text), TQ_PRINTER
// (a file, or "|command" taken apart without a shell; nothing is started),
// and TQ_DRIVE_B with the DOS names the programs resolve under it (the
// first byte picks the setting).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      if (const auto date = tq::platform::ParseTodayText(text)) {
        // A date that parses is a real one.
        if (date->month < 1 || date->month > 12 || date->day < 1 || date->day > 31) {
          __builtin_trap();
        }
      }
      break;
    case 1: {
      const tq::platform::PipeCommand command = tq::platform::ParsePipe(text);
      for (const std::string& word : command.words) {
        if (word.empty()) {
          __builtin_trap();
        }
      }
      break;
    }
    default: {
      // The drive-B folder and a name under it, split at the first newline;
      // resolving reads folders and creates nothing.
      const std::size_t cut = text.find('\n');
      const std::string folder(text.substr(0, cut));
      const std::string_view name = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
      const tq::platform::FileSystem files(std::filesystem::temp_directory_path(), folder);
      (void)files.Resolve(name);
      break;
    }
  }
  return 0;
}
