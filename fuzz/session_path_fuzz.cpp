// The session record's place from TQ_SESSION, XDG_RUNTIME_DIR and the
// terminal's device name (the input: three values separated by NUL, then
// the user id's low byte). TQ_SESSION, when set, is taken as it stands;
// otherwise the record is one file named after the user and the terminal
// (one path component, never leaving its folder) in the runtime folder
// when that is a folder that can be written, else under /tmp. A record
// written there is read back alike. The runtime folder is kept inside a
// scratch folder, so that no input reaches the machine's folders.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_folder.h"
#include "popup/session.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// A scratch folder holding a writable runtime folder "run" and a plain
// file "file" (not a folder).
const fs::path& Prepare() {
  static const fs::path& folder = []() -> const fs::path& {
    const fs::path& scratch = tq::fuzzing::ScratchFolder();
    fs::create_directories(scratch / "run");
    tq::popup::WriteSession(scratch / "file", {});
    return scratch;
  }();
  return folder;
}

std::vector<std::string> Values(std::string_view text, std::size_t n) {
  std::vector<std::string> values;
  while (values.size() + 1 < n) {
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos) break;
    values.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  values.emplace_back(text);
  values.resize(n);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& scratch = Prepare();
  if (size == 0) return 0;
  const unsigned uid = ::getuid();  // the private folder under /tmp is only made for this user
  const std::vector<std::string> v =
      Values(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 3);
  // Only the TQ_SESSION given is taken as a whole path; it is not written.
  const bool explicitSession = (data[0] & 1) != 0 && !v[0].empty();
  std::string runtime = v[1];
  for (char& c : runtime) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (runtime.empty() || runtime == "." || runtime == "..") runtime = "_" + runtime;
  const std::string runtimeFolder = (data[0] & 2) != 0   ? (scratch / runtime).string()
                                    : (data[0] & 4) != 0 ? (scratch / "run").string()
                                                         : std::string();
  const std::string terminal = v[2].substr(0, v[2].find('\0'));  // a C string, as ttyname gives it
  const fs::path path =
      tq::popup::SessionPathFrom(explicitSession ? v[0] : std::string(), runtimeFolder, terminal, uid);
  if (explicitSession) {
    Require(path == fs::path(v[0]));
    return 0;
  }
  const std::string name = path.filename().string();
  Require(name.rfind("tq-popup-" + std::to_string(uid) + "-", 0) == 0);
  Require(name.find('/') == std::string::npos && name != "." && name != "..");
  const fs::path folder = path.parent_path();
  Require(folder == fs::path(runtimeFolder) || folder == "/tmp" ||
          folder == "/tmp/tq-" + std::to_string(uid));
  // Written where it may be (a name past the folder's limit is refused by
  // the system, and reported by popup as any failed write).
  if (folder == scratch / "run" && name.size() < 200) {
    const tq::popup::SessionRecord record{"tq.win", "{Ctrl-2}"};
    Require(tq::popup::WriteSession(path, record));
    const auto back = tq::popup::ReadSession(path);
    Require(back && back->windowFile == record.windowFile && back->pendingMacro == record.pendingMacro);
    Require(tq::popup::RemoveSession(path));
  }
  return 0;
}
