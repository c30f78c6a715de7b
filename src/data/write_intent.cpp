// Intent records: a few lines of text ending in a checksum, written to a
// new file that is synced and renamed into place (so the record's name only
// ever stands for a whole record), and finished by writing the new bytes
// into every file named that still holds the old ones. Finishing is
// repeatable, so a kill while finishing is finished by the next opener.
#include "data/write_intent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "data/flight_file.h"
#include "data/tables.h"

namespace tq::data {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "TQ RECORD WRITE 1\n";
constexpr std::size_t kMaxIntentBytes = 4096;

int Step(const StepHook& hook, const std::string& step) { return hook ? hook(step) : 0; }

// The own-name entry of a twin airport, or the city itself.
int AirportOf(int city) {
  for (const TwinPair t : kTwinPairs) {
    if (city == t.own || city == t.metro) {
      return t.own;
    }
  }
  return city;
}

}  // namespace

std::vector<std::string> AirportFiles(int city, bool onDriveB) {
  for (const TwinPair t : kTwinPairs) {
    if (city == t.own || city == t.metro) {
      return {FlightFileNameOf(t.own, onDriveB), FlightFileNameOf(t.metro, onDriveB)};
    }
  }
  return {FlightFileNameOf(city, onDriveB)};
}

namespace {

std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t h = 2166136261U;
  for (const char c : bytes) {
    h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
  }
  return h;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (ec != std::errc{} || end != text.data() + i + 2) {
      return std::nullopt;
    }
    out += static_cast<char>(value);
  }
  return out;
}

// An open descriptor closed on every way out.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};

int SyncFolder(const fs::path& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) {
    return errno;
  }
  return ::fsync(dir.fd) == 0 ? 0 : errno;
}

std::optional<std::string> ReadAt(int fd, long offset, std::size_t n) {
  std::string bytes(n, '\0');
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, bytes.data() + done, n - done, static_cast<off_t>(offset + done));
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

std::optional<fs::path> IntentPath(const DataPlace& place, int city,
                                   platform::DirectoryListings* listings = nullptr) {
  return place.files.Resolve(place.dataPrefix + IntentFileName(city, place), listings);
}

fs::path TemporaryOf(const fs::path& path) { return path.string() + ".new"; }

// The intent record at path: nullopt when there is none; sets damage when
// it is there but not a whole record (or not a regular file).
std::optional<std::string> ReadIntentFile(const fs::path& path, std::string& damage) {
  Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) {
    if (errno != ENOENT) {
      damage = std::strerror(errno);
    }
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    damage = "not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(info.st_size) > kMaxIntentBytes) {
    damage = "too long for an intent record";
    return std::nullopt;
  }
  auto bytes = ReadAt(file.fd, 0, static_cast<std::size_t>(info.st_size));
  if (!bytes) {
    damage = "cannot be read";
  }
  return bytes;
}

// Lines of a record without their ends.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::string_view> After(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key) {
    return std::nullopt;
  }
  return line.substr(key.size());
}

// Whether every flight file of a city's airport holds the same bytes.
bool AirportFilesAgree(const DataPlace& place, int city) {
  std::optional<std::string> first;
  for (const std::string& name : AirportFiles(city, place.onDriveB)) {
    const auto path = place.files.Resolve(place.dataPrefix + name);
    Fd file(path ? ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1);
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      return false;
    }
    const auto bytes = ReadAt(file.fd, 0, static_cast<std::size_t>(info.st_size));
    if (!bytes || (first && *bytes != *first)) {
      return false;
    }
    first = bytes;
  }
  return true;
}

// A damaged record, removed on a repair when nothing is half written.
IntentOutcome Damaged(const DataPlace& place, int city, bool drop, const std::string& fileName,
                      const std::string& reason) {
  if (drop && AirportFilesAgree(place, city) && RetireWrite(place, city) == 0) {
    return IntentOutcome{IntentOutcome::Kind::kDropped, fileName, "its flight files agree"};
  }
  return IntentOutcome{IntentOutcome::Kind::kDamaged, fileName, reason};
}

