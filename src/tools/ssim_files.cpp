// Schedule file input and output. A schedule of the largest database runs to
// hundreds of megabytes, so it is read and written in pieces and never held
// whole. gzip input is inflated as it is read; a stream that ends before its
// last member does is an error, not a short schedule.
#include "tools/ssim_files.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/text.h"

namespace tq::tools {
namespace {

constexpr std::size_t kPiece = 1 << 18;
constexpr int kGzipWindow = 15 + 16;  // zlib: a gzip header and trailer

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Inflates gzip members one after another, handing on what comes out.
class Inflater {
 public:
  Inflater() { ok_ = inflateInit2(&z_, kGzipWindow) == Z_OK; }
  ~Inflater() {
    if (ok_) {
      inflateEnd(&z_);
    }
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // False when the bytes are not sound gzip.
  bool Feed(std::string_view in, const std::function<bool(std::string_view)>& out) {
    if (!ok_) {
      return false;
    }
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z_.avail_in = static_cast<uInt>(in.size());
    while (z_.avail_in > 0) {
      if (ended_) {
        // Another member follows (or trailing bytes that must be one).
        if (inflateReset(&z_) != Z_OK) {
          return false;
        }
        ended_ = false;
      }
      z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
      z_.avail_out = static_cast<uInt>(buffer_.size());
      const int status = inflate(&z_, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        return false;
      }
      const std::size_t made = buffer_.size() - z_.avail_out;
      if (made > 0 && !out(std::string_view(buffer_.data(), made))) {
        return false;
      }
      if (status == Z_STREAM_END) {
        ended_ = true;
      }
      if (status == Z_BUF_ERROR && made == 0) {
        return false;
      }
    }
    return true;
  }
  // True when the last member was complete.
  bool Complete() const { return ok_ && ended_; }

 private:
  z_stream z_{};
  std::vector<char> buffer_ = std::vector<char>(kPiece);
  bool ok_ = false;
  bool ended_ = false;
};

}  // namespace

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::optional<std::string> Gunzip(std::string_view bytes) {
  std::string text;
  Inflater inflater;
  const bool sound = inflater.Feed(bytes, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  if (!sound || !inflater.Complete()) {
    return std::nullopt;
  }
  return text;
}

std::optional<SourceError> ReadScheduleFile(const std::filesystem::path& path, ScheduleReader& reader) {
  const std::string label = path.string();
  File file(std::fopen(label.c_str(), "rb"));
  if (!file) {
    return SourceError{label, 0, Cat({"cannot be read (", std::strerror(errno), ")"})};
  }
  std::vector<char> piece(kPiece);
  std::optional<Inflater> inflater;
  std::optional<SourceError> wrong;
  bool first = true;
  const auto feed = [&](std::string_view bytes) {
    wrong = reader.Feed(bytes);
    return !wrong;
  };
  for (;;) {
    const std::size_t n = std::fread(piece.data(), 1, piece.size(), file.get());
    if (n == 0) {
      if (std::ferror(file.get())) {
        return SourceError{label, 0, "cannot be read to its end"};
      }
      break;
    }
    const std::string_view bytes(piece.data(), n);
    if (first && IsGzip(bytes)) {
      inflater.emplace();
    }
    first = false;
    if (!inflater) {
      if (!feed(bytes)) {
        return wrong;
      }
    } else if (!inflater->Feed(bytes, feed)) {
      return wrong ? wrong : SourceError{label, 0, "damaged gzip data"};
    }
  }
  if (inflater && !inflater->Complete()) {
    return SourceError{label, 0, "the gzip data are cut short"};
  }
  return reader.Finish();
}

std::string WriteScheduleFile(
    const std::filesystem::path& path,
    const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
  const std::filesystem::path part = path.string() + ".part";
  const bool compress = path.extension() == ".gz";
  bool failed = false;
  if (compress) {
    gzFile gz = gzopen(part.string().c_str(), "wb6");
    if (gz == nullptr) {
      return Cat({part.string(), ": cannot be created (", std::strerror(errno), ")"});
    }
    produce([&](std::string_view bytes) {
      if (!failed &&
          gzwrite(gz, bytes.data(), static_cast<unsigned>(bytes.size())) != static_cast<int>(bytes.size())) {
        failed = true;
      }
    });
    failed = gzclose(gz) != Z_OK || failed;
  } else {
    File file(std::fopen(part.string().c_str(), "wb"));
    if (!file) {
      return Cat({part.string(), ": cannot be created (", std::strerror(errno), ")"});
    }
    produce([&](std::string_view bytes) {
      if (!failed && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        failed = true;
      }
    });
    failed = std::fflush(file.get()) != 0 || failed;
    failed = std::fclose(file.release()) != 0 || failed;
  }
  std::error_code ec;
  if (failed) {
    std::filesystem::remove(part, ec);
    return Cat({path.string(), ": cannot be written (", std::strerror(errno), "); nothing written"});
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return Cat({path.string(), ": cannot be put in place (", ec.message(), ")"});
  }
  return "";
}

}  // namespace tq::tools
