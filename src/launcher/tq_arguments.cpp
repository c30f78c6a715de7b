// The start command's arguments: a word of the command tail never begins
// with "-", so "tq -h" asks for help instead of a monochrome launcher.
#include "launcher/tq_arguments.h"

namespace tq::launcher {

TqArguments ParseTqArguments(const std::vector<std::string>& args) {
  TqArguments parsed;
  for (const std::string& arg : args) {
    if (arg.empty() || arg.front() != '-') {
      if (!parsed.tail.empty()) {
        parsed.tail += ' ';
      }
      parsed.tail += arg;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      parsed.action = TqArguments::Action::kHelp;
    } else if (arg == "--version") {
      parsed.action = TqArguments::Action::kVersion;
    } else {
      parsed.action = TqArguments::Action::kRefuse;
      parsed.badOption = arg;
    }
    return parsed;
  }
  return parsed;
}

}  // namespace tq::launcher
