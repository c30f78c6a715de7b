// The flight record editor: the fields of one flight of VIEW's list, edited
// at the right of the screen, checked field by field, and written back into
// the city's flight file (both files of an airport listed under two names),
// or the flight marked deleted. Entered from VIEW with F9 (through
// state::Rooms, which app implements with this operation).
#pragma once

#include <string>
#include <vector>

#include "channel/editors.h"
#include "maintenance/record_write.h"

namespace tq::maintenance {

// How the editor was left.
enum class EditorOutcome {
  kModified,  // the changed record is on disk ("MODIFIED")
  kDeleted,   // the record is marked deleted on disk ("DELETED ")
  kLeft,      // Esc: every field shown as it was, the files unchanged
};

// Edits the flight of flightLine, the VIEW list line of the record at
// place, in the files of files (its hook: fault injection, tests);
// pageRecords holds the page's 11-byte records and city is the city whose
// flight file is shown. Sets flightsChanged, and puts back what it was on
// entry when left with Esc. A deletion marks the page's record too, a
// change replaces it. A write that fails shows why in the message window,
// changes nothing and editing goes on; a field's function-key windows open
// through the screen's rooms.
EditorOutcome FlightEditor(const channel::FieldScreen& screen, const RecordFiles& files, bool& flightsChanged,
                           const std::string& flightLine, const RecordPlace& place,
                           std::vector<std::string>& pageRecords, int city);

}  // namespace tq::maintenance
