// The names a data folder may hold, and the DOS names the programs look up
// in it: the input's first line names up to eight entries (each led by a
// byte that makes it a file, a folder, a FIFO, a link to a device or a
// dangling link), made in an empty folder; the lines after it are DOS names
// resolved, matched, opened and created there. Names may be case twins,
// bytes that are no UTF-8, or anything but "/" and NUL. Every answer stays
// inside its drive; a match is an entry spelled alike without regard to
// case, the first of them in name order; a file opened or created is a
// regular file (never a FIFO, a device or a link, so nothing can hang or
// be written through); reads of what is found never block.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_folder.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<std::string_view> Split(std::string_view text, char at, std::size_t most) {
  std::vector<std::string_view> parts;
  while (parts.size() < most) {
    const std::size_t end = text.find(at);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// An entry name of the folder: no "/", no NUL, not "." or "..".
std::string EntryName(std::string_view raw) {
  std::string name(raw.substr(0, 40));
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (name.empty() || name == "." || name == "..") name = "_" + name;
  return name;
}

void Make(const fs::path& path, unsigned kind) {
  std::error_code ignored;
  switch (kind % 5) {
    case 0:
      tq::platform::DataFile(path).Write(0, "0123");
      break;
    case 1:
      fs::create_directory(path, ignored);
      break;
    case 2:
      ::mkfifo(path.c_str(), 0644);
      break;
    case 3:
      fs::create_symlink("/dev/null", path, ignored);
      break;
    default:
      fs::create_symlink(path.string() + ".nowhere", path, ignored);
      break;
  }
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const std::string p = path.lexically_normal().string();
  const std::string f = folder.lexically_normal().string();
  return p.rfind(f, 0) == 0 && path.string().find("/../") == std::string::npos;
}

// The entries of a folder spelled like part without regard to case.
std::vector<std::string> Spelled(const fs::path& dir, std::string_view part) {
  std::vector<std::string> names;
  if (DIR* folder = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != ".." && tq::platform::SameText(name, part)) names.emplace_back(name);
    }
    ::closedir(folder);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& scratch = tq::fuzzing::ScratchFolder();
  const fs::path folder = scratch / "data";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder / "B");
  const std::vector<std::string_view> lines =
      Split(std::string_view(reinterpret_cast<const char*>(data), size), '\n', 9);
  for (const std::string_view entry : Split(lines[0], '\t', 8)) {
    if (entry.empty()) continue;
    Make(folder / EntryName(entry.substr(1)), static_cast<unsigned char>(entry[0]));
  }
  const tq::platform::FileSystem files(folder, folder / "B");
  tq::platform::DirectoryListings listings;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view name = lines[i];
    const auto resolved = files.Resolve(name);
    const auto listed = files.Resolve(name, &listings);
    Require(resolved.has_value() == listed.has_value());
    if (!resolved) {
      Require(!files.Open(name) && !files.OpenExisting(name) && !files.Spelled(name));
      continue;
    }
    Require(Inside(*resolved, folder));
    // The last part: the entry spelled so when there is one, else the
    // first entry spelled alike without regard to case, else as given.
    std::string_view part =
        name.substr(name.rfind('\\') == std::string_view::npos ? 0 : name.rfind('\\') + 1);
    if (name.find('\\') == std::string_view::npos && part.size() >= 2 && part[1] == ':')
      part.remove_prefix(2);
    if (!part.empty() && part != "." && resolved->filename() == fs::path(std::string(part)).filename()) {
      // nothing matched differently: no other entry spelled alike comes first
      const std::vector<std::string> twins = Spelled(resolved->parent_path(), part);
      struct stat exact {};
      if (!twins.empty() && ::lstat((resolved->parent_path() / std::string(part)).c_str(), &exact) != 0) {
        __builtin_trap();
      }
    } else if (!part.empty() && part != ".") {
      const std::vector<std::string> twins = Spelled(resolved->parent_path(), part);
      Require(!twins.empty());
      std::string first = twins.front();
      for (const std::string& t : twins) first = std::min(first, t);
      Require(resolved->filename().string() == first);
    }
    if (const auto found = files.OpenExisting(name)) {
      struct stat info {};
      Require(::stat(found->Path().c_str(), &info) == 0 && S_ISREG(info.st_mode));
      (void)found->ReadAll();
      (void)found->Read(1, 2);
    }
    if (const auto made = files.Open(name)) {
      struct stat info {};
      Require(::lstat(made->Path().c_str(), &info) == 0 && S_ISREG(info.st_mode));
      Require(Inside(made->Path(), folder));
      (void)made->Read(0, 4);
      (void)made->Write(4, "x");
    }
  }
  return 0;
}
