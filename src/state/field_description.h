// One field as the editors and the name lookup see it: where it stands, how
// it is edited, and which list window may fill it. Built with designated
// initialisers, so that a call site names what it sets.
#pragma once

#include <string_view>

#include "state/colours.h"

namespace tq::state {

// Which characters a text field takes: any printable one upper-cased, digits
// only, a clock time (digits, ":", "A", "P", blank), a time (digits, "A",
// "P", "N", "M", blank), or a date (digits, "-" to ":", blank).
enum class FieldMode { kUpper, kDigits, kClock, kTime, kDate };

struct FieldDescription {
  int row = 1;
  int column = 1;
  int width = 1;  // cells of a text field
  ColourPair colour{15, 0};
  FieldMode mode = FieldMode::kUpper;
  // The key whose list window's pick fills the field ("F2", "F3", "F7"),
  // or "NONE".
  std::string_view selectKey = "NONE";
  // The query form's TO field: a pick re-opens the list in the next field.
  bool chain = false;
  // A choice's two words, side by side one blank apart.
  std::string_view label1 = {};
  std::string_view label2 = {};
};

}  // namespace tq::state
