// Joining message texts. Used for a text that starts with a literal and
// goes on with a number: GCC 12 warns falsely (-Wrestrict) on the plain
// "literal" + std::to_string(n) form.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tq::tools {

// The parts joined in order.
inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    text += part;
  }
  return text;
}

}  // namespace tq::tools
