// The index files' part of the database check: each file's structure, its
// items against what the flight files hold, and the files against each other.
#pragma once

#include <map>

#include "data/index_files.h"
#include "tools/check.h"
#include "tools/check_report.h"

namespace tq::tools::check_parts {

// What the flight files put into each index file, by key.
struct Expected {
  std::map<data::IndexKind, ItemMap> items;
};

void CheckIndexFiles(const DatabaseFiles& files, const Expected& expected, Report& report);

}  // namespace tq::tools::check_parts
