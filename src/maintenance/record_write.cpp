// Record writes that leave both files of a twin airport equal whenever they
// are cut short: under the airport's lock, both files are opened (never
// through a link, a missing file never created) and the record shown is
// checked; the write is announced in an intent record before either file
// is touched, so that a kill at any instant is finished by the next opener;
// the first file is written and synced, then the second; when the second
// fails, the first gets its old bytes back. Only the record's own bytes are
// ever written.
#include "maintenance/record_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "data/flight_file.h"
#include "data/tables.h"
#include "data/write_intent.h"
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
    case ELOOP:
      return WriteFailure::kLink;
    case EWOULDBLOCK:
      return WriteFailure::kChanged;  // another editor kept the files past the wait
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
  PairWrite(const RecordFiles& where, int city)
      : where_(where), place_{where.files, where.dataPrefix, where.onDriveB}, city_(city) {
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

  // Takes the airport's lock (an earlier write cut short is finished under
  // it), opens both files and reads the n bytes at offset of each; the
  // first file's record must be was (its 11 bytes at recordOffset).
  WriteFailure Open(off_t recordOffset, const std::string& was, off_t offset, std::size_t n) {
    if (const int e = Step(where_.hook, "lock"); e != 0) {
      return FailureOf(e);
    }
    if (const int e = lock_.Take(place_, city_); e != 0) {
      return FailureOf(e);
    }
    if (files_.size() > 1) {
      const auto finished = data::FinishLockedWrite(place_, city_);
      if (finished && (finished->kind == data::IntentOutcome::Kind::kUnfinished ||
                       finished->kind == data::IntentOutcome::Kind::kDamaged)) {
        return WriteFailure::kTwinsDiffer;
      }
    }
    for (OpenFile& f : files_) {
      const auto path = where_.files.Resolve(where_.dataPrefix + f.name);
      if (const int e = Step(where_.hook, "open " + f.name)) {
        return FailureOf(e);
      }
      f.fd = path ? ::open(path->c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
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
  // get their old bytes back. Two files are announced first and the intent
  // retired once both are synced.
  WriteFailure Write(off_t offset, std::string_view bytes) {
    const bool twins = files_.size() > 1;
    if (twins) {
      const data::Intent intent{data::AirportFiles(city_, where_.onDriveB), static_cast<long>(offset),
                                files_.front().before, std::string(bytes)};
      if (const int e = data::AnnounceWrite(place_, city_, intent, where_.hook)) {
        return FailureOf(e);
      }
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (const int e = WriteSynced(files_[i], offset, bytes, where_.hook)) {
        const WriteFailure why = Undo(i, offset, FailureOf(e));
        // Put back: the intent goes. Not put back: it stays, and the next
        // opener writes the new bytes into both.
        if (why != WriteFailure::kTwinsDiffer && twins) {
          data::RetireWrite(place_, city_);
        }
        return why;
      }
    }
    // Both files hold the record; an intent left by a failed removal only
    // writes the same bytes again.
    return twins ? (data::RetireWrite(place_, city_, where_.hook), WriteFailure::kNone) : WriteFailure::kNone;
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
  data::DataPlace place_;
  int city_;
  data::AirportLock lock_;  // released last, after every file is closed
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
