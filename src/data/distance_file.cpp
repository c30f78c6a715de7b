// Distance lookup on the open distance file: one 2-byte record read.
#include "data/distance.h"
#include "platform/files.h"

namespace tq::data {

int DistanceBetween(const platform::DataFile& file, int a, int b) {
  const int record = DistanceRecordNumber(a, b);
  if (record == 0) {
    return 0;
  }
  const auto stored = file.ReadRecord2(record);
  return stored ? MilesFromStored(*stored) : 0;
}

}  // namespace tq::data