// The intent record at path, or (in stop) what to report instead: nothing
// when its writer finished meanwhile. A damaged record is dropped when drop
// allows it (one that cannot be read only when it is a regular file: a FIFO
// or a folder is left to the user).
std::optional<Intent> LoadIntent(const fs::path& path, int city, const DataPlace& place,
                                 const std::string& fileName, bool drop, bool regular,
                                 std::optional<IntentOutcome>& stop) {
  std::string damage;
  const auto bytes = ReadIntentFile(path, damage);
  if (!bytes) {
    if (!damage.empty()) {
      stop = Damaged(place, city, drop && regular, fileName, damage);
    }
    return std::nullopt;
  }
  auto intent = DecodeIntent(*bytes);
  if (!intent || intent->fileNames != AirportFiles(city, place.onDriveB)) {
    stop = Damaged(place, city, drop, fileName, "not a whole intent record");
    return std::nullopt;
  }
  return intent;
}

// The airport's flight files, open, and the bytes each holds where the write goes.
struct HeldRecords {
  std::vector<Fd> files;
  std::vector<std::string> held;
};

// Opens every file the intent names (for writing when it is to be finished)
// and reads its record; the reason when one cannot be read.
std::optional<std::string> ReadHeldRecords(const DataPlace& place, const Intent& intent, bool finish,
                                           HeldRecords& records) {
  for (const std::string& name : intent.fileNames) {
    const auto file = place.files.Resolve(place.dataPrefix + name);
    records.files.emplace_back(
        file ? ::open(file->c_str(), (finish ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC) : -1);
    const int fd = records.files.back().fd;
    const auto at = fd < 0 ? std::nullopt : ReadAt(fd, intent.offset, intent.after.size());
    if (!at) {
      return name + ": " + (fd < 0 ? std::strerror(errno) : "record past the end");
    }
    records.held.push_back(*at);
  }
  return std::nullopt;
}

// Brings every file to the intent's new record (or, when none holds a
// record of the intent but all agree, leaves them as stale) and retires the
// intent record.
IntentOutcome SettleRecords(const DataPlace& place, int city, const Intent& intent,
                            const HeldRecords& records, bool finishable, IntentOutcome outcome) {
  if (!finishable) {
    for (const std::string& h : records.held) {
      if (h != records.held.front()) {
        return IntentOutcome{IntentOutcome::Kind::kDamaged, outcome.fileName,
                             "its files hold neither record"};
      }
    }
    outcome.kind = IntentOutcome::Kind::kStale;
  } else {
    for (std::size_t i = 0; i < records.files.size(); ++i) {
      if (const int e = records.held[i] == intent.after
                            ? 0
                            : WriteSyncedAt(records.files[i].fd, intent.offset, intent.after)) {
        outcome.reason = intent.fileNames[i] + ": " + std::strerror(e);
        return outcome;
      }
    }
    outcome.kind = IntentOutcome::Kind::kFinished;
  }
  if (const int e = RetireWrite(place, city)) {
    outcome.kind = IntentOutcome::Kind::kUnfinished;
    outcome.reason = std::strerror(e);
  }
  return outcome;
}

// Where an airport's intent record would be. Records are written where
// Resolve puts them, beside the airport's flight files: while the first of
// those keeps the spelling it was written with, so does the record, and the
// folder need not be read (a copy that changed every name's case is).
std::optional<fs::path> FoundIntentPath(const DataPlace& place, int city,
                                        platform::DirectoryListings* listings) {
  struct stat info {};
  const auto flights =
      place.files.Spelled(place.dataPrefix + FlightFileNameOf(AirportOf(city), place.onDriveB));
  if (flights && ::lstat(flights->c_str(), &info) == 0) {
    return place.files.Spelled(place.dataPrefix + IntentFileName(city, place));
  }
  return IntentPath(place, city, listings);
}

// Finishes (or, with finish false, only reports) the intent record of one
// airport, taking its lock unless the caller holds it.
std::optional<IntentOutcome> FinishAirport(const DataPlace& place, int city, bool finish, bool locked,
                                           platform::DirectoryListings* listings, bool dropDamaged = false) {
  const auto path = FoundIntentPath(place, city, listings);
  struct stat info {};
  if (!path || ::lstat(path->c_str(), &info) != 0) {
    return std::nullopt;
  }
  IntentOutcome outcome{IntentOutcome::Kind::kUnfinished, path->filename().string(), {}};
  if (S_ISLNK(info.st_mode)) {
    // Never one of ours (they are made by rename): not followed, and
    // replaced by the next write's record; a repair removes the link itself.
    if (finish && dropDamaged && RetireWrite(place, city) == 0) {
      return IntentOutcome{IntentOutcome::Kind::kDropped, outcome.fileName, "a symbolic link, not followed"};
    }
    if (finish) {
      return std::nullopt;
    }
    return IntentOutcome{IntentOutcome::Kind::kDamaged, outcome.fileName,
                         "a symbolic link, not an intent record"};
  }
  AirportLock lock;
  if (finish && !locked) {
    if (const int e = lock.Take(place, city); e != 0) {
      outcome.reason = e == EWOULDBLOCK ? "another writer holds its flight files" : std::strerror(e);
      return outcome;
    }
  }
  std::optional<IntentOutcome> stop;
  const auto intent =
      LoadIntent(*path, city, place, outcome.fileName, finish && dropDamaged, S_ISREG(info.st_mode), stop);
  if (!intent) {
    return stop;
  }
  HeldRecords records;
  if (auto reason = ReadHeldRecords(place, *intent, finish, records)) {
    outcome.reason = std::move(*reason);
    return outcome;
  }
  const bool finishable = std::ranges::all_of(
      records.held, [&](const std::string& h) { return h == intent->before || h == intent->after; });
  if (!finish) {
    outcome.reason = finishable ? "a record write was cut short" : "its files hold neither record";
    return outcome;
  }
  return SettleRecords(place, city, *intent, records, finishable, std::move(outcome));
}

}  // namespace

