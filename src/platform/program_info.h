// The two options every program answers before anything else: --help (the
// usage text, with the exit statuses) and --version.
#pragma once

#include <optional>
#include <string_view>

namespace tq::platform {

// The version of the programs, as --version prints it.
std::string_view Version();

// What a command line asks of the two options every program answers.
enum class InfoOption { kNone, kHelp, kVersion };
InfoOption InfoOptionOf(int argc, const char* const* argv);

// When the only argument is --help or --version: prints the usage text or
// "NAME VERSION" on standard output and gives the exit status 0 (1 when the
// output cannot be written). nullopt otherwise: the program goes on.
std::optional<int> AnswerInfoOption(int argc, char** argv, std::string_view name, std::string_view usage);

// When a setting of the environment is unusable (TQ_TODAY not a date):
// says so on standard error, prefixed with the program's name, and gives
// `status` for the program to end with. nullopt when all can be used.
std::optional<int> RefuseBadSettings(std::string_view name, int status);

}  // namespace tq::platform
