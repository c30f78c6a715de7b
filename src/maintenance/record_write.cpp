// Record writes that never leave a twin pair different unnoticed: both files
// are opened and their record read first (a missing file is never created,
// a record past the end never written); the first file is written and
// synced, then the second; when the second fails, the first gets its old
// bytes back. Only the record's own bytes are ever written.
#include "maintenance/record_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "data/flight_file.h"
#include "data/tables.h"
#include "maintenance/record_fields.h"

namespace tq::maintenance {
namespace {

// One flight file opened for the write.
struct OpenFile {
  std::string name;
  int fd = -1;
  std::string before;  // the bytes the write replaces
};

int Step(const WriteHook& hook, const std::string& step) { return hook ? hook(step) : 0; }

WriteFailure FailureOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return WriteFailure::kReadOnly;
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::kDiskFull;
    case ENOENT:
      return WriteFailure::kMissing;
    default:
      return WriteFailure::kOther;
  }
}

// Reads n bytes at offset; nullopt when the file holds fewer.
std::optional<std::string> ReadAt(int fd, off_t offset, std::size_t n) {
  std::string bytes(n, '\0');
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, bytes.data() + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return std::nullopt;
    }
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

// Writes and syncs bytes at offset; 0 or an errno value.
int WriteSynced(const OpenFile& file, off_t offset, std::string_view bytes, const WriteHook& hook) {
  if (const int e = Step(hook, "write " + file.name)) {
    return e;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(file.fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return put < 0 ? errno : EIO;
    }
    done += static_cast<std::size_t>(put);
  }
  if (const int e = Step(hook, "fsync " + file.name)) {
    return e;
  }
  return ::fsync(file.fd) == 0 ? 0 : errno;
}

class PairWrite {
 public:
  PairWrite(const RecordFiles& where, int city) : where_(where) {
    for (const int c : {city, MirrorAliasRecord(city)}) {
      if (c != 0) {
        files_.push_back({data::FlightFileNameOf(c, where.onDriveB), -1, {}});
      }
    }
  }
  PairWrite(const PairWrite&) = delete;
  PairWrite& operator=(const PairWrite&) = delete;
  ~PairWrite() {
    for (const OpenFile& f : files_) {
      if (f.fd >= 0) {
        ::close(f.fd);
      }
    }
  }

  // Opens both files and reads the n bytes at offset of each; the first
  // file's record must be was (its 11 bytes at recordOffset).
  WriteFailure Open(off_t recordOffset, const std::string& was, off_t offset, std::size_t n) {
    for (OpenFile& f : files_) {
      const auto path = where_.files.Resolve(where_.dataPrefix + f.name);
      if (const int e = Step(where_.hook, "open " + f.name)) {
        return FailureOf(e);
      }
      f.fd = path ? ::open(path->c_str(), O_RDWR | O_CLOEXEC) : -1;
      if (f.fd < 0) {
        return path ? FailureOf(errno) : WriteFailure::kMissing;
      }
      const auto before = ReadAt(f.fd, offset, n);
      if (!before) {
        return WriteFailure::kChanged;  // the file no longer holds the record
      }
      f.before = *before;
    }
    const auto shown = ReadAt(files_.front().fd, recordOffset, data::kFlightRecordSize);
    return shown && *shown == was ? WriteFailure::kNone : WriteFailure::kChanged;
  }

  // Writes bytes at offset into every file; on a failure the files written
  // get their old bytes back.
  WriteFailure Write(off_t offset, std::string_view bytes) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (const int e = WriteSynced(files_[i], offset, bytes, where_.hook)) {
        return Undo(i, offset, FailureOf(e));
      }
    }
    return WriteFailure::kNone;
  }

 private:
  // Puts back the first `written` files and the one that failed (a write
  // cut short may have changed some of its bytes).
  WriteFailure Undo(std::size_t failed, off_t offset, WriteFailure why) {
    bool restored = true;
    for (std::size_t i = 0; i <= failed; ++i) {
      const bool ok = WriteSynced(files_[i], offset, files_[i].before, where_.hook) == 0;
      restored = restored && (ok || i == failed);
    }
    return restored ? why : WriteFailure::kTwinsDiffer;
  }

  const RecordFiles& where_;
  std::vector<OpenFile> files_;
};

off_t RecordOffset(const RecordPlace& place) {
  return static_cast<off_t>(data::RecordOffset(RecordNumber(place)));
}

}  // namespace

int RecordNumber(const RecordPlace& place) {
  return place.paged ? kPageRecords * (place.page - 1) + place.position : place.position;
}

int MirrorAliasRecord(int city) {
  for (const data::TwinPair t : data::kTwinPairs) {
    if (city == t.own) {
      return t.metro;
    }
    if (city == t.metro) {
      return t.own;
    }
  }
  return 0;
}

WriteFailure WriteFlightRecord(const RecordFiles& where, int city, const RecordPlace& place,
                               const std::string& was, const std::string& symbols) {
  PairWrite write(where, city);
  const off_t offset = RecordOffset(place);
  if (const WriteFailure f = write.Open(offset, was, offset + 1, symbols.size()); f != WriteFailure::kNone) {
    return f;
  }
  return write.Write(offset + 1, symbols);
}

WriteFailure MarkFlightDeleted(const RecordFiles& where, int city, const RecordPlace& place,
                               std::vector<std::string>& pageRecords) {
  if (place.position < 1 || place.position > static_cast<int>(pageRecords.size())) {
    return WriteFailure::kChanged;
  }
  std::string& listed = pageRecords[static_cast<std::size_t>(place.position - 1)];
  const std::string marked = MarkedDeleted(listed);
  PairWrite write(where, city);
  const off_t offset = RecordOffset(place);
  if (const WriteFailure f = write.Open(offset, listed, offset, marked.size()); f != WriteFailure::kNone) {
    return f;
  }
  const WriteFailure f = write.Write(offset, marked);
  if (f == WriteFailure::kNone) {
    listed = marked;
  }
  return f;
}

}  // namespace tq::maintenance
