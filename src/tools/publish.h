// Publishing a directory of files so that readers only ever see the old one
// or the whole new one: the files are written and synced in a staging
// directory beside the target, which then takes the target's place in one
// exchange of the two directories.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tq::tools {

// Called before each step of a write with the step's name ("write NAME",
// "exchange", ...); returns 0 to go on or an errno value to fail the step
// with. Tests use it to fail or end the process at every step in turn.
using StepHook = std::function<int(std::string_view step)>;

// Writes files (name to bytes) into a new directory that replaces out in one
// step once every file is on disk. Files of out that the set does not name
// are carried over. A symlinked out keeps its link; the directory it points
// to is replaced. Leftovers of interrupted earlier writes are removed first.
// An existing out is replaced only when it is empty or holds a database
// ("fltdate.dat"), and never while it holds the current directory. Returns
// an error text, or "" when done.
std::string PublishDirectory(const std::filesystem::path& out,
                             const std::map<std::string, std::string>& files, const StepHook& hook = {});
// Files named in order and made one at a time as they are written, so that
// a large set is never all in memory at once.
struct FileSet {
  std::vector<std::string> names;
  std::function<std::string(const std::string& name)> bytes;
};
// The same write for such a set.
std::string PublishDirectory(const std::filesystem::path& out, const FileSet& files,
                             const StepHook& hook = {});
// Removes the staging and old directories that an interrupted write left
// beside out, putting an old one back first when out itself is missing.
void TidyInterruptedWrites(const std::filesystem::path& out);

}  // namespace tq::tools