std::string IntentFileName(int city, const DataPlace& /*place*/) {
  return FlightFileName(CityName(AirportOf(city)), ".int", false);
}

std::string EncodeIntent(const Intent& intent) {
  std::string text(kMagic);
  for (const std::string& name : intent.fileNames) {
    text += "FILE " + name + "\n";
  }
  text += "AT " + std::to_string(intent.offset) + "\n";
  text += "OLD " + Hex(intent.before) + "\n";
  text += "NEW " + Hex(intent.after) + "\n";
  return text + "SUM " + std::to_string(Checksum(text)) + "\n";
}

std::optional<Intent> DecodeIntent(std::string_view bytes) {
  const std::size_t sumAt = bytes.rfind("SUM ");
  if (bytes.substr(0, kMagic.size()) != kMagic || sumAt == std::string_view::npos || bytes.back() != '\n') {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, sumAt);
  if (bytes.substr(sumAt + 4, bytes.size() - sumAt - 5) != std::to_string(Checksum(body))) {
    return std::nullopt;
  }
  Intent intent;
  std::optional<std::string> before;
  std::optional<std::string> after;
  bool at = false;
  const auto lines = Lines(body.substr(kMagic.size()));
  for (const std::string_view line : lines) {
    if (const auto name = After(line, "FILE ")) {
      intent.fileNames.emplace_back(*name);
    } else if (const auto offset = After(line, "AT ")) {
      const auto [end, ec] = std::from_chars(offset->data(), offset->data() + offset->size(), intent.offset);
      at = ec == std::errc{} && end == offset->data() + offset->size();
    } else if (const auto old = After(line, "OLD ")) {
      before = Unhex(*old);
    } else if (const auto made = After(line, "NEW ")) {
      after = Unhex(*made);
    } else {
      return std::nullopt;
    }
  }
  if (!at || !before || !after || before->size() != after->size() || after->empty() ||
      after->size() > static_cast<std::size_t>(kFlightRecordSize) || intent.offset < kFlightHeaderSize) {
    return std::nullopt;
  }
  intent.before = *before;
  intent.after = *after;
  return intent;
}

