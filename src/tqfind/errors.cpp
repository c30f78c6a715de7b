// The error line: what was given, then what is wrong with it.
#include "tqfind/errors.h"

namespace tq::tqfind {

std::string ErrorLine(const FindError& error) {
  std::string line = "tqfind: ";
  if (error.file) {
    line += "cannot read " + *error.file;
  } else if (error.option.empty()) {
    line += error.value.value_or("");
  } else if (error.value) {
    line += error.option + " " + *error.value;
  } else if (error.given) {
    line += error.option;
  } else {
    line += "no " + error.option;
  }
  line += ": " + error.message + "\n";
  if (error.usage) {
    line += "(tqfind --help shows the usage)\n";
  }
  return line;
}

}  // namespace tq::tqfind
