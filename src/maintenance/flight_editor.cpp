// The flight record editor's screen: the fields shown in bright white at
// the right of the screen, edited in turn with EditField, each checked when
// left with Enter (or when full); F10 (or leaving the meal field with
// another key) runs the final check, which deletes or writes the record.
// "MODIFIED" and "DELETED " are shown only once both flight files hold the
// change on disk; a failed write names its cause and changes nothing.
#include "maintenance/flight_editor.h"

#include <array>
#include <optional>
#include <span>

#include "channel/command.h"
#include "channel/editors.h"
#include "data/flight_file.h"
#include "data/tables.h"
#include "lists/lookup.h"
#include "maintenance/record_fields.h"
#include "platform/machine.h"

namespace tq::maintenance {
namespace {

using state::ExitKey;

// The message of each field's check, by Field.
constexpr std::array<const char*, kFieldCount> kFieldMessages = {
    "FREQUENCY INCORRECT-REENTER", "  LEAVE TIME BAD-REENTER",      " ARRIVE TIME BAD-REENTER",
    "AIRLINE NOT FOUND-REENTER",   "   FLIGHT # ILLEGAL - REENTER", "EQPMNT NOT FOUND-REENTER",
    "MEAL TYPE NOT FOUND-REENTER"};

// Why a write did not happen, as the message window shows it.
const char* FailureMessage(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::kReadOnly:
      return "FLIGHT FILE READ-ONLY-NOT CHANGED";
    case WriteFailure::kDiskFull:
      return "  DISK FULL - FLIGHT NOT CHANGED";
    case WriteFailure::kMissing:
      return " FLIGHT FILE MISSING-NOT CHANGED";
    case WriteFailure::kChanged:
      return "FLIGHT FILE CHANGED-NOT WRITTEN";
    case WriteFailure::kTwinsDiffer:
      return "TWIN FILES DIFFER-RUN TQDATA CHECK";
    case WriteFailure::kLink:
      return "FLIGHT FILE IS A LINK-NOT CHANGED";
    case WriteFailure::kOther:
    case WriteFailure::kNone:
      break;
  }
  return " WRITE FAILED - FLIGHT NOT CHANGED";
}

constexpr const char* kModified = "MODIFIED";
constexpr const char* kDeletedStatus = "DELETED ";
constexpr const char* kNoStatus = "        ";

// Where editing goes after a check: passed (then the field after, which a
// deletion mark may move on), or failed (then the field to edit again).
struct Verdict {
  bool passed;
  Field next;
};

class Editor {
 public:
  Editor(const channel::FieldScreen& on, const RecordFiles& files, bool& flightsChanged,
         const std::string& line, const RecordPlace& place, std::vector<std::string>& pageRecords, int city)
      : on_(on),
        flightsChanged_(flightsChanged),
        screen_(on.machine.screen),
        fields_(FieldsOfLine(line)),
        shown_(fields_),
        place_(place),
        pageRecords_(pageRecords),
        city_(city),
        files_(files) {
    original_.airline = original_.equipment = 0;
    if (const std::string was = ShownRecord(); was.size() == data::kFlightRecordSize) {
      original_ = data::DecodeRecord(was);
    }
  }

  EditorOutcome Run() {
    ShowAll();
    ShowStatus(HourOfTime(TextOf(fields_, Field::kLeave)) == 0 ? kDeletedStatus : kNoStatus);
    changedBefore_ = flightsChanged_;
    flightsChanged_ = true;
    Field field = Field::kFrequency;
    for (;;) {
      const ExitKey key = Edit(field);
      if (key == ExitKey::kEsc) {
        return Leave();
      }
      if (key == ExitKey::kF10 || (field == Field::kMeal && IsOtherKey(key))) {
        if (const auto done = FinalCheck(field)) {
          return *done;
        }
        continue;
      }
      field = Move(field, key);
    }
  }

 private:
  static bool IsOtherKey(ExitKey key) {
    for (const ExitKey known :
         {ExitKey::kAltP, ExitKey::kDown, ExitKey::kTab, ExitKey::kSelect, ExitKey::kUp, ExitKey::kShiftTab,
          ExitKey::kHome, ExitKey::kEnd, ExitKey::kEsc, ExitKey::kF10, ExitKey::kEnter, ExitKey::kFull}) {
      if (key == known) {
        return false;
      }
    }
    return true;
  }

  // The field after a key that does not end the editor.
  Field Move(Field field, ExitKey key) {
    if (key == ExitKey::kAltP) {
      return field;
    }
    if (key == ExitKey::kUp || key == ExitKey::kShiftTab) {
      return PreviousField(field);
    }
    if (key == ExitKey::kHome) {
      return Field::kFrequency;
    }
    if (key == ExitKey::kEnd) {
      return Field::kMeal;
    }
    if (key == ExitKey::kEnter || key == ExitKey::kFull) {
      return Validate(field).next;
    }
    return NextField(field);  // "dnar", "tab", "select" and any other key
  }