int WriteSyncedAt(int fd, long offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return put < 0 ? errno : EIO;
    }
    done += static_cast<std::size_t>(put);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

int AnnounceWrite(const DataPlace& place, int city, const Intent& intent, const StepHook& hook) {
  const auto path = IntentPath(place, city);
  if (!path) {
    return EINVAL;
  }
  const fs::path temporary = TemporaryOf(*path);
  ::unlink(temporary.c_str());  // left by a write killed while announcing
  if (const int e = Step(hook, "write intent")) {
    return e;
  }
  {
    Fd file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.fd < 0) {
      return errno;
    }
    const std::string bytes = EncodeIntent(intent);
    int e = WriteSyncedAt(file.fd, 0, bytes);
    if (e == 0) {
      e = Step(hook, "fsync intent");
    }
    if (e != 0) {
      ::unlink(temporary.c_str());
      return e;
    }
  }
  if (const int e = Step(hook, "rename intent")) {
    ::unlink(temporary.c_str());
    return e;
  }
  if (::rename(temporary.c_str(), path->c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    return e;
  }
  if (const int e = Step(hook, "fsync folder")) {
    return e;
  }
  return SyncFolder(path->parent_path());
}

int RetireWrite(const DataPlace& place, int city, const StepHook& hook) {
  const auto path = IntentPath(place, city);
  if (!path) {
    return EINVAL;
  }
  if (const int e = Step(hook, "remove intent")) {
    return e;
  }
  ::unlink(TemporaryOf(*path).c_str());
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
    return errno;
  }
  return SyncFolder(path->parent_path());
}

AirportLock::~AirportLock() {
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock
  }
}

int AirportLock::Take(const DataPlace& place, int city, int waitMilliseconds) {
  const auto path = place.files.Resolve(place.dataPrefix + FlightFileNameOf(AirportOf(city), place.onDriveB));
  if (!path) {
    return ENOENT;
  }
  fd_ = ::open(path->c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    return errno;
  }
  // An open-file lock: closing another descriptor of the same file (a
  // reader in this process) does not drop it.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  while (::fcntl(fd_, F_OFD_SETLK, &whole) != 0) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
      return errno;
    }
    if (std::chrono::steady_clock::now() >= until) {
      return EWOULDBLOCK;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

std::vector<IntentOutcome> FinishInterruptedWrites(const DataPlace& place, bool finish, bool dropDamaged) {
  std::vector<IntentOutcome> outcomes;
  platform::DirectoryListings listings;  // the folder is read once, not per airport
  for (const TwinPair t : kTwinPairs) {
    if (auto outcome = FinishAirport(place, t.own, finish, false, &listings, dropDamaged)) {
      outcomes.push_back(std::move(*outcome));
    }
  }
  return outcomes;
}

std::optional<IntentOutcome> FinishLockedWrite(const DataPlace& place, int city) {
  return FinishAirport(place, city, true, true, nullptr);
}

std::string DescribeOutcome(const IntentOutcome& outcome) {
  switch (outcome.kind) {
    case IntentOutcome::Kind::kFinished:
      return outcome.fileName + ": an interrupted record write was finished";
    case IntentOutcome::Kind::kStale:
      return outcome.fileName + ": an intent record older than its files was removed";
    case IntentOutcome::Kind::kDropped:
      return outcome.fileName + ": a damaged intent record was removed (" + outcome.reason + ")";
    case IntentOutcome::Kind::kUnfinished:
      return outcome.fileName + ": an interrupted record write is not finished (" + outcome.reason + ")";
    case IntentOutcome::Kind::kDamaged:
      break;
  }
  return outcome.fileName + ": a damaged intent record (" + outcome.reason + ")";
}

}  // namespace tq::data
