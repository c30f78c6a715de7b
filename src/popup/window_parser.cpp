// The window-file parser. The file is a list of sections ("screen",
// "menu", "message", "help") that each run to a line "end", and one-line
// "macro" entries. Lines starting with "|" are rows of text taken as they
// stand; other lines are words and double-quoted texts, with "#" starting
// a comment. Every error names the file and line and says what is wrong;
// nothing of a file with an error is used.
#include <array>
#include <cctype>
#include <charconv>
#include <map>

#include "popup/window_file.h"

namespace tq::popup {

namespace {

// Limit on a help line after conversion and with its trailing blanks gone. The error text in
// ParseHelp spells out 76 itself, as it does 21 for the line limit, so a change here has to be
// made there too.
constexpr std::size_t kMaxHelpWidth = 76;
constexpr std::size_t kMaxHelpLines = 21;

// The quoted flag keeps a text apart from a word of the same spelling, so that "end" in quotes
// does not close a section. Only a quoted token can have empty text.
struct Token {
  std::string text;
  bool quoted = false;
};

// Used on keywords, options and names, which makes them match in any case. The cast to unsigned
// char is needed because tolower is undefined for negative values, which bytes above 127 may be as
// plain char.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return out;
}

// Splits a directive line into words and quoted texts ("\"" and "\\" inside
// quotes stand for themselves); "#" outside quotes ends the line.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t') {
      ++i;
    } else if (ch == '#') {
      // This is reached only where a token would start; a "#" inside a word stays part of that
      // word.
      break;
    } else if (ch == '"') {
      Token token{"", true};
      ++i;
      for (;;) {
        if (i >= line.size()) {
          error = "text has no closing quote";
          return std::nullopt;
        }
        if (line[i] == '"') {
          break;
        }
        // Only a backslash before a quote or another backslash is dropped; before any other
        // character it is kept. Thus "a\"b" gives a"b, while "a\b" keeps all three characters.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          ++i;
        }
        token.text.push_back(line[i++]);
      }
      ++i;
      tokens.push_back(std::move(token));
    } else {
      Token token;
      // The first character is already known to be no blank, "#" or quote, so the loop takes at
      // least one character and the outer loop moves on. A quote ends the word without a blank
      // between: ab"c" gives the word ab and the text c.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '"') {
        token.text.push_back(line[i++]);
      }
      tokens.push_back(std::move(token));
    }
  }
  return tokens;
}

// Callers ask this before tokenizing a line, since a row may hold quotes and "#" that must not be
// read as syntax. Blanks before the bar are allowed.
bool IsRow(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
    ++i;
  }
  return i < line.size() && line[i] == '|';
}

// Expects a line that IsRow accepted. Only the first bar is taken off, so later bars and the
// blanks after it belong to the row.
std::string_view RowContent(std::string_view line) { return line.substr(line.find('|') + 1); }

