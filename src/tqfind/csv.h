// tqfind's table for spreadsheets: one row per leg (header first), with the
// typed fields of the JSON under the same names; a connection's legs and
// alternatives share its entry number.
#pragma once

#include <string_view>

#include "tqfind/answer.h"
#include "tqfind/text_out.h"

namespace tq::tqfind {

// The header row's column names, in order.
std::string_view CsvHeader();

// Writes the header and a row per leg of the answer.
void WriteCsv(TextOut& out, const Answer& answer);

}  // namespace tq::tqfind
