// The arguments of the start command tq: words are the launcher's command
// tail (any word means a monochrome display); an argument that begins with
// "-" is an option.
#pragma once

#include <string>
#include <vector>

namespace tq::launcher {

struct TqArguments {
  enum class Action {
    kRun,      // run the chain with the tail
    kHelp,     // -h or --help
    kVersion,  // --version
    kRefuse,   // an unknown option (exit status 2)
  };
  Action action = Action::kRun;
  std::string tail;       // the words, blank-separated
  std::string badOption;  // the unknown option, for kRefuse
};

// Reads the arguments (without the program's name). The first option
// decides; words after it do not matter.
TqArguments ParseTqArguments(const std::vector<std::string>& args);

}  // namespace tq::launcher
