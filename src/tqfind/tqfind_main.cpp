// tqfind: the flight search on the command line.
#include <unistd.h>

#include <iostream>

#include "platform/clock.h"
#include "platform/output.h"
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
  tq::platform::TakeSizeLimitAsWriteError();
  tq::platform::FdOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status =
      tq::tqfind::RunTqfind(args, tq::platform::Clock::FromEnvironment().Today(), out, std::cerr);
  return tq::platform::EndOutput("tqfind", output, status);
}
