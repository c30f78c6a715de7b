// DOS-style file names over a Linux directory tree. A name may start with
// "B:" (the drive-B folder) and use "\" between folders; every component is
// matched against the directory without regard to case, and a missing one
// keeps the spelling given, so "MONO.INF" and "mono.inf" are one file.
// A name can never leave its drive: "..", host paths with "/" and other
// drive letters are refused. Files are opened per operation and closed
// again, as the programs expect of every file but the index files.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/text.h"

namespace tq::platform {

namespace fs = std::filesystem;

namespace {

// The components of a name after its drive, or nullopt when one is unsafe.
std::optional<std::vector<std::string>> Components(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\') {
      continue;
    }
    const std::string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") {
      continue;
    }
    if (part == "..") {
      return std::nullopt;
    }
    parts.emplace_back(part);
  }
  return parts;
}

// The entry of dir whose name equals part without regard to case; the exact
// spelling wins, otherwise the first in name order, so the answer is stable.
std::optional<std::string> MatchInDirectory(const fs::path& dir, const std::string& part,
                                            DirectoryListings* listings) {
  std::error_code error;
  if (fs::exists(dir / part, error)) {
    return part;
  }
  if (listings != nullptr) {
    return listings->Match(dir, part);
  }
  // The names straight from the directory: a data folder holds a few
  // hundred files, and the guide looks up its window file there at start.
  std::optional<std::string> best;
  DIR* folder = dir.empty() ? nullptr : ::opendir(dir.c_str());
  if (folder == nullptr) {
    return best;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && SameText(name, part) && (!best || name < *best)) {
      best = std::string(name);
    }
  }
  ::closedir(folder);
  return best;
}

// An open descriptor closed on every way out.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};

// A data file opened for reading: the open never waits (a FIFO or a device
// in a data folder must not hold up the guide), and anything but a regular
// file is refused as if it could not be opened.
int OpenRegularForReading(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::size_t PreadAll(int fd, std::int64_t offset, char* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      break;
    }
    got += static_cast<std::size_t>(r);
  }
  return got;
}

std::string ReadAt(int fd, std::int64_t offset, std::size_t n) {
  std::string bytes(n, '\0');
  bytes.resize(PreadAll(fd, offset, bytes.data(), n));
  return bytes;
}

// The drive folder and the components of a DOS name; nullopt when unsafe.
struct SplitName {
  fs::path drive;
  std::vector<std::string> parts;
};

std::optional<SplitName> Split(std::string_view dosName, const fs::path& current, const fs::path& driveB) {
  if (dosName.find('\0') != std::string_view::npos || dosName.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  SplitName split{current, {}};
  if (dosName.size() >= 2 && dosName[1] == ':') {
    if (UpperChar(dosName[0]) != 'B') {
      return std::nullopt;
    }
    split.drive = driveB;
    dosName.remove_prefix(2);
  }
  auto parts = Components(dosName);
  if (!parts || parts->empty()) {
    return std::nullopt;
  }
  split.parts = std::move(*parts);
  return split;
}

}  // namespace

std::optional<std::string> DirectoryListings::Match(const fs::path& dir, std::string_view part) {
  auto [folder, added] = folders_.try_emplace(dir);
  std::vector<std::string>& names = folder->second;
  if (added) {
    if (DIR* listed = dir.empty() ? nullptr : ::opendir(dir.c_str())) {
      while (const dirent* entry = ::readdir(listed)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
          names.emplace_back(name);
        }
      }
      ::closedir(listed);
    }
  }
  const std::string* best = nullptr;
  for (const std::string& name : names) {
    if (SameText(name, part) && (best == nullptr || name < *best)) {
      best = &name;
    }
  }
  return best != nullptr ? std::optional<std::string>(*best) : std::nullopt;
}

std::string DataFile::Read(std::int64_t offset, std::size_t n) const {
  if (offset < 0 || n == 0) {
    return {};
  }
  Fd file(OpenRegularForReading(path_));
  if (file.fd < 0) {
    return {};
  }
  return ReadAt(file.fd, offset, n);
}

std::size_t DataFile::ReadInto(std::int64_t offset, char* out, std::size_t n) const {
  if (offset < 0 || n == 0) {
    return 0;
  }
  Fd file(OpenRegularForReading(path_));
  return file.fd < 0 ? 0 : PreadAll(file.fd, offset, out, n);
}

