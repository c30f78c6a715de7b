// tqdata: the database tool (build, dump, check, sample).
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/output.h"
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
  tq::platform::TakeSizeLimitAsWriteError();
  tq::platform::FdOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status =
      tq::tools::RunTqdata(args, tq::platform::Clock::FromEnvironment().Today(), out, std::cerr);
  return tq::platform::EndOutput("tqdata", output, status);
}
