// Database directories: reading the coded files of a directory without
// regard to case; writing one is publishing it (publish.cpp).
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/dbdate.h"
#include "platform/files.h"
#include "tools/database.h"

namespace tq::tools {

namespace fs = std::filesystem;

bool IsDatabaseFileName(std::string_view name) {
  const std::string lower = LowerName(name);
  const auto endsWith = [&](std::string_view s) { return lower.size() >= s.size() && lower.ends_with(s); };
  return endsWith(".flt") || endsWith(".dta") || lower == LowerName(data::kFltDateFileName);
}

std::optional<DatabaseFiles> ReadDatabaseDirectory(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + " is not a directory";
    return std::nullopt;
  }
  DatabaseFiles files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string lower = LowerName(entry.path().filename().string());
    if (!entry.is_regular_file(ec) || !IsDatabaseFileName(lower)) {
      continue;
    }
    const auto bytes = platform::ReadWholeFile(entry.path());
    if (!bytes) {
      error = "cannot read " + entry.path().string();
      return std::nullopt;
    }
    files[lower] = *bytes;
  }
  if (ec) {
    error = "cannot read " + dir.string() + ": " + ec.message();
    return std::nullopt;
  }
  return files;
}

std::string WriteDatabaseDirectory(const fs::path& out, const DatabaseFiles& files, const StepHook& hook) {
  return PublishDirectory(out, files, hook);
}

std::string WriteDatabaseDirectory(const fs::path& out, const StagedDatabase& database,
                                   const StepHook& hook) {
  return PublishDirectory(out, database.Files(), hook);
}

}  // namespace tq::tools
