// The error line: what was given, then what is wrong with it.
#include "tqfind/errors.h"

namespace tq::tqfind {
namespace {

// What the error is about: the file, the option and its value, or nothing.
std::string Subject(const FindError& error) {
  if (error.file) {
    return "cannot read " + *error.file;
  }
  if (error.option.empty()) {
    return error.value.value_or("");
  }
  if (error.value) {
    return error.option + " " + *error.value;
  }
  if (error.given) {
    return error.option;
  }
  // A day fills in the date: a date is missing only when neither was given.
  return "no " + error.option + (error.option == "--date" ? " or --day" : "");
}

}  // namespace

std::string ErrorLine(const FindError& error) {
  const std::string subject = Subject(error);
  std::string line = "tqfind: " + (subject.empty() ? "" : subject + ": ") + error.message + "\n";
  if (error.usage) {
    line += "(tqfind --help shows the usage)\n";
  }
  return line;
}

}  // namespace tq::tqfind
