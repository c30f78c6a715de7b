// The command lines of tqdata and tqfind: the input's lines are the
// arguments. tqdata runs only the commands that read (dump, check, help and
// whatever is not a command), so that no input writes a database.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tqdata.h"
#include "tqfind/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    args.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  std::string error;
  (void)tq::tqfind::ParseOptions(args, error);
  if (!args.empty() && args[0] != "build" && args[0] != "sample") {
    std::ostringstream out, err;
    (void)tq::tools::RunTqdata(args, {.month = 12, .day = 22, .year = 2026}, out, err);
  }
  return 0;
}
