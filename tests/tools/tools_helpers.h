// Helpers of the database tool tests: a scratch directory, sources from CSV
// text, and building without touching the disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/database.h"
#include "tools/source.h"

namespace tq::tools::testing {

// A fresh directory removed when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("tqdata-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline constexpr const char* kFlightsHeader = "to,from,days,leave,arrive,airline,flight,equipment,meal\n";

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string CitiesCsv() {
  return ReadText(std::filesystem::path(TQ_SOURCE_DIR) / "data" / "cities.csv");
}

// A source of the reference cities and these flights.csv rows (no header).
inline Source SourceOf(const std::string& rows, std::vector<SourceError>* errors = nullptr) {
  Source source;
  source.cities = ReferenceCities();
  std::vector<SourceError> found;
  ParseFlights(kFlightsHeader + rows, "flights.csv", source, found);
  if (errors)
    *errors = found;
  else
    EXPECT_TRUE(found.empty()) << FormatError(found.front());
  return source;
}

inline DatabaseFiles Built(const Source& source) {
  const BuildResult r = BuildDatabase(source, {12, 2, 27});
  EXPECT_TRUE(r.files.has_value()) << (r.errors.empty() ? "" : FormatError(r.errors.front()));
  return r.files ? *r.files : DatabaseFiles{};
}

}  // namespace tq::tools::testing
