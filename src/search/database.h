// The flight database as the search reads it: the decoded city-pair index
// kept since loading, the flight files opened once per search and read only
// as far as the search needs them, and the distance file.
#pragma once

#include <array>
#include <bitset>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/index_files.h"
#include "platform/files.h"
#include "search/flight_view.h"

namespace tq::search {

// How the search opens a file for reading: the data folder's own files by
// default; tests put in a reader that records what is read.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // The open file, or nullptr with why it is not open ("missing" for a
  // file that is not there).
  virtual std::unique_ptr<FlightBytes> Open(const std::string& path, std::string& whyNot) const = 0;
};

// The data folder's files, read a block at a time.
const FileReader& DiskReader();

struct Database {
  const data::IndexFile* cityPairs = nullptr;  // decoded "citypair.dta"
  const platform::FileSystem* files = nullptr;
  std::string dataPrefix;  // "" or "B:"
  bool onDriveB = false;
  // false: a missing file is created empty and read as no flights, as the
  // guide opens its files. true: nothing is created (for a command that only
  // reads); a missing or empty flight file still holds no flights, while a
  // missing distance file is an error. Damaged files are refused either way.
  bool strict = false;
  const FileReader* reader = nullptr;  // nullptr: DiskReader()
};

// A file the search could not use: its path and what is wrong with it.
struct FileProblem {
  std::string path;
  std::string what;
};

// The files of one search, each opened once and kept until the search ends.
// A name is opened as spelled first; only when that finds nothing is it
// matched without regard to case, through folder listings kept for the
// search.
class SearchFiles {
 public:
  explicit SearchFiles(const Database& database);

  // The flight file of a city index (its own entry), kept for the rest of
  // the search with what was read of it.
  const FlightFileView& FlightFileOf(int city);
  // Miles between two cities from the distance file (read whole once
  // ReadWholeDistanceFile was called, else one record).
  int Miles(int a, int b);
  // Reads the whole distance file, for a search that looks up many pairs.
  void ReadWholeDistanceFile();
  // The whole distance file's bytes ("" when it cannot be read).
  std::string_view DistanceFile();
  // The citypair record of a city (its marker's position), from one walk of
  // the file, which also checks its records' shape.
  std::optional<std::size_t> CityPairRecord(int city);
  // The items of the record at p, each checked to be a city.
  std::span<const std::uint8_t> CityPairItems(std::size_t p);
  // A city with flights and no citypair record: the index is damaged.
  void FlightsWithoutRecord(int city);
  // The first file found unusable; nullopt when none.
  std::optional<FileProblem> Problem() const;
  // Its path; "" when none.
  std::string Unreadable() const;

 private:
  struct Kept {
    std::string_view path;                                 // kept in arena_
    std::unique_ptr<FlightFileView, ReadArena::End> view;  // made in arena_
  };
  Kept OpenFlightFile(int city);
  std::unique_ptr<FlightBytes> OpenNamed(std::string_view dosName, std::string& path);
  bool SpelledPath(std::string_view dosName, std::string& path);
  ListedOrigins ListedFor(int city);
  void WalkCityPairs();
  std::string CityPairPath();
  void Refuse(std::string path, std::string what);

  const Database& database_;
  const FileReader& reader_;
  platform::DirectoryListings listings_;
  std::string currentPrefix_;      // the current folder with a separator after it
  ReadArena arena_;                // what the flight files' views read
  std::string pathScratch_;        // the path being opened
  std::array<Kept, 256> flights_;  // by city index
  std::bitset<256> opened_;
  std::unique_ptr<FlightBytes> distance_;
  bool distanceOpened_ = false;
  std::string distancePath_;
  bool distanceRead_ = false;
  std::unique_ptr<char[]> distanceBytes_;  // the whole file once read
  std::size_t distanceSize_ = 0;
  std::array<std::size_t, 256> cityPairAt_{};  // by key: the record's position, 0 for none
  std::bitset<256> itemsChecked_;              // by key: the record's items are cities
  bool walked_ = false;
  std::optional<FileProblem> problem_;
  FlightFileView none_;
};

}  // namespace tq::search
