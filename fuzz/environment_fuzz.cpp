// The settings read from the environment: TQ_TODAY, TQ_PRINTER and
// TQ_DRIVE_B from the input (three values separated by NUL). Today's date
// must be a real day and read back from its own text; the printer's
// readiness is asked (a pipe's command is looked up, never run); names on
// drive B: resolve inside the drive's folder or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void Set(const char* name, std::string_view value, bool present) {
  if (present) {
    setenv(name, std::string(value).c_str(), 1);
  } else {
    unsetenv(name);
  }
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::string p = path.lexically_normal().string();
  const std::string f = folder.lexically_normal().string();
  return p.compare(0, f.size(), f) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view values[3];
  bool present[3] = {false, false, false};
  for (int i = 0; i < 3 && !input.empty(); ++i) {
    const std::size_t end = input.find('\0');
    values[i] = input.substr(0, end);
    present[i] = true;
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  Set("TQ_TODAY", values[0], present[0]);
  Set("TQ_PRINTER", values[1], present[1]);
  Set("TQ_DRIVE_B", values[2], present[2]);

  if (const auto today = platform::ParseTodayText(values[0])) {
    Require(today->month >= 1 && today->month <= 12 && today->day >= 1 && today->day <= 31);
    const platform::Clock clock(*today);
    Require(platform::ParseTodayText(clock.TodayText()) == today);
  }
  const platform::Clock clock = platform::Clock::FromEnvironment();
  const auto day = clock.Today();
  Require(day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31);

  const auto& folder = fuzzing::ScratchFolder();
  const platform::Printer printer = platform::Printer::FromEnvironment(folder);
  (void)printer.Ready();

  const platform::FileSystem files = platform::FileSystem::FromEnvironment();
  for (std::string_view name : {"B:FLTDATE.DAT", "B:\\A\\DENVER.FLT", "b:..", "B:../x", "FLTDATE.DAT"}) {
    const auto resolved = files.Resolve(name);
    if (resolved && (name[0] == 'B' || name[0] == 'b')) Require(Inside(*resolved, files.DriveB()));
  }
  return 0;
}
