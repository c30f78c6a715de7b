// The settings read from the environment: TQ_TODAY, TQ_PRINTER and
// TQ_DRIVE_B from the input (values separated by NUL), then a DOS name to
// resolve. Today's date must be a real day and read back from its own text;
// a printer pipe is taken apart into non-empty words without a shell and
// its readiness asked (the command is looked up, never run); names resolve
// inside their directory or not at all. The current directory is a scratch
// folder with a few files, and drive B: lies inside it ("/" at the start
// and ".." are kept from leading out), so that no input lists the machine's
// folders.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The scratch folder as the current directory, holding a database file and
// a drive B: with a flight file in a sub-folder.
void Prepare() {
  static const bool done = [] {
    const fs::path& folder = tq::fuzzing::ScratchFolder();
    fs::create_directories(folder / "B" / "A");
    std::ofstream(folder / "fltdate.dat") << "ABC";
    std::ofstream(folder / "B" / "FLTDATE.DAT") << "ABC";
    std::ofstream(folder / "B" / "A" / "Denver.flt") << "000";
    Require(chdir(folder.c_str()) == 0);
    return true;
  }();
  (void)done;
}

void Set(const char* name, const std::string& value, bool present) {
  if (present) {
    setenv(name, value.c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// The drive-B setting kept inside the current directory.
std::string Contained(std::string_view value) {
  std::string kept;
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find('/', start), value.size());
    const std::string_view part = value.substr(start, end - start);
    if (!part.empty()) {
      if (!kept.empty()) kept += '/';
      kept += part == ".." ? "_.." : std::string(part);
    }
    start = end + 1;
  }
  return value.empty() ? std::string() : kept.empty() ? std::string("_") : kept;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path p = path.lexically_normal();
  fs::path f = folder.lexically_normal();
  if (!f.has_filename()) f = f.parent_path();
  return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tq;
  Prepare();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view values[4];
  bool present[4] = {false, false, false, false};
  for (int i = 0; i < 4 && !input.empty(); ++i) {
    const std::size_t end = input.find('\0');
    values[i] = input.substr(0, end);
    present[i] = true;
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  Set("TQ_TODAY", std::string(values[0]), present[0]);
  Set("TQ_PRINTER", std::string(values[1]), present[1]);
  Set("TQ_DRIVE_B", Contained(values[2]), present[2]);

  if (const auto today = platform::ParseTodayText(values[0])) {
    Require(today->month >= 1 && today->month <= 12 && today->day >= 1 && today->day <= 31);
    const platform::Clock clock(*today);
    Require(platform::ParseTodayText(clock.TodayText()) == today);
  }
  const platform::Clock clock = platform::Clock::FromEnvironment();
  const auto day = clock.Today();
  Require(day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31);

  for (const std::string& word : platform::ParsePipe(values[1]).words) Require(!word.empty());
  const fs::path& folder = fuzzing::ScratchFolder();
  const platform::Printer printer = platform::Printer::FromEnvironment(folder);
  (void)printer.Ready();

  const platform::FileSystem files = platform::FileSystem::FromEnvironment();
  const std::string_view names[] = {"B:FLTDATE.DAT", "B:\\A\\DENVER.FLT", "b:..",
                                    "B:../x",        "FLTDATE.DAT",       values[3]};
  for (const std::string_view name : names) {
    const auto resolved = files.Resolve(name);
    if (!resolved) continue;
    const bool onB = name.size() >= 2 && (name[0] == 'B' || name[0] == 'b') && name[1] == ':';
    Require(Inside(*resolved, onB ? files.DriveB() : files.CurrentDir()));
  }
  return 0;
}