  ExitKey Edit(Field field) { return channel::EditField(on_, DescriptionOf(field), TextOf(fields_, field)); }

  void Put(int row, int column, const std::string& text) {
    screen_.SetColour(kFieldForeground, kFieldBackground);
    screen_.Locate(row, column);
    screen_.Print(text);
  }

  void Show(Field field) {
    const FieldLayout& l = LayoutOf(field);
    Put(l.row, l.column, TextOf(fields_, field));
  }

  void ShowAll() {
    Put(kFirstCityRow, kCityColumn, fields_.firstCity);
    Put(kSecondCityRow, kCityColumn, fields_.secondCity);
    for (int f = 0; f < kFieldCount; ++f) {
      Show(static_cast<Field>(f));
    }
  }

  void ShowStatus(const char* status) { Put(kStatusRow, kStatusColumn, status); }

  std::string ReadScreen(Field field) const {
    const FieldLayout& l = LayoutOf(field);
    return screen_.RowText(l.row, l.column, l.length);
  }

  Verdict Fail(Field field, bool message = true) {
    if (message) {
      channel::ShowError(on_.machine, on_.errorWindowOpen, kFieldMessages[static_cast<std::size_t>(field)]);
    }
    return {false, field};
  }

  // Both times shown as a deleted flight's.
  void MarkTimesDeleted() {
    TextOf(fields_, Field::kLeave) = std::string(kDeletedTime);
    TextOf(fields_, Field::kArrive) = std::string(kDeletedTime);
    Show(Field::kLeave);
    Show(Field::kArrive);
  }

  // Looks a code field up in its table; the entry's position, or 0. A code
  // that two entries share (AIR) keeps the record's own entry while it is
  // the code shown, rather than becoming the first one.
  int LookUp(Field field, std::span<const std::string_view> table, int count, int kept) {
    if (kept > 0 && kept <= count &&
        TextOf(fields_, field) == table[static_cast<std::size_t>(kept - 1)].substr(0, 3)) {
      return kept;
    }
    std::string& text = TextOf(fields_, field);
    if (text.find_first_not_of(' ') == std::string::npos) {
      return 0;
    }
    screen_.SetColour(kFieldForeground, kFieldBackground);
    return lists::LookupName(screen_, DescriptionOf(field), text, table, count).value_or(0);
  }

  Verdict Validate(Field field) {
    const std::string& text = TextOf(fields_, field);
    switch (field) {
      case Field::kFrequency:
        return ValidateFrequency();
      case Field::kLeave:
        return ValidateLeave(text);
      case Field::kArrive:
        return ValidateArrive(text);
      case Field::kAirline: {
        if (text.find_first_not_of(' ') == std::string::npos) {
          return Fail(field, false);
        }
        values_.airline = LookUp(field, data::kAirlineEntries, data::kAirlineCount, original_.airline);
        return values_.airline == 0 ? Fail(field) : Verdict{true, Field::kNumber};
      }
      case Field::kNumber: {
        const auto number = FlightNumberValue(text);
        if (!number) {
          return Fail(field);
        }
        values_.number = *number;
        return {true, Field::kEquipment};
      }
      case Field::kEquipment: {
        values_.equipment = LookUp(field, data::kEquipmentCodes, data::kEquipmentCount, original_.equipment);
        if (!data::IsEquipmentCode(values_.equipment)) {
          return Fail(field);
        }
        return {true, Field::kMeal};
      }
      case Field::kMeal: {
        const auto meal = MealNumber(text);
        if (!meal) {
          return Fail(field);
        }
        values_.meal = *meal;
        return {true, Field::kFrequency};
      }
    }
    return {false, Field::kFrequency};
  }

  Verdict ValidateFrequency() {
    const auto number = FrequencyNumber(ReadScreen(Field::kFrequency));
    if (!number) {
      return Fail(Field::kFrequency);
    }
    values_.frequency = *number;
    return {true, Field::kLeave};
  }

  // A leave hour of 0 marks the flight deleted and skips the arrival.
  Verdict ValidateLeave(const std::string& text) {
    if (!TimeFieldPasses(text)) {
      return Fail(Field::kLeave);
    }
    if (HourOfTime(text) == 0) {
      MarkTimesDeleted();
      return {true, Field::kAirline};
    }
    return {true, Field::kArrive};
  }

  // An arrival of hour 0 deletes the flight too; after a deleting leave
  // time only such an arrival will do.
  Verdict ValidateArrive(const std::string& text) {
    if (!TimeFieldPasses(text)) {
      return Fail(Field::kArrive);
    }
    if (HourOfTime(TextOf(fields_, Field::kLeave)) == 0 && HourOfTime(text) != 0) {
      return Fail(Field::kLeave);
    }
    if (HourOfTime(text) == 0) {
      MarkTimesDeleted();
    }
    return {true, Field::kAirline};
  }

