// One field as the editors and the name lookup see it: where it stands, how
// it is edited, and which list window may fill it. Built with designated
// initialisers, so that a call site names what it sets.
#pragma once

#include <optional>
#include <string_view>

#include "platform/keys.h"
#include "state/colours.h"

namespace tq::state {

// Which characters a text field takes: any printable one upper-cased, digits
// only, a clock time (digits, ":", "A", "P", blank), a time (digits, "A",
// "P", "N", "M", blank), or a date (digits, "-" to ":", blank).
enum class FieldMode { kUpper, kDigits, kClock, kTime, kDate };

// The function key whose list window's pick fills a field (F2 the cities,
// F3 the airlines, F7 the equipment); none for a field no pick fills.
using SelectKey = std::optional<platform::Key>;

struct FieldDescription {
  int row = 1;
  int column = 1;
  int width = 1;  // cells of a text field
  ColourPair colour{15, 0};
  FieldMode mode = FieldMode::kUpper;
  SelectKey selectKey = std::nullopt;
  // The query form's TO field: a pick re-opens the list in the next field.
  bool chain = false;
  // A choice's two words, side by side one blank apart.
  std::string_view label1 = {};
  std::string_view label2 = {};
};

}  // namespace tq::state
