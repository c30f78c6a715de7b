// The window-file parser. The file is a list of sections ("screen",
// "menu", "message", "help") that each run to a line "end", and one-line
// "macro" entries. Lines starting with "|" are rows of text taken as they
// stand; other lines are words and double-quoted texts, with "#" starting
// a comment. Every error names the file and line and says what is wrong;
// nothing of a file with an error is used.
#include "popup/window_parser.h"

namespace tq::popup {

namespace window_parser {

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

ParsedWindowFile Parser::Run() {
  while (NextLine()) {
    if (IsRow(line_)) {
      return Fail("row outside a screen or help section");
    }
    auto tokens = Words();
    if (!tokens) {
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

// --- lines and errors -------------------------------------------------
bool Parser::NextLine() {
  if (next_ >= lines_.size()) {
    return false;
  }
  line_ = lines_[next_];
  lineNumber_ = static_cast<int>(++next_);
  return true;
}

ParsedWindowFile Parser::Fail(const std::string& message, int lineNumber) {
  if (error_.empty()) {
    error_ = fileName_ + ":" + std::to_string(lineNumber ? lineNumber : lineNumber_) + ": " + message;
  }
  return Result();
}

bool Parser::Failed(const std::string& message, int lineNumber) {
  Fail(message, lineNumber);
  return false;
}

ParsedWindowFile Parser::Result() {
  ParsedWindowFile result;
  if (error_.empty()) {
    result.definitions = std::move(file_);
  } else {
    result.error = error_;
  }
  return result;
}

std::optional<std::vector<Token>> Parser::Words() {
  std::string error;
  auto tokens = Tokenize(line_, error);
  if (!tokens) {
    Fail(error);
  }
  return tokens;
}

std::optional<std::string> Parser::Text(std::string_view utf8, int lineNumber) {
  std::string reason;
  auto text = ToCodePage437(utf8, &reason);
  if (!text) {
    Fail(reason, lineNumber);
  }
  return text;
}

std::optional<int> Parser::Number(const std::vector<Token>& tokens, std::size_t index, int low, int high) {
  if (index >= tokens.size()) {
    Fail("\"" + tokens[0].text + "\" needs a number");
    return std::nullopt;
  }
  const std::string& word = tokens[index].text;
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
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
std::optional<std::uint8_t> Parser::Colour(const std::vector<Token>& tokens, std::size_t index) {
  auto foreground = Number(tokens, index, 0, 31);
  if (!foreground) {
    return std::nullopt;
  }
  std::size_t at = index + 1;
  if (at < tokens.size() && Lower(tokens[at].text) == "on" && !tokens[at].quoted) {
    ++at;
  }
  auto background = Number(tokens, at, 0, 7);
  if (!background) {
    return std::nullopt;
  }
  if (at + 1 != tokens.size()) {
    Fail("unexpected \"" + tokens[at + 1].text + "\" after the colour");
    return std::nullopt;
  }
  return platform::MakeAttr(*foreground, *background);
}

bool Parser::Count(const std::vector<Token>& tokens, std::size_t count) {
  if (tokens.size() == count) {
    return true;
  }
  if (tokens.size() < count) {
    return Failed("\"" + tokens[0].text + "\" is missing a value");
  }
  return Failed("unexpected \"" + tokens[count].text + "\" after \"" + tokens[0].text + "\"");
}

std::optional<std::string> Parser::Quoted(const std::vector<Token>& tokens, std::size_t index) {
  if (index >= tokens.size() || !tokens[index].quoted) {
    Fail("\"" + tokens[0].text + "\" needs a text in double quotes");
    return std::nullopt;
  }
  return Text(tokens[index].text);
}

bool Parser::IsEnd(const std::vector<Token>& tokens) const {
  return tokens.size() == 1 && !tokens[0].quoted && Lower(tokens[0].text) == "end";
}

// A section ran into the end of the file.
bool Parser::MissingEnd(const std::string& section, int startLine) {
  return Failed("section \"" + section + "\" has no \"end\"", startLine);
}

bool Parser::NameFree(const std::string& kind, const std::string& name) {
  const std::string key = kind + ":" + Lower(name);
  auto [it, inserted] = names_.emplace(key, lineNumber_);
  if (inserted) {
    return true;
  }
  return Failed(kind + " \"" + name + "\" is defined twice (first at line " + std::to_string(it->second) +
                ")");
}

// --- sections ---------------------------------------------------------
bool Parser::TopLevel(const std::vector<Token>& tokens) {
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

bool Parser::ParseMacro(const std::vector<Token>& tokens) {
  if (tokens.size() < 3) {
    return Failed("\"macro\" needs a name and keys");
  }
  std::string script;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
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

}  // namespace window_parser

ParsedWindowFile ParseWindowFile(std::string_view text, std::string_view fileName) {
  return window_parser::Parser(text, fileName).Run();
}

}  // namespace tq::popup
