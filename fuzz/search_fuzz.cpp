// The search on a fuzzed small database and query: the input is tqfind's
// arguments (one a line), a NUL, then rows of flights.csv. The rows are
// built into a database kept in a folder on a memory file system (only the
// files that changed are written again; the databases of recent rows are
// kept, as mutations of the query leave the rows alone), and the query is typed into the
// form, checked and searched as tqfind does it. The answer must be an exit
// status of the usage text, with something said on every refusal.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "fuzz_folder.h"
#include "tools/database.h"
#include "tools/source.h"
#include "tqfind/tqfind.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const char kHeader[] = "to,from,days,leave,arrive,airline,flight,equipment,meal\n";
const char kFallbackRows[] =
    "DENVER,ATLANTA,,08:00,10:00,DEL,100,M80,L\nDALLAS-INT,ATLANTA,,07:00,08:30,AAL,200,M80,\n"
    "DENVER,DALLAS-INT,,09:30,10:45,AAL,201,M80,\n";

// The database folder and what each of its files holds now.
struct Folder {
  fs::path path;
  std::map<std::string, std::string> written;
};

Folder& DatabaseFolder() {
  static Folder folder{tq::fuzzing::ScratchFolder() / "db", {}};
  return folder;
}

tq::tools::DatabaseFiles BuildRows(std::string_view rows) {
  tq::tools::Source source;
  source.cities = tq::tools::ReferenceCities();
  std::vector<tq::tools::SourceError> errors;
  tq::tools::ParseFlights(kHeader + std::string(rows), "flights.csv", source, errors);
  if (errors.empty()) {
    if (auto built = tq::tools::BuildDatabase(source, {12, 2, 27}); built.files) return *built.files;
  }
  static const tq::tools::DatabaseFiles fallback = [] {
    tq::tools::Source base;
    base.cities = tq::tools::ReferenceCities();
    std::vector<tq::tools::SourceError> ignored;
    tq::tools::ParseFlights(kHeader + std::string(kFallbackRows), "flights.csv", base, ignored);
    auto built = tq::tools::BuildDatabase(base, {12, 2, 27});
    Require(built.files.has_value());
    return *built.files;
  }();
  return fallback;
}

// A database, and a number that no other database built here has.
struct Built {
  long serial;
  tq::tools::DatabaseFiles files;
};

// The database of these rows, from the recent ones when it is there.
const Built& Build(std::string_view rows) {
  static std::map<std::string, Built, std::less<>> recent;
  static long serial = 0;
  if (const auto it = recent.find(rows); it != recent.end()) return it->second;
  if (recent.size() >= 256) recent.clear();
  return recent.emplace(std::string(rows), Built{++serial, BuildRows(rows)}).first->second;
}

void Publish(const Built& built) {
  Folder& folder = DatabaseFolder();
  static long published = 0;
  if (built.serial == published) return;
  published = built.serial;
  const tq::tools::DatabaseFiles& files = built.files;
  if (folder.written.empty()) fs::create_directories(folder.path);
  for (const auto& [name, bytes] : files) {
    const auto [now, fresh] = folder.written.try_emplace(name);
    if (!fresh && now->second == bytes) continue;
    std::ofstream(folder.path / name, std::ios::binary | std::ios::trunc) << bytes;
    now->second = bytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  std::string_view argText = input.substr(0, split);
  const std::string_view rows =
      split == std::string_view::npos ? std::string_view(kFallbackRows) : input.substr(split + 1);
  Publish(Build(rows));
  std::vector<std::string> args = {"--data", DatabaseFolder().path.string()};
  while (!argText.empty() && args.size() < 40) {
    const std::size_t end = argText.find('\n');
    const std::string arg(argText.substr(0, end));
    // The folder is the fuzzer's; another one says nothing more.
    if (arg == "--data" || arg.rfind("--data=", 0) == 0) break;
    args.push_back(arg);
    argText = end == std::string_view::npos ? std::string_view() : argText.substr(end + 1);
  }
  tq::tqfind::TextOut out, err;
  const int status =
      tq::tqfind::RunTqfind(args, tq::dates::Date{.month = 12, .day = 22, .year = 2026}, out, err);
  Require(status == 0 || status == 1 || status == 2);
  if (status != 0) Require(!err.str().empty());
  return 0;
}
