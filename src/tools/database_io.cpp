// Database directories: reading the coded files of a directory without
// regard to case, and writing a database into a fresh directory that takes
// the place of the old one only when every file is complete.
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include "data/dbdate.h"
#include "platform/files.h"
#include "tools/database.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;

bool IsDatabaseFileName(const std::string& lower) {
  const auto endsWith = [&](std::string_view s) { return lower.size() >= s.size() && lower.ends_with(s); };
  return endsWith(".flt") || endsWith(".dta") || lower == LowerName(data::kFltDateFileName);
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// A name beside out that does not exist yet.
fs::path SiblingName(const fs::path& out, std::string_view tag) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (;;) {
    fs::path candidate = out;
    candidate += Cat({".", std::string(tag)}) + "-" + std::to_string(random() % 1000000);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) {
      return candidate;
    }
  }
}

// Why out may not be replaced, or "".
std::string ReplaceRefusal(const fs::path& out) {
  std::error_code ec;
  if (!fs::exists(out, ec)) {
    return "";
  }
  if (!fs::is_directory(out, ec)) {
    return out.string() + " exists and is not a directory";
  }
  bool empty = true;
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    empty = false;
    if (LowerName(entry.path().filename().string()) == LowerName(data::kFltDateFileName)) {
      return "";
    }
  }
  if (ec) {
    return "cannot read " + out.string() + ": " + ec.message();
  }
  return empty ? ""
               : out.string() + " is not empty and holds no database (no fltdate.dat); it is left as it is";
}

// Moves the entries of old that the new database does not hold into fresh.
std::string KeepOtherFiles(const fs::path& old, const fs::path& fresh, const DatabaseFiles& files) {
  std::set<std::string> written;
  for (const auto& [name, bytes] : files) {
    written.insert(LowerName(name));
  }
  std::error_code ec;
  if (!fs::exists(old, ec)) {
    return "";
  }
  for (const auto& entry : fs::directory_iterator(old, ec)) {
    const std::string name = entry.path().filename().string();
    if (written.count(LowerName(name))) {
      continue;
    }
    fs::rename(entry.path(), fresh / name, ec);
    if (ec) {
      return "cannot keep " + entry.path().string() + ": " + ec.message();
    }
  }
  return ec ? "cannot read " + old.string() + ": " + ec.message() : "";
}

}  // namespace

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

std::string WriteDatabaseDirectory(const fs::path& given, const DatabaseFiles& files) {
  if (given.empty()) {
    return "no output directory given";
  }
  std::error_code ec;
  fs::path out = fs::absolute(given, ec).lexically_normal();
  if (!out.has_filename()) {
    out = out.parent_path();
  }
  if (std::string refusal = ReplaceRefusal(out); !refusal.empty()) {
    return refusal;
  }
  const fs::path parent = out.has_parent_path() ? out.parent_path() : fs::path(".");
  fs::create_directories(parent, ec);
  const fs::path fresh = SiblingName(out, "new");
  if (!fs::create_directory(fresh, ec)) {
    return "cannot create " + fresh.string() + ": " + ec.message();
  }
  for (const auto& [name, bytes] : files) {
    if (!WriteWhole(fresh / name, bytes)) {
      fs::remove_all(fresh, ec);
      return "cannot write " + (fresh / name).string();
    }
  }
  if (std::string kept = KeepOtherFiles(out, fresh, files); !kept.empty()) {
    return kept;
  }
  const fs::path old = SiblingName(out, "old");
  if (fs::exists(out, ec)) {
    fs::rename(out, old, ec);
    if (ec) {
      return "cannot move " + out.string() + " aside: " + ec.message();
    }
  }
  fs::rename(fresh, out, ec);
  if (ec) {
    std::error_code back;
    fs::rename(old, out, back);
    return "cannot put " + fresh.string() + " in place: " + ec.message();
  }
  fs::remove_all(old, ec);
  return "";
}

}  // namespace tq::tools
