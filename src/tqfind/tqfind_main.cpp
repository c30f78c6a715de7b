// tqfind: the flight search on the command line.
#include <unistd.h>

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
  tq::platform::TakeSizeLimitAsWriteError();
  const std::vector<std::string> args(argv + 1, argv + argc);
  tq::tqfind::TextOut out;
  tq::tqfind::TextOut err;
  const int status = tq::tqfind::RunTqfind(args, tq::platform::Clock::FromEnvironment().Today(), out, err);
  // Warnings and errors first, as they were made before the answer.
  tq::platform::WriteWhole(STDERR_FILENO, err.str());
  return tq::platform::EndOutput("tqfind", tq::platform::WriteWhole(STDOUT_FILENO, out.str()), status);
}
