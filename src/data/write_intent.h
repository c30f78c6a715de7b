// The intent record of a twin airport's record write: a small file in the
// data folder, made durable before either flight file is touched and
// removed once both are synced, so that a write cut short at any instant
// can be finished by whatever opens the database next. Also the lock that
// keeps two writers of one airport's files apart.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tq::data {

// Called before each step ("write intent", "fsync BURBANK!.flt" ...);
// returns 0 to go on or an errno value to fail the step with (tests).
using StepHook = std::function<int(std::string_view step)>;

// Where a database's flight files live.
struct DataPlace {
  const platform::FileSystem& files;
  std::string dataPrefix;  // "" or "B:"
  bool onDriveB = false;
};

// One announced write: the same bytes at the same offset of every file.
struct Intent {
  std::vector<std::string> fileNames;  // flight file names (DOS form)
  long offset = 0;
  std::string before;  // the bytes the write replaces
  std::string after;   // the bytes it writes
  friend bool operator==(const Intent&, const Intent&) = default;
};

// The flight files of a city's airport: its own, or a twin's two (the
// own-name file first), as an intent record names them.
std::vector<std::string> AirportFiles(int city, bool onDriveB);
// The intent record's name for the airport of a city (twins share one), in
// the data folder.
std::string IntentFileName(int city, const DataPlace& place);
// The record's bytes, and the intent they hold (nullopt when damaged or cut).
std::string EncodeIntent(const Intent& intent);
std::optional<Intent> DecodeIntent(std::string_view bytes);

// Writes the intent record of a city's airport durably (a new file synced,
// put in place by rename, the folder synced); 0 or an errno value.
int AnnounceWrite(const DataPlace& place, int city, const Intent& intent, const StepHook& hook = {});
// Removes it durably once the write is done; 0 or an errno value.
int RetireWrite(const DataPlace& place, int city, const StepHook& hook = {});

// Writes bytes at offset and syncs; 0 or an errno value.
int WriteSyncedAt(int fd, long offset, std::string_view bytes);

// An exclusive lock over an airport's record writes (an fcntl lock on the
// first of its flight files), waited for briefly.
class AirportLock {
 public:
  AirportLock() = default;
  AirportLock(const AirportLock&) = delete;
  AirportLock& operator=(const AirportLock&) = delete;
  ~AirportLock();
  // 0 when held; EWOULDBLOCK when another writer kept it past the wait;
  // another errno value when the file cannot be opened.
  int Take(const DataPlace& place, int city, int waitMilliseconds = 2000);

 private:
  int fd_ = -1;
};

// What became of one intent record found.
struct IntentOutcome {
  enum class Kind { kFinished, kStale, kDropped, kUnfinished, kDamaged };
  Kind kind = Kind::kFinished;
  std::string fileName;  // the intent record's name
  std::string reason;    // for kUnfinished and kDamaged
};

// Every intent record of the database, finished (both files get the new
// bytes, then the record goes) when finish is true, else only reported.
// A record whose files hold neither its old nor its new bytes is stale (the
// database was rebuilt since): removed when the files agree there. With
// dropDamaged (a repair), a damaged record is removed when its airport's
// files agree whole, as no write is then half done.
std::vector<IntentOutcome> FinishInterruptedWrites(const DataPlace& place, bool finish = true,
                                                   bool dropDamaged = false);
// The same for one airport whose AirportLock the caller holds.
std::optional<IntentOutcome> FinishLockedWrite(const DataPlace& place, int city);
// One line about an outcome, after the data folder's name.
std::string DescribeOutcome(const IntentOutcome& outcome);

}  // namespace tq::data
