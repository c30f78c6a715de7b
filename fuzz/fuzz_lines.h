// The lines of a fuzz input, an empty last one included ("a\n" is "a" and
// ""), at most limit of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tq::fuzzing {

inline std::vector<std::string> Lines(std::string_view text, std::size_t limit) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < limit) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace tq::fuzzing
