// tqfind: the flight search on the command line.
#include <iostream>

#include "platform/clock.h"
#include "platform/program_info.h"
#include "tqfind/tqfind.h"

int main(int argc, char** argv) {
  if (const auto answered = tq::platform::AnswerInfoOption(argc, argv, "tqfind", tq::tqfind::TqfindUsage())) {
    return *answered;
  }
  // A date that is not one is a wrong command line.
  if (const auto refused = tq::platform::RefuseBadSettings("tqfind", 2)) {
    return *refused;
  }
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tq::tqfind::RunTqfind(args, tq::platform::Clock::FromEnvironment().Today(), std::cout, std::cerr);
}
