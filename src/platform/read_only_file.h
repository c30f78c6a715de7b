// A file opened once for reading at offsets, refused at once unless it is a
// regular file: a FIFO or a device in a data folder must never hold up a
// reader, so the open does not wait and the type is checked before any read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tq::platform {

// Asks the system to start reading a file that will be read soon, so that
// the reads of several files not yet in memory overlap. Only a regular file
// is asked for; anything else, or a missing file, is left alone.
void ReadAhead(const std::filesystem::path& path);

class ReadOnlyFile {
 public:
  enum class Status { kOpen, kMissing, kNotRegular, kUnreadable };

  explicit ReadOnlyFile(const std::filesystem::path& path);
  explicit ReadOnlyFile(const char* path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  Status State() const { return status_; }
  bool IsOpen() const { return status_ == Status::kOpen; }
  // Why the file is not open, as a reader reports it ("not a regular file",
  // the system's reason); "" when open.
  std::string Reason() const;
  // Bytes in the file when it was opened.
  std::int64_t Size() const { return size_; }
  // Up to n bytes from offset into out; fewer at the end of the file.
  std::size_t ReadAt(std::int64_t offset, char* out, std::size_t n) const;
  // As ReadAt, but only as far as the bytes are in memory already (never
  // waiting for the disk): 0 when none are or the system cannot tell.
  std::size_t ReadAtIfCached(std::int64_t offset, char* out, std::size_t n) const;
  // Asks the system to start reading the first n bytes (a hint).
  void AskAhead(std::size_t n) const;

 private:
  int fd_ = -1;
  Status status_ = Status::kMissing;
  int error_ = 0;
  std::int64_t size_ = 0;
};

}  // namespace tq::platform
