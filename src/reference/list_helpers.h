// Inside the reference room: what its list windows share. The status texts
// (words after a number of blanks, padded to 78), the records of the index
// files held in memory, lines of four city or airline cells, and the bottom
// row of a result window. Not for use outside src/reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "search/list_item.h"
#include "state/state.h"

namespace tq::reference::detail {

// leadingBlanks blanks, words, blanks to 78 characters.
std::string StatusText(int leadingBlanks, std::string_view words);
// Sets the status text; with screen also writes it at row 25, column 2 in
// 14 on 0.
void SetStatus(std::string& statusText, int leadingBlanks, std::string_view words,
               platform::TextScreen* screen = nullptr);

// The items of the record of key in an index file held as symbol values
// (218, key, count c, then c - 1 items); empty when there is none.
std::vector<int> IndexRecord(const std::optional<state::LoadedData>& data, state::IndexFile file, int key);

// Lines of four cells of 19 characters (three blanks and a 16-character
// name), the cells after the last name blank: 76 characters a line.
search::ItemTable CellLines(const std::vector<std::string>& names);

// An item table of plain lines.
search::ItemTable Items(const std::vector<std::string>& lines);

// The bottom row of a result window of n lines from row 12: 13 + n while n
// is at most limit, else 23.
int ResultBottom(int n, int limit);

// Text without its trailing blanks.
std::string TrimRight(std::string_view text);

// The cursor back where the field editor started (the state's field cursor).
void CursorToField(platform::TextScreen& screen, int fieldRow, int fieldColumn);

}  // namespace tq::reference::detail
