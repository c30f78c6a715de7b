// Helpers of the database tool tests: a scratch directory, sources from CSV
// text, and building without touching the disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "tools/database.h"
#include "tools/source.h"

namespace tq::tools::testing {

// A fresh directory removed when the test ends.
using ScratchDir = tq::testing::TempDir;

inline constexpr const char* kFlightsHeader = "to,from,days,leave,arrive,airline,flight,equipment,meal\n";

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  tq::testing::TempDir::WriteFile(path, text);
}

inline std::string ReadText(const std::filesystem::path& path) {
  return tq::testing::TempDir::ReadFile(path);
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
