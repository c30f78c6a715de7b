// Comma-separated lines as the database sources use them: a field is quoted
// only when it holds a comma or a quote, and "" inside quotes is one quote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::tools {

// The fields of one line (no line end); nullopt when a quote is left open.
std::optional<std::vector<std::string>> ParseCsvLine(std::string_view line);
// The same fields as ParseCsvLine, without copying: a field without quotes
// is a view into line, a quoted one a view into unquoted (which holds it
// until the next call). False when a quote is left open.
bool SplitCsvLine(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted);
// One field as written: quoted only when it needs to be.
std::string CsvField(std::string_view text);
// Fields joined into one line (no line end).
std::string CsvLine(const std::vector<std::string>& fields);
// The lines of a text, without line ends ("\r\n" or "\n").
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace tq::tools
