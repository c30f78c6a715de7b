// tqfind: the guide's search on the command line. The values are typed into
// the query form and checked as the form checks them; the results are the
// results list's lines (or JSON). Draws nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "tqfind/text_out.h"

namespace tq::tqfind {

// The usage text of --help.
std::string_view TqfindUsage();
// Runs one command line (arguments after the program name) with today's
// date; returns the exit status: 0 results printed, 1 a database that
// cannot be read, 2 a refused query or a usage error.
int RunTqfind(const std::vector<std::string>& args, const dates::Date& today, TextOut& out, TextOut& err);

}  // namespace tq::tqfind
