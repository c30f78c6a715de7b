// Publishing a database directory. The new files go into a staging
// directory beside the target (marked as partial until complete), each
// written and synced; the files of the old directory that are not part of a
// database are hard-linked in (so that a kill never loses them); the staging
// directory is synced and then exchanged with the target in one rename call,
// so that the target is always either the old or the whole new database.
// Where the file system cannot exchange two directories, the old one is
// renamed aside first and the next run puts it back if the second rename
// never came. The parent is synced after the swap, and the old database,
// now under the staging name, is removed.
#include "tools/publish.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "data/dbdate.h"
#include "tools/database.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStagingTag = ".tqdata-new-";
constexpr std::string_view kOldTag = ".tqdata-old-";
// The names earlier versions of the tool gave the same directories.
constexpr std::string_view kEarlierStagingTag = ".new-";
constexpr std::string_view kEarlierOldTag = ".old-";
// Present in a staging directory until every file in it is complete.
constexpr std::string_view kPartialMarker = ".tqdata-partial";
constexpr int kMaxLinks = 40;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

int Step(const StepHook& hook, std::string_view step) { return hook ? hook(step) : 0; }

// Writes bytes into a new file and syncs it; 0 or an errno value.
int WriteDurably(const fs::path& path, std::string_view bytes, const std::string& name,
                 const StepHook& hook) {
  if (const int e = Step(hook, "write " + name)) {
    return e;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return errno;
  }
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error = errno;
    }
  }
  if (error == 0) {
    error = Step(hook, "fsync " + name);
  }
  if (error == 0 && ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  return error;
}

int SyncDirectory(const fs::path& dir, std::string_view step, const StepHook& hook) {
  if (const int e = Step(hook, step)) {
    return e;
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  int error = ::fsync(fd) != 0 ? errno : 0;
  // A file system that cannot sync a directory keeps its renames as it can.
  if (error == EINVAL || error == ENOTSUP) {
    error = 0;
  }
  ::close(fd);
  return error;
}

// Exchanges two directory entries in one call; an errno value on failure.
int Exchange([[maybe_unused]] const fs::path& a, [[maybe_unused]] const fs::path& b) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
#else
  return ENOSYS;
#endif
}

int Rename(const fs::path& from, const fs::path& to, std::string_view step, const StepHook& hook) {
  if (const int e = Step(hook, step)) {
    return e;
  }
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

fs::path WithoutTrailingSlash(const fs::path& p) { return p.has_filename() ? p : p.parent_path(); }

// The directory out stands for: absolute, the links of its parents
// resolved, and a link at its end followed to the directory it names.
std::optional<fs::path> Target(const fs::path& given, std::string& error) {
  std::error_code ec;
  fs::path out = WithoutTrailingSlash(fs::absolute(given, ec).lexically_normal());
  for (int hops = 0;; ++hops) {
    out = fs::weakly_canonical(out.parent_path(), ec) / out.filename();
    if (ec) {
      error = "cannot resolve " + given.string() + ": " + ec.message();
      return std::nullopt;
    }
    if (!fs::is_symlink(out, ec)) {
      return out;
    }
    if (hops == kMaxLinks) {
      error = given.string() + ": too many symbolic links";
      return std::nullopt;
    }
    const fs::path link = fs::read_symlink(out, ec);
    if (ec) {
      error = "cannot read the link " + out.string() + ": " + ec.message();
      return std::nullopt;
    }
    out = WithoutTrailingSlash((link.is_absolute() ? link : out.parent_path() / link).lexically_normal());
  }
}

bool IsFltDate(const fs::path& name) {
  return LowerName(name.filename().string()) == LowerName(data::kFltDateFileName);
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
    if (IsFltDate(entry.path())) {
      return "";
    }
  }
  if (ec) {
    return "cannot read " + out.string() + ": " + ec.message();
  }
  return empty ? ""
               : out.string() + " is not empty and holds no database (no fltdate.dat); it is left as it is";
}

// True when the current directory is out or lies inside it: replacing out
// would leave the shell in a deleted directory.
bool HoldsCurrentDirectory(const fs::path& out) {
  std::error_code ec;
  const fs::path real = fs::canonical(out, ec);
  if (ec) {
    return false;
  }
  const fs::path here = fs::current_path(ec);
  if (ec) {
    return false;
  }
  return std::mismatch(real.begin(), real.end(), here.begin(), here.end()).first == real.end();
}

