// Writing a changed or deleted flight record into its city's flight file,
// and into the twin file of an airport listed under two names, so that
// either both files change or neither does (or the user is told).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace tq::maintenance {

// Where a record lies: its position on the list page and, for a paged
// list, the page (pages of 275 records).
struct RecordPlace {
  int position = 1;
  bool paged = false;
  int page = 1;
};
inline constexpr int kPageRecords = 275;
// The record number in the file (from 1).
int RecordNumber(const RecordPlace& place);

// Why a write failed; kNone when it was done.
enum class WriteFailure { kNone, kReadOnly, kDiskFull, kMissing, kChanged, kOther, kTwinsDiffer, kLink };

// Called before each step of a write ("lock", "write intent", "write
// BURBANK!.flt", "remove intent" ...); returns 0
// to go on or an errno value to fail the step with (tests).
using WriteHook = std::function<int(std::string_view step)>;

// The flight files a city's record lives in.
struct RecordFiles {
  const platform::FileSystem& files;
  std::string dataPrefix;  // "" or "B:"
  bool onDriveB = false;
  WriteHook hook;
};

// Writes bytes 2 to 11 of the record at place in the city's flight file and
// in its twin's, synced to disk; the record on disk must still be the one
// shown (was). On a failure both files are as before, except with
// kTwinsDiffer, when the first file could not be put back.
WriteFailure WriteFlightRecord(const RecordFiles& where, int city, const RecordPlace& place,
                               const std::string& was, const std::string& symbols);
// Marks the record at place deleted (its four times 0) in both files the
// same way; on success the page's record gets the mark too.
WriteFailure MarkFlightDeleted(const RecordFiles& where, int city, const RecordPlace& place,
                               std::vector<std::string>& pageRecords);
// The city whose flight file mirrors a city's records: the other entry of
// an airport listed under two names, or 0. Both writes above cover it.
int MirrorAliasRecord(int city);

}  // namespace tq::maintenance
