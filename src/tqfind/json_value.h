// A JSON value built in order and printed with two-space indentation, keys
// in the order they were added: enough for tqfind's answers, which are
// table texts, numbers and flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tqfind/text_out.h"

namespace tq::tqfind {

class JsonValue {
 public:
  static JsonValue Null() { return JsonValue(Kind::kNull); }
  static JsonValue Bool(bool b);
  static JsonValue Number(long long n);
  static JsonValue String(std::string_view s);
  static JsonValue Array() { return JsonValue(Kind::kArray); }
  static JsonValue Object() { return JsonValue(Kind::kObject); }

  // Adds a member to an object (in order) or an element to an array.
  JsonValue& Add(std::string_view key, JsonValue value);
  JsonValue& Push(JsonValue value);

  // Prints the value, nested values indented two blanks a level.
  void Print(TextOut& out, int indent = 0) const;

 private:
  enum class Kind : std::uint8_t { kNull, kBool, kNumber, kString, kArray, kObject };
  explicit JsonValue(Kind kind) : kind_(kind) {}
  Kind kind_;
  std::string text_;                                        // bool, number and string: the printed text
  std::vector<std::pair<std::string, JsonValue>> members_;  // array: keys empty
};

}  // namespace tq::tqfind
