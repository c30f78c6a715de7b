// The database tool's commands: build, dump, check, sample, import and export.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/period.h"

namespace tq::tools {

// The usage text of --help.
std::string_view TqdataUsage();
// Runs one command line (arguments after the program name); returns the exit
// status: 0 done, 1 refused or inconsistencies found, 2 a usage error.
int RunTqdata(const std::vector<std::string>& args, const dates::Date& today, std::ostream& out,
              std::ostream& err);

}  // namespace tq::tools
