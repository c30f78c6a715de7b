// The flight database as the search reads it: the decoded city-pair index
// kept since loading, and the flight files and the distance file read whole
// through the file layer: each at most once per search, but for a connecting
// city's file, read again should a wider pass scan the city again.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/index_files.h"
#include "platform/files.h"
#include "search/flight_view.h"

namespace tq::search {

struct Database {
  const data::IndexFile* cityPairs = nullptr;  // decoded "citypair.dta"
  const platform::FileSystem* files = nullptr;
  std::string dataPrefix;  // "" or "B:"
  bool onDriveB = false;
  // false: a missing file is created empty and read as no flights, as the
  // guide opens its files. true: nothing is created (for a command that only
  // reads); a missing or empty flight file still holds no flights, while a
  // damaged file or a missing distance file is an error.
  bool strict = false;
};

// The files of one search, each read once and kept until the search ends.
// A name is opened as spelled first; only when that finds nothing is it
// matched without regard to case, through folder listings kept for the
// search.
class SearchFiles {
 public:
  explicit SearchFiles(const Database& database) : database_(database) {}

  // The flight file of a city index.
  const FlightFileView& FlightFileOf(int city);
  // The same for a file that one leg scan needs and no other part of the
  // search: read into one buffer that every such file reuses, so no memory
  // is taken per file; valid until the next call.
  const FlightFileView& PassingFlightFileOf(int city);
  // The whole distance file (in the current directory, whatever the data
  // location).
  const std::string& DistanceFile();
  // Miles between two cities: one record of the distance file, unless the
  // whole file has been read already.
  int Miles(int a, int b);
  // The first file that could not be read (strict only); "" when none.
  const std::string& Unreadable() const { return unreadable_; }

 private:
  std::optional<std::string> ReadDistanceFile();
  // Into reused when given (a file too long for it is read into its own).
  std::unique_ptr<FlightFileView> ReadFlightFile(const std::string& dosName, char* reused = nullptr);
  std::string FlightFileName(int city) const;
  // Up to n bytes from offset of the file a name stands for; path is where
  // it was looked for (nullopt for a name that is refused).
  std::size_t ReadNamed(std::string_view dosName, std::int64_t offset, char* out, std::size_t n,
                        std::optional<std::filesystem::path>& path);
  std::optional<platform::DataFile> OpenFile(std::string_view dosName);
  void Unreadable(const std::optional<platform::DataFile>& file, std::string_view dosName);

  const Database& database_;
  platform::DirectoryListings listings_;
  std::map<std::string, std::unique_ptr<FlightFileView>> flights_;
  std::array<const FlightFileView*, 256> byCity_{};  // the same files by city index
  std::unique_ptr<char[]> passingBytes_;
  std::unique_ptr<FlightFileView> passing_;
  int passingCity_ = -1;
  std::optional<std::string> distance_;
  std::string unreadable_;
};

}  // namespace tq::search
