// Read-only file: opened without waiting (O_NONBLOCK has no effect on a
// regular file, and lets the open of a FIFO return), its type checked on
// the open descriptor so that nothing can be swapped in between.
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tq::platform {

void ReadAhead(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    // Fails harmlessly (ESPIPE) for what is not a regular file.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
  }
}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : ReadOnlyFile(path.c_str()) {}

ReadOnlyFile::ReadOnlyFile(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    status_ = error_ == ENOENT || error_ == ENOTDIR ? Status::kMissing : Status::kUnreadable;
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    error_ = errno;
    status_ = Status::kUnreadable;
  } else if (!S_ISREG(info.st_mode)) {
    status_ = Status::kNotRegular;
  } else {
    status_ = Status::kOpen;
    size_ = static_cast<std::int64_t>(info.st_size);
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

void ReadOnlyFile::AskAhead(std::size_t n) const {
  if (fd_ >= 0 && n > 0) {
    ::posix_fadvise(fd_, 0, static_cast<off_t>(n), POSIX_FADV_WILLNEED);
  }
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::string ReadOnlyFile::Reason() const {
  switch (status_) {
    case Status::kOpen:
      return "";
    case Status::kMissing:
      return "missing";
    case Status::kNotRegular:
      return "not a regular file";
    case Status::kUnreadable:
      return std::strerror(error_);
  }
  return "";
}

std::size_t ReadOnlyFile::ReadAt(std::int64_t offset, char* out, std::size_t n) const {
  std::size_t got = 0;
  while (fd_ >= 0 && offset >= 0 && got < n) {
    const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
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

std::size_t ReadOnlyFile::ReadAtIfCached(std::int64_t offset, char* out, std::size_t n) const {
  if (fd_ < 0 || offset < 0 || n == 0) {
    return 0;
  }
  iovec part{out, n};
  ssize_t r = -1;
  do {
    r = ::preadv2(fd_, &part, 1, static_cast<off_t>(offset), RWF_NOWAIT);
  } while (r < 0 && errno == EINTR);
  return r > 0 ? static_cast<std::size_t>(r) : 0;
}

}  // namespace tq::platform
