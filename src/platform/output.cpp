// The output buffer writes whole blocks with write(2), retried on EINTR and
// on short writes; after the first failure nothing more is written.
#include "platform/output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace tq::platform {

FdOutput::FdOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

int WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return put < 0 ? errno : EIO;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

bool FdOutput::WriteAll(const char* bytes, std::size_t n) {
  if (error_ == 0) {
    error_ = WriteWhole(fd_, std::string_view(bytes, n));
  }
  return error_ == 0;
}

bool FdOutput::Drain() {
  const bool ok = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
  if (!Drain()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize FdOutput::xsputn(const char* bytes, std::streamsize n) {
  const auto room = epptr() - pptr();
  if (n <= room) {
    std::memcpy(pptr(), bytes, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  if (!Drain() || !WriteAll(bytes, static_cast<std::size_t>(n))) {
    return 0;
  }
  return n;
}

int FdOutput::sync() { return Drain() ? 0 : -1; }

int FdOutput::Finish() {
  if (!finished_) {
    finished_ = true;
    Drain();
    if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) {
      error_ = errno;
    }
  }
  return error_;
}

void TakeSizeLimitAsWriteError() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

int ReportOutput(std::string_view name, int error, int status) {
  if (error == 0) {
    return status;
  }
  std::fprintf(stderr, "%.*s: cannot write standard output: %s\n", static_cast<int>(name.size()), name.data(),
               std::strerror(error));
  return status != 0 ? status : 1;
}

}  // namespace

int EndOutput(std::string_view name, FdOutput& output, int status) {
  return ReportOutput(name, output.Finish(), status);
}

int EndOutput(std::string_view name, int error, int status) {
  if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR) {
    error = errno;
  }
  return ReportOutput(name, error, status);
}

}  // namespace tq::platform
