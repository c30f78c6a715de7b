// A small built database for the record maintenance tests: flights into
// DENVER and into BURBANK (an airport listed under two names, so its
// records are in BURBANK!.flt and LOS!A-BU.flt alike).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/flight_file.h"
#include "tools/check.h"
#include "tools/database.h"
#include "tools/tools_helpers.h"

namespace tq::maintenance::testing {

inline constexpr int kBurbank = 19, kBurbankTwin = 97, kDenver = 43;
inline constexpr const char* kBurbankFile = "BURBANK!.flt";
inline constexpr const char* kTwinFile = "LOS!A-BU.flt";
inline constexpr const char* kDenverFile = "DENVER!!.flt";

inline constexpr const char* kRows =
    "BURBANK,DENVER,,07:00,08:10,UAL,45,72S,B\n"
    "BURBANK,DENVER,X7,12:30,13:40,UAL,123,72S,L\n"
    "BURBANK,OAKLAND,,09:00,10:05,SWA,1,733,\n"
    "LOS ANGELES-BUR,PHOENIX,135,18:00,18:55,AMW,8999,73S,S\n"
    "DENVER,BOSTON,,07:00,09:35,UAL,1,D10,B\n"
    "DENVER,CHICAGO-OHARE,X67,14:10,15:45,CON,1215,733,\n"
    "DENVER,NEWARK,,10:00,12:00,#9,900,#75,\n";  // codes two entries share

// Writes the database's files into dir.
inline void BuildFixture(const std::filesystem::path& dir) {
  for (const auto& [name, bytes] : tools::testing::Built(tools::testing::SourceOf(kRows))) {
    tools::testing::WriteText(dir / name, bytes);
  }
}

// The 11-byte records of a flight file.
inline std::vector<std::string> RecordsOf(const std::filesystem::path& file) {
  const std::string bytes = tools::testing::ReadText(file);
  std::vector<std::string> records;
  for (std::size_t at = data::kFlightHeaderSize; at + data::kFlightRecordSize <= bytes.size();
       at += data::kFlightRecordSize) {
    records.push_back(bytes.substr(at, data::kFlightRecordSize));
  }
  return records;
}

// The inconsistencies tqdata check finds in dir.
inline std::vector<std::string> CheckDirectory(const std::filesystem::path& dir) {
  std::string error;
  const auto files = tools::ReadDatabaseDirectory(dir, error);
  if (!files) return {error};
  return tools::CheckDatabase(*files);
}

}  // namespace tq::maintenance::testing
