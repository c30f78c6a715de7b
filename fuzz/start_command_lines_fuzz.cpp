// The command lines of tq, tqstart, tqmain and popup: the input split at
// line ends into arguments. Each program answers --help or --version only
// when that is its one argument; popup opens a session with no argument,
// ends it with "u=" alone and refuses everything else; the launcher's
// command tail holds every argument in order, blank separated, and is
// empty (a colour display) only when every argument is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_lines.h"
#include "launcher/launcher.h"
#include "platform/program_info.h"
#include "popup/session.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args =
      tq::fuzzing::Lines(std::string_view(reinterpret_cast<const char*>(data), size), 16);
  for (std::string& arg : args)
    arg = arg.substr(0, arg.find('\0'));  // C strings, as a command line holds them
  std::vector<const char*> argv = {"program"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;

  using tq::platform::InfoOption;
  const InfoOption info = tq::platform::InfoOptionOf(argc, argv.data());
  const std::string_view first = argc == 2 ? std::string_view(argv[1]) : std::string_view();
  Require((info == InfoOption::kHelp) == (argc == 2 && first == "--help"));
  Require((info == InfoOption::kVersion) == (argc == 2 && first == "--version"));

  using tq::popup::PopupAction;
  const PopupAction action = tq::popup::PopupActionOf(argc, argv.data());
  Require((action == PopupAction::kOpen) == (argc == 1));
  Require((action == PopupAction::kUnload) == (argc == 2 && (first == "u=" || first == "U=")));

  const std::string tail = tq::launcher::CommandTail(argc, argv.data());
  std::string joined;
  bool allEmpty = true;
  for (const std::string& arg : args) {
    if (!joined.empty()) joined += ' ';
    joined += arg;
    allEmpty = allEmpty && arg.empty();
  }
  Require(tail == joined);
  Require(tail.empty() == allEmpty);
  return 0;
}
