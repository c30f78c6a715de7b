// The texts of a printout, apart from the printer: the heading made from a
// list's title, the left margin, the title and page lines at a page top and
// the block that repeats the query form's criteria. Pure: values in, lines
// out (code page 437 bytes, no line ends).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/query.h"
#include "state/form_values.h"

namespace tq::printing {

// A page: 55 lines of text, then 11 blank lines over the perforation.
inline constexpr int kTextLines = 55;
inline constexpr int kPageLines = 66;
// The line number that means a new page is due.
inline constexpr int kNewPageDue = kTextLines + 1;

// The heading printed over a list: a title drawn with box characters
// (boxTitle) becomes a blank and the title from its third character on, its
// horizontal lines as "-" and its top-left corners dropped; any other title
// is centred in 76 columns.
std::string PrintedHeading(std::string_view title, bool boxTitle);

// Blanks printed before each text line: one less than (78 - length of the
// first line) / 2, never below 0.
int MarginBlanks(std::string_view firstLine);

// The title line and the page/date line of a page top (the blank line after
// them is the caller's): five blanks and the title; five blanks, "PAGE ",
// the number with a blank on each side, 50 blanks and the date.
std::vector<std::string> TitleLines(std::string_view title, int pageNumber, std::string_view date);

// "ITINERARY" above the itinerary's heading: 35 blanks and the word.
std::string ItineraryLine();

// What the criteria block shows besides the form's values.
struct SelectionFacts {
  search::TimeType timeType = search::TimeType::kDeparture;  // shown as "D" or "A"
  int mileage = 0;                                           // of the last search
};

// The criteria block: a blank line, "SELECTION" at column 36, six lines in
// the non-stop or the one-stop layout, a blank line (9 lines).
std::vector<std::string> SelectionBlockLines(const state::FormValues& form, const SelectionFacts& facts);

}  // namespace tq::printing