bool DataFile::Write(std::int64_t offset, std::string_view bytes) const {
  if (offset < 0) {
    return false;
  }
  // Never through a link: in a shared data folder it may be another
  // user's, pointing at a file of the one running the guide.
  Fd file(::open(path_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (file.fd < 0) {
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t r =
        ::pwrite(file.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(r);
  }
  return true;
}

std::int64_t DataFile::Length() const {
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) {
    return 0;
  }
  return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) {
    return std::nullopt;
  }
  // Read to the end rather than to the size, so that pipes work too.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t r = ::read(file.fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(r));
  }
  return bytes;
}

FileIdentity IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return {};
  }
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<std::string> UnreadableReason(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  if (errno == ENOENT || errno == ENOTDIR) {
    return std::nullopt;
  }
  return std::string(std::strerror(errno));
}

std::string DataFile::ReadAll() const {
  Fd file(OpenRegularForReading(path_));
  if (file.fd < 0) {
    return {};
  }
  struct stat info {};
  ::fstat(file.fd, &info);
  return ReadAt(file.fd, 0, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
}

std::optional<std::int16_t> DataFile::ReadRecord2(std::int64_t record) const {
  if (record < 1) {
    return std::nullopt;
  }
  const std::string bytes = Read((record - 1) * 2, 2);
  if (bytes.size() != 2) {
    return std::nullopt;
  }
  const auto low = static_cast<std::uint8_t>(bytes[0]);
  const auto high = static_cast<std::uint8_t>(bytes[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

FileSystem FileSystem::FromEnvironment() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  if (error) {
    current = ".";
  }
  const char* driveB = std::getenv("TQ_DRIVE_B");
  fs::path b = (driveB != nullptr && *driveB != '\0') ? fs::path(driveB) : current / "B";
  if (b.is_relative()) {
    b = current / b;
  }
  return FileSystem(current, b);
}

std::optional<fs::path> FileSystem::Resolve(std::string_view dosName, DirectoryListings* listings) const {
  const auto split = Split(dosName, current_, driveB_);
  if (!split) {
    return std::nullopt;
  }
  fs::path path = split->drive;
  bool exists = true;  // once a component is missing, the rest are too
  for (const std::string& part : split->parts) {
    std::optional<std::string> found = exists ? MatchInDirectory(path, part, listings) : std::nullopt;
    exists = found.has_value();
    path /= found ? *found : part;
  }
  return path;
}

std::optional<fs::path> FileSystem::Spelled(std::string_view dosName) const {
  const auto split = Split(dosName, current_, driveB_);
  if (!split) {
    return std::nullopt;
  }
  fs::path path = split->drive;
  for (const std::string& part : split->parts) {
    path /= part;
  }
  return path;
}

std::optional<DataFile> FileSystem::Open(std::string_view dosName, DirectoryListings* listings) const {
  const auto path = Resolve(dosName, listings);
  if (!path) {
    return std::nullopt;
  }
  if (listings != nullptr) {
    listings->Forget();  // what is created here is in no listing
  }
  std::error_code error;
  fs::create_directories(path->parent_path(), error);
  // Made new with O_EXCL, opened without following a link: a link planted
  // in the data folder is refused rather than written through.
  struct stat info {};
  const bool missing = ::lstat(path->c_str(), &info) != 0 && errno == ENOENT;
  if (!missing && S_ISLNK(info.st_mode)) {
    // A link to a regular file is read through (a database of links to a
    // shared copy); DataFile::Write never follows it.
    struct stat target {};
    if (::stat(path->c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
      return std::nullopt;
    }
    return DataFile(*path);
  }
  const int create = missing ? O_CREAT | O_EXCL : 0;
  int fd = ::open(path->c_str(), O_RDWR | create | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0 && errno == EEXIST) {  // made by another meanwhile
    fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) {
    return std::nullopt;
  }
  // A FIFO or a device in a data file's place is never read or written.
  struct stat opened {};
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  if (!regular) {
    return std::nullopt;
  }
  return DataFile(*path);
}

std::optional<DataFile> FileSystem::OpenExisting(std::string_view dosName,
                                                 DirectoryListings* listings) const {
  const auto path = Resolve(dosName, listings);
  std::error_code error;
  if (!path || !fs::is_regular_file(*path, error)) {
    return std::nullopt;
  }
  return DataFile(*path);
}

}  // namespace tq::platform
