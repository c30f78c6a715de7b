// Standard output for the command-line tools: a buffer over a descriptor
// that keeps the first write error (a full disk, a file-size limit, a
// closed pipe) so the program can end with a message naming it instead of
// a success. SIGXFSZ is ignored so that a size limit is such an error.
#pragma once

#include <array>
#include <streambuf>
#include <string_view>

namespace tq::platform {

class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd);
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;
  // Writes what is buffered and closes the descriptor; the first error of
  // any write or of the close (an errno value), 0 when none.
  int Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize n) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* bytes, std::size_t n);

  int fd_;
  int error_ = 0;
  bool finished_ = false;
  // Left unset: zeroing it touched 64 KiB of fresh stack for output that
  // is mostly a few lines.
  std::array<char, 65536> buffer_;
};

// Writes all of bytes to fd (retried on EINTR and short writes); the
// first error (an errno value), 0 when none.
int WriteWhole(int fd, std::string_view bytes);

// Ignores SIGXFSZ: past a file-size limit, write then fails with EFBIG.
void TakeSizeLimitAsWriteError();

// Finishes output and gives status, or, when output was not written whole,
// says "NAME: cannot write standard output: REASON" on standard error and
// gives 1 (or status when that already says a failure).
int EndOutput(std::string_view name, FdOutput& output, int status);
// The same for output written whole (error is WriteWhole's answer); the
// descriptor is closed here so that a close error counts too.
int EndOutput(std::string_view name, int error, int status);

}  // namespace tq::platform
