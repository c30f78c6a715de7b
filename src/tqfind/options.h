// tqfind's command line: the options and the values they give.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tq::tqfind {

struct FindOptions {
  std::string dataDir = ".";
  std::optional<std::string> to, from, date, day, time;
  bool arrive = false;
  bool oneStop = false;
  bool planeChange = false;
  bool interline = false;
  bool alternatives = false;
  bool late = false;
  std::vector<std::string> preferAirlines, avoidAirlines, preferCities, avoidCities;
  bool json = false;
  bool help = false;
};

// Reads the arguments ("--opt VALUE" or "--opt=VALUE"); on a usage error
// returns nullopt with error set.
std::optional<FindOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace tq::tqfind