// True when name is base + tag + digits.
bool IsSibling(std::string_view name, std::string_view base, std::string_view tag) {
  if (!name.starts_with(base) || !name.substr(base.size()).starts_with(tag)) {
    return false;
  }
  const std::string_view digits = name.substr(base.size() + tag.size());
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class Leftover { kNotOurs, kPartial, kDatabase };

// What a sibling directory with one of the tool's names holds. One that is
// marked partial, empty or holds only database files is the tool's to
// remove; so is a database with other files when those are links to the
// files of out (new-style names). Directories of the earlier naming moved
// the other files instead, so there they may be the only copy and stay.
Leftover LeftoverKind(const fs::path& dir, bool earlierNaming) {
  std::error_code ec;
  if (fs::is_symlink(dir, ec) || !fs::is_directory(dir, ec)) {
    return Leftover::kNotOurs;
  }
  bool database = false, others = false;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path name = entry.path().filename();
    if (name == kPartialMarker && !earlierNaming) {
      return Leftover::kPartial;
    }
    database = database || IsFltDate(name);
    others = others || !IsDatabaseFileName(name.string());
  }
  if (ec || (others && (!database || earlierNaming))) {
    return Leftover::kNotOurs;
  }
  return database ? Leftover::kDatabase : Leftover::kPartial;
}

// A new staging directory beside out with out's permissions.
std::optional<fs::path> MakeStaging(const fs::path& out, const StepHook& hook, int& error) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int tries = 0; tries < 100; ++tries) {
    fs::path candidate = out;
    candidate += std::string(kStagingTag) + std::to_string(random() % 1000000);
    if ((error = Step(hook, "mkdir staging")) != 0) {
      return std::nullopt;
    }
    if (::mkdir(candidate.c_str(), 0777) == 0) {
      std::error_code ec;
      const fs::file_status old = fs::status(out, ec);
      if (!ec && fs::is_directory(old)) {
        fs::permissions(candidate, old.permissions(), ec);
      }
      return candidate;
    }
    if (errno != EEXIST) {
      error = errno;
      return std::nullopt;
    }
  }
  error = EEXIST;
  return std::nullopt;
}

// Removes a directory of the tool's such that a cut at any point leaves
// one that the next run still knows as its own: it is marked partial
// first, and the marker goes last.
void RemoveMarked(const fs::path& dir, const StepHook& hook) {
  const fs::path marker = dir / kPartialMarker;
  if (Step(hook, "mark old") != 0) {
    return;
  }
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    return;  // left for the next run
  }
  ::close(fd);
  std::error_code ec;
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path() != marker) {
      entries.push_back(entry.path());
    }
  }
  for (const fs::path& entry : entries) {
    if (Step(hook, "remove " + entry.filename().string()) != 0) {
      return;
    }
    fs::remove_all(entry, ec);
  }
  fs::remove(marker, ec);
  fs::remove(dir, ec);
}

// Links (or, where links cannot be made, copies) the entries of old that
// are not part of a database into staging.
std::string CarryOver(const fs::path& old, const fs::path& staging, const StepHook& hook) {
  std::error_code ec;
  if (!fs::is_directory(old, ec)) {
    return "";
  }
  for (const auto& entry : fs::directory_iterator(old, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsDatabaseFileName(name)) {
      continue;
    }
    if (const int e = Step(hook, "carry " + name)) {
      return "cannot keep " + entry.path().string() + ": " + ErrnoText(e);
    }
    constexpr auto kTree = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    std::error_code linked;
    fs::copy(entry.path(), staging / name, kTree | fs::copy_options::create_hard_links, linked);
    std::error_code copied;
    if (linked) {
      fs::copy(entry.path(), staging / name, kTree | fs::copy_options::overwrite_existing, copied);
    }
    if (copied) {
      return "cannot keep " + entry.path().string() + ": " + copied.message();
    }
  }
  return ec ? "cannot read " + old.string() + ": " + ec.message() : "";
}

// Every file of the set in staging, synced, then the old directory's other
// files; the partial marker goes last. An error text, or "".
std::string FillStaging(const fs::path& staging, const fs::path& out, const FileSet& files,
                        const StepHook& hook) {
  const std::string marker(kPartialMarker);
  if (const int e = WriteDurably(staging / marker, "", marker, hook)) {
    return "cannot write in " + staging.string() + ": " + ErrnoText(e);
  }
  for (const std::string& name : files.names) {
    if (const int e = WriteDurably(staging / name, files.bytes(name), name, hook)) {
      return "cannot write " + (staging / name).string() + ": " + ErrnoText(e);
    }
  }
  if (std::string kept = CarryOver(out, staging, hook); !kept.empty()) {
    return kept;
  }
  if (const int e = Step(hook, "remove marker"); e != 0 || ::unlink((staging / marker).c_str()) != 0) {
    return "cannot complete " + staging.string() + ": " + ErrnoText(e != 0 ? e : errno);
  }
  if (const int e = SyncDirectory(staging, "fsync staging", hook)) {
    return "cannot sync " + staging.string() + ": " + ErrnoText(e);
  }
  return "";
}

