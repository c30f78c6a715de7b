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

InfoOption InfoOptionOf(int argc, const char* const* argv) {
  if (argc != 2 || argv == nullptr || argv[1] == nullptr) {
    return InfoOption::kNone;
  }
  const std::string_view argument = argv[1];
  if (argument == "--help") {
    return InfoOption::kHelp;
  }
  return argument == "--version" ? InfoOption::kVersion : InfoOption::kNone;
}

std::optional<int> AnswerInfoOption(int argc, char** argv, std::string_view name, std::string_view usage) {
  const InfoOption option = InfoOptionOf(argc, argv);
  if (option == InfoOption::kNone) {
    return std::nullopt;
  }
  const std::string text = option == InfoOption::kHelp
                               ? std::string(usage)
                               : std::string(name) + " " + std::string(Version()) + "\n";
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
