// A private scratch folder for one fuzz process, removed at exit. On a
// memory file system when there is one, so that the databases the tools
// write there (and sync, file by file) cost no disk: on a disk the targets
// that run tqdata make several times fewer executions a second.
#pragma once

#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tq::fuzzing {

// A folder we may write on a file system held in memory (tmpfs, ramfs).
inline bool InMemory(const std::filesystem::path& folder) {
  constexpr long kTmpfs = 0x01021994;
  constexpr long kRamfs = 0x858458f6;
  struct statfs info {};
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0 &&
         statfs(folder.c_str(), &info) == 0 && (info.f_type == kTmpfs || info.f_type == kRamfs);
}

// The first memory folder of /dev/shm, XDG_RUNTIME_DIR, TMPDIR and /tmp;
// otherwise the system's temporary folder, said once on standard error.
inline std::filesystem::path ScratchBase() {
  std::vector<std::filesystem::path> candidates = {"/dev/shm"};
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value == '/')
      candidates.emplace_back(value);
  }
  candidates.emplace_back("/tmp");
  for (const auto& candidate : candidates) {
    if (InMemory(candidate)) return candidate;
  }
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::fprintf(stderr, "fuzz: no memory file system to write in; the scratch folder is under %s (slower)\n",
               base.c_str());
  return base;
}

inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = ScratchBase() / ("tq-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

}  // namespace tq::fuzzing
