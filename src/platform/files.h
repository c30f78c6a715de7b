// DOS-style files: names without regard to case, "\" as separator, "B:" as
// the directory named by TQ_DRIVE_B; open-or-create, bytes at offsets,
// length, 2-byte records, whole-file read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::platform {

// Which file stands at a path: a file replaced there (a database rebuilt
// and put in place) has another identity even at the same size.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;     // -1: nothing there
  std::int64_t modified = 0;  // nanoseconds
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
FileIdentity IdentityOf(const std::filesystem::path& path);

// Why a file that is there cannot be read (the system's reason, "Permission
// denied"); nullopt when it can be, or when there is no such file.
std::optional<std::string> UnreadableReason(const std::filesystem::path& path);

// The whole file's bytes; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

class DataFile {
 public:
  DataFile() = default;
  explicit DataFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

  // Up to n bytes from offset; fewer (or none) past the end.
  std::string Read(std::int64_t offset, std::size_t n) const;
  // The same into a buffer of the caller's (large reads need no text that
  // is filled first); returns the number of bytes read.
  std::size_t ReadInto(std::int64_t offset, char* out, std::size_t n) const;
  // Writes bytes at offset (the file grows as needed); false on failure.
  bool Write(std::int64_t offset, std::string_view bytes) const;
  std::int64_t Length() const;
  std::string ReadAll() const;
  // Random access file of 2-byte records, record 1 at offset 0: the signed
  // little-endian value, or nullopt past the end.
  std::optional<std::int16_t> ReadRecord2(std::int64_t record) const;

 private:
  std::filesystem::path path_;
};

// Directory listings kept by their owner for a while (one search, say), so
// that names matched without regard to case read each folder once. Entries
// made or removed after a folder was listed are not seen; the file layer
// forgets the listings when it creates anything through them.
class DirectoryListings {
 public:
  // The entry of dir equal to part without regard to case, the first in name
  // order; nullopt for none.
  std::optional<std::string> Match(const std::filesystem::path& dir, std::string_view part);
  void Forget() { folders_.clear(); }

 private:
  // Per folder: its entries' names as read. A few hundred names scanned a
  // few times cost less than building an index of them for each process.
  std::map<std::filesystem::path, std::vector<std::string>> folders_;
};

class FileSystem {
 public:
  FileSystem(std::filesystem::path currentDir, std::filesystem::path driveB)
      : current_(std::move(currentDir)), driveB_(std::move(driveB)) {}
  // The current directory, and TQ_DRIVE_B (default: the folder "B" in it).
  static FileSystem FromEnvironment();

  const std::filesystem::path& CurrentDir() const { return current_; }
  const std::filesystem::path& DriveB() const { return driveB_; }

  // The path a DOS name stands for: every existing component is matched
  // without regard to case; missing ones keep the spelling given. A name
  // that would leave its directory ("..", an absolute path) is refused.
  // With listings, folders already listed there are not read again.
  std::optional<std::filesystem::path> Resolve(std::string_view dosName,
                                               DirectoryListings* listings = nullptr) const;
  // The path of a DOS name spelled exactly as given, nothing matched (nullopt
  // when Resolve would refuse it): to be opened first, as it is what Resolve
  // answers whenever it exists.
  std::optional<std::filesystem::path> Spelled(std::string_view dosName) const;
  // Opens a file for reading and writing at offsets, creating it empty
  // (and its directory) when missing; nullopt when that fails.
  std::optional<DataFile> Open(std::string_view dosName, DirectoryListings* listings = nullptr) const;
  // The file if it exists (nothing is created).
  std::optional<DataFile> OpenExisting(std::string_view dosName, DirectoryListings* listings = nullptr) const;

 private:
  std::filesystem::path current_;
  std::filesystem::path driveB_;
};

}  // namespace tq::platform