// Reads the file in one pass: Run hands each section's first line to TopLevel, and the section's
// parser then pulls further lines through NextLine until its "end". Whenever a step returns false
// or nullopt, an error has already been recorded through Fail, so callers only pass the failure
// up. Lines and pending rows are views, so the text given to the constructor must outlive the
// parser.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : fileName_(fileName) {
    std::size_t start = 0;
    // The test is <= so that the piece after the last newline counts as a line too. An empty text
    // gives one empty line, and "a\n" gives "a" and an empty line, which the parser skips.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        end = text.size();
      }
      std::string_view line = text.substr(start, end - start);
      // Takes off the carriage return of CRLF files, which would otherwise end up in words and
      // screen rows.
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      lines_.push_back(line);
      start = end + 1;
    }
  }

  ParsedWindowFile Run() {
    while (NextLine()) {
      if (IsRow(line_)) {
        return Fail("row outside a screen or help section");
      }
      auto tokens = Words();
      if (!tokens) {
        // Words has already recorded the error, so Result returns that and no definitions.
        return Result();
      }
      if (tokens->empty()) {
        continue;
      }
      if (!TopLevel(*tokens)) {
        return Result();
      }
    }
    return Result();
  }

 private:
  // --- lines and errors -------------------------------------------------
  bool NextLine() {
    if (next_ >= lines_.size()) {
      return false;
    }
    line_ = lines_[next_];
    lineNumber_ = static_cast<int>(++next_);
    return true;
  }

  // Only the first error is kept; a later call leaves it alone, so a caller may fail again on the
  // way out without hiding the cause. A lineNumber of 0 means the line read last. Checks made at a
  // section's "end" pass the stored line of the row at fault instead.
  ParsedWindowFile Fail(const std::string& message, int lineNumber = 0) {
    if (error_.empty()) {
      error_ = fileName_ + ":" + std::to_string(lineNumber ? lineNumber : lineNumber_) + ": " + message;
    }
    return Result();
  }
  bool Failed(const std::string& message, int lineNumber = 0) {
    Fail(message, lineNumber);
    return false;
  }

  // Moves the definitions out, so a successful result can be taken only once. With an error set,
  // the sections gathered so far stay behind and only the message is returned.
  ParsedWindowFile Result() {
    ParsedWindowFile result;
    if (error_.empty()) {
      result.definitions = std::move(file_);
    } else {
      result.error = error_;
    }
    return result;
  }

  std::optional<std::vector<Token>> Words() {
    std::string error;
    auto tokens = Tokenize(line_, error);
    if (!tokens) {
      Fail(error);
    }
    return tokens;
  }

  // Turns UTF-8 into code page 437, where a character is one byte. Lengths must therefore be
  // measured on the result: a row of 80 accented letters has more than 80 bytes in the file but
  // fits the screen.
  std::optional<std::string> Text(std::string_view utf8, int lineNumber = 0) {
    std::string reason;
    auto text = ToCodePage437(utf8, &reason);
    if (!text) {
      Fail(reason, lineNumber);
    }
    return text;
  }

  // Bounds are inclusive. Expects at least one token, as the messages quote tokens[0].
  std::optional<int> Number(const std::vector<Token>& tokens, std::size_t index, int low, int high) {
    if (index >= tokens.size()) {
      Fail("\"" + tokens[0].text + "\" needs a number");
      return std::nullopt;
    }
    const std::string& word = tokens[index].text;
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "12x" is refused, and so is a quoted "12". A value too
    // large for int also lands here as a bad number, not as one out of range.
    if (ec != std::errc() || end != word.data() + word.size() || tokens[index].quoted) {
      Fail("bad number \"" + word + "\"");
      return std::nullopt;
    }
    if (value < low || value > high) {
      Fail("number " + word + " out of range " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return value;
  }

  // "FG BG" or "FG on BG" from tokens[index]: the attribute byte.
  std::optional<std::uint8_t> Colour(const std::vector<Token>& tokens, std::size_t index) {
    auto foreground = Number(tokens, index, 0, 31);
    if (!foreground) {
      return std::nullopt;
    }
    std::size_t at = index + 1;
    // Steps over the optional "on". For "bar 14 on 1" with index 1, the background is then taken
    // from token 3; for "bar 14 1" it is taken from token 2.
    if (at < tokens.size() && Lower(tokens[at].text) == "on" && !tokens[at].quoted) {
      ++at;
    }
    auto background = Number(tokens, at, 0, 7);
    if (!background) {
      return std::nullopt;
    }
    // The colour must be the last thing on its line. Number has shown that token "at" exists, so
    // when the sizes differ tokens[at + 1] exists as well.
    if (at + 1 != tokens.size()) {
      Fail("unexpected \"" + tokens[at + 1].text + "\" after the colour");
      return std::nullopt;
    }
    return platform::MakeAttr(*foreground, *background);
  }

  // The count includes the keyword itself, so "width 40" is checked with 2. The first surplus
  // token is named in the error.
  bool Count(const std::vector<Token>& tokens, std::size_t count) {
    if (tokens.size() == count) {
      return true;
    }
    if (tokens.size() < count) {
      return Failed("\"" + tokens[0].text + "\" is missing a value");
    }
    return Failed("unexpected \"" + tokens[count].text + "\" after \"" + tokens[0].text + "\"");
  }

  // The text comes back in code page 437, ready to be measured in screen columns. An unquoted word
  // is refused even if it would do as a text.
  std::optional<std::string> Quoted(const std::vector<Token>& tokens, std::size_t index) {
    if (index >= tokens.size() || !tokens[index].quoted) {
      Fail("\"" + tokens[0].text + "\" needs a text in double quotes");
      return std::nullopt;
    }
    return Text(tokens[index].text);
  }

  bool IsEnd(const std::vector<Token>& tokens) const {
    return tokens.size() == 1 && !tokens[0].quoted && Lower(tokens[0].text) == "end";
  }

  // A section ran into the end of the file.
  bool MissingEnd(const std::string& section, int startLine) {
    // Reports the section's first line, because by now the current line is the last one of the
    // file and would not show which section was left open.
    return Failed("section \"" + section + "\" has no \"end\"", startLine);
  }

  // Enters the name as well as testing it, so call it once per definition. The case is ignored,
  // and names clash only within a kind: a screen and a window may both be called "main", but menus
  // and messages share the kind "window" and may not.
  bool NameFree(const std::string& kind, const std::string& name) {
    const std::string key = kind + ":" + Lower(name);
    auto [it, inserted] = names_.emplace(key, lineNumber_);
    if (inserted) {
      return true;
    }
    return Failed(kind + " \"" + name + "\" is defined twice (first at line " + std::to_string(it->second) +
                  ")");
  }

  // --- sections ---------------------------------------------------------
  bool TopLevel(const std::vector<Token>& tokens) {
    const std::string keyword = Lower(tokens[0].text);
    if (tokens[0].quoted) {
      return Failed("a section name was expected, not a quoted text");
    }
    if (keyword == "macro") {
      return ParseMacro(tokens);
    }
    if (keyword == "screen" || keyword == "menu" || keyword == "message") {
      if (tokens.size() != 2 || tokens[1].quoted) {
        return Failed("\"" + keyword + "\" needs one name");
      }
      if (keyword == "screen") {
        return ParseScreen(tokens[1].text);
      }
      return ParseWindow(tokens[1].text,
                         keyword == "menu" ? WindowDef::Kind::kMenu : WindowDef::Kind::kMessage);
    }
    if (keyword == "help") {
      return ParseHelp(tokens);
    }
    if (keyword == "end") {
      return Failed("\"end\" without a section");
    }
    return Failed("unknown section \"" + tokens[0].text + "\"");
  }

  bool ParseMacro(const std::vector<Token>& tokens) {
    if (tokens.size() < 3) {
      return Failed("\"macro\" needs a name and keys");
    }
    std::string script;
    for (std::size_t i = 2; i < tokens.size(); ++i) {
      // Puts the quotes back round quoted tokens, as the key script is parsed again from one
      // string. For example, macro m a "b c" yields the script a "b c" with a blank after each
      // part.
      script += tokens[i].quoted ? "\"" + tokens[i].text + "\" " : tokens[i].text + " ";
    }
    std::string error;
    auto keys = platform::ParseKeyScript(script, &error);
    if (!keys) {
      return Failed("macro keys: " + error);
    }
    if (!NameFree("macro", tokens[1].text)) {
      return false;
    }
    file_.macros.push_back(Macro{tokens[1].text, std::move(*keys)});
    return true;
  }

  // A row as the file has it: a view into the file's text.
  struct PendingRow {
    std::string_view text;
    int line;
  };

  bool ParseScreen(const std::string& name) {
    const int start = lineNumber_;
    if (!NameFree("screen", name)) {
      return false;
    }
    // Keys are kept as written, so "a" and "A" are two colours.
    std::map<char, std::uint8_t> legend;
    // The key declared first, used for colour rows that are empty. The map cannot tell it, since
    // it is sorted by key and not by order of declaration.
    char firstKey = 0;
    std::vector<PendingRow> textRows, colourRows;
    // Points to the list that rows are added to, and is null until a "text" or "colours" line has
    // chosen one. Returning to a block later in the section adds to its rows.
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
        // Rows are checked against the legend only here, so "colour" lines may stand before or
        // after the rows that use them.
        return FinishScreen(name, legend, firstKey, textRows, colourRows);
      }
      if (keyword == "text" && tokens->size() == 1) {
        block = &textRows;
      } else if (keyword == "colours" && tokens->size() == 1) {
        block = &colourRows;
      } else if (keyword == "colour") {
        // The size is counted in bytes, so a character that takes several bytes in UTF-8 cannot be
        // a key.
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

  // Builds the screen's video bytes from the collected rows. The screen joins file_ only after
  // every cell has been filled.
  bool FinishScreen(const std::string& name, const std::map<char, std::uint8_t>& legend, char firstKey,
                    const std::vector<PendingRow>& textRows, const std::vector<PendingRow>& colourRows) {
    ScreenDef screen{name, {}};
    if (textRows.size() != platform::kRows) {
      return Failed("screen \"" + name + "\" has " + std::to_string(textRows.size()) +
                    " text rows, 25 needed");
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
    // Marks keys that are not declared. The table holds int because each byte value, 0 included,
    // can be an attribute and leaves no room for a marker.
    attrOfKey.fill(-1);
    for (const auto& [key, attr] : legend) {
      attrOfKey[static_cast<unsigned char>(key)] = attr;
    }
    for (int row = 0; row < platform::kRows; ++row) {
      auto text = Text(textRows[row].text, textRows[row].line);
      if (!text) {
        return false;
      }
      // Measured after the conversion, so the limit is in characters. Shorter rows are then filled
      // up with blanks.
      if (text->size() > platform::kCols) {
        return Failed("row is " + std::to_string(text->size()) + " characters long, 80 at most",
                      textRows[row].line);
      }
      text->resize(platform::kCols, ' ');
      // Colour rows are not converted: each byte is a key and stands for one column.
      std::string keys = colourRows.empty() ? std::string() : std::string(colourRows[row].text);
      if (keys.size() > platform::kCols) {
        return Failed("colour row is " + std::to_string(keys.size()) + " characters long, 80 at most",
                      colourRows[row].line);
      }
      // A short colour row goes on with its last key to the end of the row.
      keys.resize(platform::kCols, keys.empty() ? firstKey : keys.back());
      for (int col = 0; col < platform::kCols; ++col) {
        // Light grey on black, the usual text attribute, for a screen without colour rows.
        std::uint8_t attr = 0x07;
        if (!colourRows.empty()) {
          const int found = attrOfKey[static_cast<unsigned char>(keys[col])];
          if (found < 0) {
            return Failed(std::string("colour key \"") + keys[col] + "\" is not declared",
                          colourRows[row].line);
          }
          attr = static_cast<std::uint8_t>(found);
        }
        // CellOffset is given rows and columns from 1, while the loops count from 0. A cell is two
        // bytes: the character, then its attribute.
        const int offset = platform::CellOffset(row + 1, col + 1);
        screen.video[offset] = static_cast<std::uint8_t>((*text)[col]);
        screen.video[offset + 1] = attr;
      }
    }
    file_.screens.push_back(std::move(screen));
    return true;
  }

  bool ParseWindow(const std::string& name, WindowDef::Kind kind) {
    const int start = lineNumber_;
    const std::string section = std::string(kind == WindowDef::Kind::kMenu ? "menu " : "message ") + name;
    if (!NameFree("window", name)) {
      return false;
    }
    WindowDef window;
    window.kind = kind;
    window.name = name;
    bool placed = false;
    // -1 means that no "width" line was read, and FinishWindow then takes the width from the
    // contents.
    int declaredWidth = -1;
    while (NextLine()) {
      if (IsRow(line_)) {
        return Failed("row in a window section (rows belong to screens and help)");
      }
      auto tokens = Words();
      if (!tokens) {
        return false;
      }
      if (tokens->empty()) {
        continue;
      }
      if (IsEnd(*tokens)) {
        return FinishWindow(std::move(window), placed, declaredWidth);
      }
      if (!WindowLine(window, *tokens, placed, declaredWidth)) {
        return false;
      }
    }
    return MissingEnd(section, start);
  }

  // Handles one line between the section's first line and "end". The lines may come in any order,
  // so checks that need the whole window are left to FinishWindow. A setting given twice keeps the
  // later value, while texts and items are added.
  bool WindowLine(WindowDef& window, const std::vector<Token>& tokens, bool& placed, int& declaredWidth) {
    const std::string keyword = Lower(tokens[0].text);
    if (keyword == "at") {
      auto row = Number(tokens, 1, 1, platform::kRows);
      // The column is read only if the row was good, so testing col alone covers both.
      auto col = row ? Number(tokens, 2, 1, platform::kCols) : std::nullopt;
      if (!col || !Count(tokens, 3)) {
        return false;
      }
      window.top = *row;
      window.left = *col;
      placed = true;
    } else if (keyword == "width" || keyword == "margin" || keyword == "current") {
      const int low = keyword == "margin" ? 0 : 1;
      // The 99 for "current" is only a first bound, as the items may still follow; FinishWindow
      // compares it with their real number.
      const int high = keyword == "width" ? 78 : keyword == "margin" ? 10 : 99;
      auto value = Number(tokens, 1, low, high);
      if (!value || !Count(tokens, 2)) {
        return false;
      }
      if (keyword == "width") {
        declaredWidth = *value;
      }
      if (keyword == "margin") {
        window.margin = *value;
      }
      if (keyword == "current") {
        window.current = *value;
      }
    } else if (keyword == "colour" || keyword == "bar" || keyword == "disabled" || keyword == "titlecolour") {
      auto attr = Colour(tokens, 1);
      if (!attr) {
        return false;
      }
      std::uint8_t& target = keyword == "colour"     ? window.colour
                             : keyword == "bar"      ? window.bar
                             : keyword == "disabled" ? window.disabled
                                                     : window.titleColour;
      target = *attr;
    } else if (keyword == "frame") {
      if (!Count(tokens, 2)) {
        return false;
      }
      const std::string style = Lower(tokens[1].text);
      if (style == "single") {
        window.frame = FrameStyle::kSingle;
      } else if (style == "double") {
        window.frame = FrameStyle::kDouble;
      } else if (style == "none") {
        window.frame = FrameStyle::kNone;
      } else {
        return Failed("frame is single, double or none, not \"" + tokens[1].text + "\"");
      }
    } else if (keyword == "title" || keyword == "footer") {
      auto text = Quoted(tokens, 1);
      if (!text || !Count(tokens, 2)) {
        return false;
      }
      (keyword == "title" ? window.title : window.footer) = *text;
    } else if (keyword == "align" || keyword == "move") {
      return Switch(window, keyword, tokens);
    } else if (keyword == "text") {
      return TextLine(window, tokens);
    } else if (keyword == "item") {
      return ItemLine(window, tokens);
    } else {
      return Failed("unknown line \"" + tokens[0].text + "\" in a window");
    }
    return true;
  }

  bool Switch(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens) {
    if (!Count(tokens, 2)) {
      return false;
    }
    const std::string value = Lower(tokens[1].text);
    if (keyword == "align") {
      if (value != "left" && value != "centre") {
        return Failed("align is left or centre, not \"" + tokens[1].text + "\"");
      }
      window.centreText = value == "centre";
    } else {
      if (value != "yes" && value != "no") {
        return Failed("move is yes or no, not \"" + tokens[1].text + "\"");
      }
      window.movable = value == "yes";
    }
    return true;
  }

  bool TextLine(WindowDef& window, const std::vector<Token>& tokens) {
    auto number = Number(tokens, 1, 1, 99);
    if (!number) {
      return false;
    }
    // Numbers must run from 1 without gaps or repeats: after two texts only "text 3" is accepted.
    // Items follow the same rule.
    if (*number != static_cast<int>(window.texts.size()) + 1) {
      return Failed("text " + std::to_string(window.texts.size() + 1) + " expected, not " + tokens[1].text);
    }
    auto text = Quoted(tokens, 2);
    if (!text || !Count(tokens, 3)) {
      return false;
    }
    window.texts.push_back(*text);
    return true;
  }

  bool ItemLine(WindowDef& window, const std::vector<Token>& tokens) {
    if (window.kind != WindowDef::Kind::kMenu) {
      return Failed("a message window has no items");
    }
    auto number = Number(tokens, 1, 1, 99);
    if (!number) {
      return false;
    }
    if (*number != static_cast<int>(window.items.size()) + 1) {
      return Failed("item " + std::to_string(window.items.size() + 1) + " expected, not " + tokens[1].text);
    }
    auto shown = Quoted(tokens, 2);
    if (!shown) {
      return false;
    }
    // The answer is the shown text unless an "answer" option replaces it, and the item is enabled
    // unless "disabled" follows. So item 1 "Save" answer "S" shows Save and answers S.
    MenuItem item{*shown, *shown, true};
    std::size_t at = 3;
    while (at < tokens.size()) {
      const std::string word = Lower(tokens[at].text);
      if (word == "answer" && !tokens[at].quoted) {
        auto answer = Quoted(tokens, at + 1);
        if (!answer) {
          return false;
        }
        item.answer = *answer;
        // Skips the option and its text, which Quoted has shown to be there.
        at += 2;
      } else if (word == "disabled" && !tokens[at].quoted) {
        item.enabled = false;
        ++at;
      } else {
        return Failed("unexpected \"" + tokens[at].text + "\" in an item");
      }
    }
    window.items.push_back(std::move(item));
    return true;
  }

  // Makes the checks that need the complete window, fixes its width and stores it. The order
  // matters: the width must be set before the title check and before WindowBox is asked for the
  // window's extent.
  bool FinishWindow(WindowDef window, bool placed, int declaredWidth) {
    // A reference into the window, so it must not be used once the window has been moved into
    // file_.
    const std::string& name = window.name;
    if (!placed) {
      return Failed("window \"" + name + "\" has no \"at\" line");
    }
    if (window.kind == WindowDef::Kind::kMenu && window.items.empty()) {
      return Failed("menu \"" + name + "\" has no items");
    }
    if (window.kind == WindowDef::Kind::kMessage && window.texts.empty()) {
      return Failed("message \"" + name + "\" has no text lines");
    }
    // Counts texts and items but not the title or footer, which do not widen the window and are
    // checked against it below.
    std::size_t widest = 0;
    for (const std::string& text : window.texts) {
      widest = std::max(widest, text.size());
    }
    for (const MenuItem& item : window.items) {
      widest = std::max(widest, item.shown.size());
    }
    if (declaredWidth >= 0 && widest > static_cast<std::size_t>(declaredWidth)) {
      return Failed("window \"" + name + "\" holds a text of " + std::to_string(widest) +
                    " characters, wider than width " + std::to_string(declaredWidth));
    }
    window.width = declaredWidth >= 0 ? declaredWidth : static_cast<int>(widest);
    // The title and footer may also use the margins: width 20 with margin 2 leaves them 24
    // columns. Without a frame their length is not checked.
    const std::size_t inner =
        static_cast<std::size_t>(window.width) + 2 * static_cast<std::size_t>(window.margin);
    if (window.frame != FrameStyle::kNone && (window.title.size() > inner || window.footer.size() > inner)) {
      return Failed("the title or footer of \"" + name + "\" is wider than the window");
    }
    // The floor of 1 lets a message, which has no items, keep a "current" of 1. In a menu of four
    // items, 5 is refused.
    if (window.current > static_cast<int>(std::max<std::size_t>(window.items.size(), 1))) {
      return Failed("\"current\" names no item of \"" + name + "\"");
    }
    const Box box = WindowBox(window, window.top, window.left);
    if (box.bottom > platform::kRows || box.right > platform::kCols) {
      return Failed("window \"" + name + "\" does not fit on the screen (it reaches row " +
                    std::to_string(box.bottom) + ", column " + std::to_string(box.right) + ")");
    }
    file_.windows.push_back(std::move(window));
    return true;
  }

  // Reads either form of help. Only the window form enters a name, so two helps for one window are
  // refused, while regions are not compared with each other. The window named here is not looked
  // up.
  bool ParseHelp(const std::vector<Token>& tokens) {
    const int start = lineNumber_;
    HelpText help;
    std::string section;
    if (tokens.size() == 3 && Lower(tokens[1].text) == "window") {
      help.window = tokens[2].text;
      section = "help window " + help.window;
      if (!NameFree("help", help.window)) {
        return false;
      }
    } else if (tokens.size() >= 6 && Lower(tokens[1].text) == "region") {
      if (!Region(tokens, help)) {
        return false;
      }
      section = "help region";
    } else {
      return Failed("\"help\" is followed by \"window NAME\" or \"region TOP LEFT BOTTOM RIGHT\"");
    }
    while (NextLine()) {
      if (IsRow(line_)) {
        auto text = Text(RowContent(line_));
        if (!text) {
          return false;
        }
        // Trailing blanks go before the width is checked, so they cannot make a line too long. A
        // row of blanks alone stays as an empty line and counts towards the 21.
        while (!text->empty() && text->back() == ' ') {
          text->pop_back();
        }
        if (text->size() > kMaxHelpWidth) {
          return Failed("help line is wider than 76 characters");
        }
        help.lines.push_back(*text);
        continue;
      }
      auto words = Words();
      if (!words) {
        return false;
      }
      if (words->empty()) {
        continue;
      }
      if (IsEnd(*words)) {
        if (help.lines.empty()) {
          return Failed("help has no lines");
        }
        if (help.lines.size() > kMaxHelpLines) {
          return Failed("help has more than 21 lines");
        }
        file_.help.push_back(std::move(help));
        return true;
      }
      if (Lower((*words)[0].text) != "title") {
        return Failed("unknown line \"" + (*words)[0].text + "\" in help");
      }
      auto title = Quoted(*words, 1);
      if (!title || !Count(*words, 2)) {
        return false;
      }
      help.title = *title;
    }
    return MissingEnd(section, start);
  }

  // Fills in the region and the names of its screens, if given. Each number is read only if the
  // one before it was good, so testing right covers all four.
  bool Region(const std::vector<Token>& tokens, HelpText& help) {
    auto top = Number(tokens, 2, 1, platform::kRows);
    auto left = top ? Number(tokens, 3, 1, platform::kCols) : std::nullopt;
    // The top is the lowest bottom allowed, and the left the lowest right, so the box cannot be
    // inverted. For "region 5 10 3 20" the bottom 3 is refused as out of range 5 to 25.
    auto bottom = left ? Number(tokens, 4, *top, platform::kRows) : std::nullopt;
    auto right = bottom ? Number(tokens, 5, *left, platform::kCols) : std::nullopt;
    if (!right) {
      return false;
    }
    help.region = Box{*top, *left, *bottom, *right};
    // Without a "screen" part the list of screens stays empty.
    if (tokens.size() == 6) {
      return true;
    }
    if (Lower(tokens[6].text) != "screen" || tokens.size() < 8) {
      return Failed("a region is followed by \"screen NAME ...\"");
    }
    for (std::size_t i = 7; i < tokens.size(); ++i) {
      help.screens.push_back(tokens[i].text);
    }
    return true;
  }

  std::string fileName_;
  std::vector<std::string_view> lines_;
  // Index of the next line to read. After a NextLine that succeeded it equals lineNumber_.
  std::size_t next_ = 0;
  std::string_view line_;
  int lineNumber_ = 0;
  // Empty as long as nothing has failed; Result decides by this alone whether definitions are
  // returned.
  std::string error_;
  WindowFile file_;
  std::map<std::string, int> names_;  // "kind:name" to the line that defined it
};

}  // namespace

ParsedWindowFile ParseWindowFile(std::string_view text, std::string_view fileName) {
  // Each call has a parser of its own, so names are checked for repeats within one file and not
  // across files.
  return Parser(text, fileName).Run();
}

}  // namespace tq::popup
