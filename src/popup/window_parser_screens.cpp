// The window file's screen sections: 25 rows of text, and rows of colour
// keys with their legend, become a screen of characters and attributes.
#include "popup/window_parser.h"

namespace tq::popup::window_parser {

bool Parser::ParseScreen(const std::string& name) {
  const int start = lineNumber_;
  if (!NameFree("screen", name)) {
    return false;
  }
  std::map<char, std::uint8_t> legend;
  char firstKey = 0;
  std::vector<PendingRow> textRows, colourRows;
  std::vector<PendingRow>* block = nullptr;
  while (NextLine()) {
    if (IsRow(line_)) {
      if (!block) {
        return Failed("row before \"text\" or \"colours\"");
      }
      block->push_back({RowContent(line_), lineNumber_});
      continue;
    }
    auto tokens = Words();
    if (!tokens) {
      return false;
    }
    if (tokens->empty()) {
      continue;
    }
    const std::string keyword = Lower((*tokens)[0].text);
    if (IsEnd(*tokens)) {
      return FinishScreen(name, legend, firstKey, textRows, colourRows);
    }
    if (keyword == "text" && tokens->size() == 1) {
      block = &textRows;
    } else if (keyword == "colours" && tokens->size() == 1) {
      block = &colourRows;
    } else if (keyword == "colour") {
      if (tokens->size() < 2 || (*tokens)[1].text.size() != 1 || (*tokens)[1].quoted) {
        return Failed("\"colour\" needs a one-character key");
      }
      auto attr = Colour(*tokens, 2);
      if (!attr) {
        return false;
      }
      const char key = (*tokens)[1].text[0];
      if (!legend.emplace(key, *attr).second) {
        return Failed(std::string("colour key \"") + key + "\" declared twice");
      }
      if (!firstKey) {
        firstKey = key;
      }
    } else {
      return Failed("unknown line \"" + (*tokens)[0].text + "\" in a screen");
    }
  }
  return MissingEnd("screen " + name, start);
}

bool Parser::FinishScreen(const std::string& name, const std::map<char, std::uint8_t>& legend, char firstKey,
                          const std::vector<PendingRow>& textRows,
                          const std::vector<PendingRow>& colourRows) {
  ScreenDef screen{name, {}};
  if (textRows.size() != platform::kRows) {
    return Failed("screen \"" + name + "\" has " + std::to_string(textRows.size()) + " text rows, 25 needed");
  }
  if (!colourRows.empty() && colourRows.size() != platform::kRows) {
    return Failed("screen \"" + name + "\" has " + std::to_string(colourRows.size()) +
                  " colour rows, 25 needed");
  }
  if (!colourRows.empty() && legend.empty()) {
    return Failed("screen \"" + name + "\" has colour rows but no \"colour\" keys");
  }
  // The legend by key byte, as every cell of the screen looks one up.
  std::array<int, 256> attrOfKey;
  attrOfKey.fill(-1);
  for (const auto& [key, attr] : legend) {
    attrOfKey[static_cast<unsigned char>(key)] = attr;
  }
  for (int row = 0; row < platform::kRows; ++row) {
    auto text = Text(textRows[row].text, textRows[row].line);
    if (!text) {
      return false;
    }
    if (text->size() > platform::kCols) {
      return Failed("row is " + std::to_string(text->size()) + " characters long, 80 at most",
                    textRows[row].line);
    }
    text->resize(platform::kCols, ' ');
    std::string keys = colourRows.empty() ? std::string() : std::string(colourRows[row].text);
    if (keys.size() > platform::kCols) {
      return Failed("colour row is " + std::to_string(keys.size()) + " characters long, 80 at most",
                    colourRows[row].line);
    }
    // A short colour row goes on with its last key to the end of the row.
    keys.resize(platform::kCols, keys.empty() ? firstKey : keys.back());
    for (int col = 0; col < platform::kCols; ++col) {
      std::uint8_t attr = 0x07;
      if (!colourRows.empty()) {
        const int found = attrOfKey[static_cast<unsigned char>(keys[col])];
        if (found < 0) {
          return Failed(std::string("colour key \"") + keys[col] + "\" is not declared",
                        colourRows[row].line);
        }
        attr = static_cast<std::uint8_t>(found);
      }
      const int offset = platform::CellOffset(row + 1, col + 1);
      screen.video[offset] = static_cast<std::uint8_t>((*text)[col]);
      screen.video[offset + 1] = attr;
    }
  }
  file_.screens.push_back(std::move(screen));
  return true;
}

}  // namespace tq::popup::window_parser
