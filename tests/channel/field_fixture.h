// The field editors as their tests drive them: one text field at the TO
// position and one choice of two words; Rooms as in editor_fixture.h.
#pragma once

#include <string>
#include <string_view>

#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "platform/keys.h"
#include "state/field_description.h"

namespace tq::channel::testing {

inline constexpr int kFieldRow = 3, kFieldColumn = 39;
inline constexpr int kFieldForeground = 14, kFieldBackground = 1;
inline constexpr int kChoiceRow = 8, kChoiceColumn = 39;

// The modes by the letters the test tables use.
inline state::FieldMode Mode(std::string_view letter) {
  if (letter == "N") {
    return state::FieldMode::kDigits;
  }
  if (letter == "M") {
    return state::FieldMode::kClock;
  }
  if (letter == "T") {
    return state::FieldMode::kTime;
  }
  if (letter == "D") {
    return state::FieldMode::kDate;
  }
  return state::FieldMode::kUpper;
}

// One field at the TO position, edited with KeyField or EditField.
template <typename Rooms = tq::testing::RecordingRooms>
class FieldWith : public EditorHarnessWith<Rooms> {
 public:
  std::string Key(std::string& text, int length, std::string_view mode = "U",
                  std::string_view selectKey = "NONE", bool chain = false) {
    const state::FieldDescription description = Description(length, mode, selectKey, chain);
    return this->RunEditor(
        [&](state::State& s, state::Rooms& r) { return KeyField(FieldScreenOf(s, r), description, text); });
  }
  std::string Edit(std::string& text, int length, std::string_view mode = "U",
                   std::string_view selectKey = "NONE") {
    const state::FieldDescription description = Description(length, mode, selectKey, false);
    return this->RunEditor(
        [&](state::State& s, state::Rooms& r) { return EditField(FieldScreenOf(s, r), description, text); });
  }

 private:
  static state::FieldDescription Description(int length, std::string_view mode, std::string_view selectKey,
                                             bool chain) {
    return {.row = kFieldRow,
            .column = kFieldColumn,
            .width = length,
            .colour = {kFieldForeground, kFieldBackground},
            .mode = Mode(mode),
            .selectKey = platform::KeyFromName(selectKey),  // "NONE" names no key
            .chain = chain};
  }
};

template <typename Rooms = tq::testing::RecordingRooms>
class ChoiceWith : public EditorHarnessWith<Rooms> {
 public:
  std::string Pick(bool& second) {
    return this->RunEditor([&](state::State& s, state::Rooms& r) {
      return ChoicePair(
          FieldScreenOf(s, r),
          {.row = kChoiceRow, .column = kChoiceColumn, .label1 = "NON-STOP", .label2 = "ONE-STOP"}, second);
    });
  }
};

}  // namespace tq::channel::testing
