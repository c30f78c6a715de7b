// tqdata: the database tool (build, dump, check, sample).
#include <cstdlib>
#include <iostream>

#include "platform/program_info.h"
#include "tools/tqdata.h"

int main(int argc, char** argv) {
  if (const auto answered = tq::platform::AnswerInfoOption(argc, argv, "tqdata", tq::tools::TqdataUsage())) {
    return *answered;
  }
  // A date that is not one is a wrong command line.
  if (const auto refused = tq::platform::RefuseBadSettings("tqdata", 2)) {
    return *refused;
  }
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tq::tools::RunTqdata(args, tq::platform::Clock::FromEnvironment().Today(), std::cout, std::cerr);
}
