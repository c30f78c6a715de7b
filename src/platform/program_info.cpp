// --help and --version, the same for every program, and the check of the
// settings every program makes before it starts. The version comes from
// the build (the project's version in CMakeLists.txt).
#include "platform/program_info.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"

#ifndef TQ_VERSION
#define TQ_VERSION "0"
#endif

namespace tq::platform {

std::string_view Version() { return TQ_VERSION; }

std::optional<int> AnswerInfoOption(int argc, char** argv, std::string_view name, std::string_view usage) {
  if (argc != 2) {
    return std::nullopt;
  }
  const std::string_view argument = argv[1];
  std::string text;
  if (argument == "--help") {
    text = std::string(usage);
  } else if (argument == "--version") {
    text = std::string(name) + " " + std::string(Version()) + "\n";
  } else {
    return std::nullopt;
  }
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  return written ? 0 : 1;
}

std::optional<int> RefuseBadSettings(std::string_view name, int status) {
  // A date the guide would silently replace by the system's would show a
  // different timetable from the one asked for.
  const std::optional<std::string> problem = TodaySettingProblem(std::getenv("TQ_TODAY"));
  if (!problem) {
    return std::nullopt;
  }
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), problem->c_str());
  return status;
}

}  // namespace tq::platform