// Puts staging in place of out without ever leaving out missing where the
// system can exchange directories; afterwards staging holds the old one.
std::string Swap(const fs::path& staging, const fs::path& out, const StepHook& hook) {
  std::error_code ec;
  if (!fs::exists(out, ec)) {
    const int e = Rename(staging, out, "rename", hook);
    return e == 0 ? "" : "cannot put the new database in place at " + out.string() + ": " + ErrnoText(e);
  }
  int e = Step(hook, "exchange");
  if (e == 0) {
    e = Exchange(staging, out);
  }
  if (e == 0) {
    return "";
  }
  if (e != ENOSYS && e != EINVAL && e != ENOTSUP) {
    return "cannot put the new database in place at " + out.string() + ": " + ErrnoText(e);
  }
  // No exchange here: two renames, undone by the next run if cut between.
  fs::path old = staging;
  old.replace_filename(
      out.filename().string() + std::string(kOldTag) +
      staging.filename().string().substr(out.filename().string().size() + kStagingTag.size()));
  if ((e = Rename(out, old, "rename aside", hook)) != 0) {
    return "cannot move " + out.string() + " aside: " + ErrnoText(e);
  }
  if ((e = Rename(staging, out, "rename", hook)) != 0) {
    ::rename(old.c_str(), out.c_str());
    return "cannot put the new database in place at " + out.string() + ": " + ErrnoText(e);
  }
  if ((e = Rename(old, staging, "rename old", hook)) != 0) {
    RemoveMarked(old, {});
  }
  return "";
}

}  // namespace

void TidyInterruptedWrites(const fs::path& out) {
  struct Found {
    fs::path dir;
    bool earlierNaming;
  };
  std::error_code ec;
  const std::string base = out.filename().string();
  std::vector<Found> staging, old;
  for (const auto& entry : fs::directory_iterator(out.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (IsSibling(name, base, kStagingTag)) {
      staging.push_back({entry.path(), false});
    }
    if (IsSibling(name, base, kEarlierStagingTag)) {
      staging.push_back({entry.path(), true});
    }
    if (IsSibling(name, base, kOldTag)) {
      old.push_back({entry.path(), false});
    }
    if (IsSibling(name, base, kEarlierOldTag)) {
      old.push_back({entry.path(), true});
    }
  }
  if (!fs::exists(fs::symlink_status(out, ec))) {
    for (auto it = old.begin(); it != old.end(); ++it) {
      if (LeftoverKind(it->dir, it->earlierNaming) == Leftover::kDatabase &&
          ::rename(it->dir.c_str(), out.c_str()) == 0) {
        old.erase(it);
        break;
      }
    }
  }
  for (const std::vector<Found>* list : {&staging, &old}) {
    for (const Found& f : *list) {
      if (LeftoverKind(f.dir, f.earlierNaming) != Leftover::kNotOurs) {
        RemoveMarked(f.dir, {});
      }
    }
  }
}

std::string PublishDirectory(const fs::path& given, const std::map<std::string, std::string>& files,
                             const StepHook& hook) {
  FileSet set;
  set.names.reserve(files.size());
  for (const auto& entry : files) {
    set.names.push_back(entry.first);
  }
  set.bytes = [&files](const std::string& name) { return files.at(name); };
  return PublishDirectory(given, set, hook);
}

std::string PublishDirectory(const fs::path& given, const FileSet& files, const StepHook& hook) {
  if (given.empty()) {
    return "no output directory given";
  }
  std::string error;
  const std::optional<fs::path> out = Target(given, error);
  if (!out) {
    return error;
  }
  std::error_code ec;
  fs::create_directories(out->parent_path(), ec);
  if (ec) {
    return "cannot create " + out->parent_path().string() + ": " + ec.message();
  }
  TidyInterruptedWrites(*out);
  if (std::string refusal = ReplaceRefusal(*out); !refusal.empty()) {
    return refusal;
  }
  if (HoldsCurrentDirectory(*out)) {
    return given.string() +
           " is the current directory or holds it; the new database takes that directory's place, which "
           "would leave the shell in a deleted directory: run this from outside it (for example cd .. first)";
  }
  int e = 0;
  const std::optional<fs::path> staging = MakeStaging(*out, hook, e);
  if (!staging) {
    return "cannot create a directory beside " + out->string() + ": " + ErrnoText(e);
  }
  error = FillStaging(*staging, *out, files, hook);
  if (error.empty()) {
    error = Swap(*staging, *out, hook);
  }
  if (!error.empty()) {
    RemoveMarked(*staging, {});
    return error;
  }
  e = SyncDirectory(out->parent_path(), "fsync parent", hook);
  RemoveMarked(*staging, hook);  // now the old database
  if (e != 0) {
    return "the new database is in place, but " + out->parent_path().string() +
           " could not be synced: " + ErrnoText(e);
  }
  return "";
}

}  // namespace tq::tools