  // The final check; the outcome when the editor is done, otherwise field
  // is where editing resumes.
  std::optional<EditorOutcome> FinalCheck(Field& field) {
    TextOf(fields_, Field::kAirline) = ReadScreen(Field::kAirline);
    values_.airline = LookUp(Field::kAirline, data::kAirlineEntries, data::kAirlineCount, original_.airline);
    if (values_.airline == 0) {
      field = Fail(Field::kAirline).next;
      return std::nullopt;
    }
    TextOf(fields_, Field::kNumber) = ReadScreen(Field::kNumber);
    if (FlightNumberRead(TextOf(fields_, Field::kNumber)) == 0) {
      TextOf(fields_, Field::kNumber) = "0000";
      Show(Field::kNumber);
      field = Fail(Field::kNumber).next;
      return std::nullopt;
    }
    if (HourOfTime(TextOf(fields_, Field::kLeave)) == 0) {
      return Delete(field);
    }
    for (int f = 0; f < kFieldCount; ++f) {
      const Verdict verdict = Validate(static_cast<Field>(f));
      if (!verdict.passed) {
        field = verdict.next;
        return std::nullopt;
      }
      if (HourOfTime(TextOf(fields_, Field::kLeave)) == 0) {
        return Delete(field);  // an arrive hour of 0 deletes the flight too
      }
    }
    return Write(field);
  }

  std::string ShownRecord() const {
    const auto at = static_cast<std::size_t>(place_.position - 1);
    return at < pageRecords_.size() ? pageRecords_[at] : std::string();
  }

  std::optional<EditorOutcome> Done(WriteFailure failure, EditorOutcome outcome, const char* status,
                                    Field& field) {
    if (failure == WriteFailure::kNone) {
      ShowStatus(status);
      return outcome;
    }
    filesDiffer_ = filesDiffer_ || failure == WriteFailure::kTwinsDiffer;
    channel::ShowError(on_.machine, on_.errorWindowOpen, FailureMessage(failure));
    field = Field::kFrequency;
    return std::nullopt;
  }

  std::optional<EditorOutcome> Delete(Field& field) {
    MarkTimesDeleted();
    return Done(MarkFlightDeleted(files_, city_, place_, pageRecords_), EditorOutcome::kDeleted,
                kDeletedStatus, field);
  }

  std::optional<EditorOutcome> Write(Field& field) {
    const auto leave = TimeValue(TextOf(fields_, Field::kLeave));
    const auto arrive = TimeValue(TextOf(fields_, Field::kArrive));
    if (!leave || !arrive) {
      field = Fail(leave ? Field::kArrive : Field::kLeave).next;
      return std::nullopt;
    }
    if (*leave == 0 && *arrive == 0) {
      return Delete(field);  // 12:00A to 12:00A is the file's deletion mark
    }
    values_.leaveHhmm = *leave;
    values_.arriveHhmm = *arrive;
    const std::string was = ShownRecord();
    const std::string symbols = RecordSymbols(values_);
    const WriteFailure failure = WriteFlightRecord(files_, city_, place_, was, symbols);
    if (failure == WriteFailure::kNone) {
      pageRecords_[static_cast<std::size_t>(place_.position - 1)] = was.substr(0, 1) + symbols;
    }
    return Done(failure, EditorOutcome::kModified, kModified, field);
  }

  EditorOutcome Leave() {
    fields_ = shown_;
    ShowAll();
    ShowStatus(kNoStatus);
    // Esc undoes only this call: a flight changed earlier and not yet
    // searched for keeps the next search from reusing older results.
    flightsChanged_ = changedBefore_ || filesDiffer_;
    return EditorOutcome::kLeft;
  }

  const channel::FieldScreen on_;
  bool& flightsChanged_;
  platform::TextScreen& screen_;
  LineFields fields_;
  const LineFields shown_;  // as shown on entry, for Esc
  RecordValues values_;
  RecordPlace place_;
  std::vector<std::string>& pageRecords_;
  int city_;
  RecordFiles files_;
  data::FlightRecord original_{};  // the record as on the page
  bool filesDiffer_ = false;       // a failed write left the two files different
  bool changedBefore_ = false;     // a flight file was changed before this call
};

}  // namespace

EditorOutcome FlightEditor(const channel::FieldScreen& screen, const RecordFiles& files, bool& flightsChanged,
                           const std::string& flightLine, const RecordPlace& place,
                           std::vector<std::string>& pageRecords, int city) {
  return Editor(screen, files, flightsChanged, flightLine, place, pageRecords, city).Run();
}

}  // namespace tq::maintenance
