// What tqfind refuses, as a value: the option and the value it was given
// (or the database file that cannot be read), the message, and the exit
// status; written as one line on standard error and, with --json, as JSON.
#pragma once

#include <optional>
#include <string>

namespace tq::tqfind {

inline constexpr int kExitUnreadable = 1;
inline constexpr int kExitRefused = 2;

struct FindError {
  int status = kExitRefused;
  std::string option;                // "--time"; "" when no option is concerned
  std::optional<std::string> value;  // as given; nullopt when not given
  std::optional<std::string> file;   // the database file that cannot be read
  std::string message;               // the form's message trimmed, or what is wrong
  bool given = false;                // the option was on the command line (a flag has no value)
  bool usage = false;                // a wrong command line: the line names --help
};

// "tqfind: --time 25A: TIME INVALID-REENTER", "tqfind: no --to: ...",
// "tqfind: cannot read /db/citypair.dta: missing"; with a line end.
std::string ErrorLine(const FindError& error);

}  // namespace tq::tqfind
