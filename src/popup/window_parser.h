// Inside the window-file parser (window_parser.cpp and the files of its
// sections: window_parser_screens.cpp, window_parser_windows.cpp,
// window_parser_help.cpp): the line reader, the tokens of a directive line,
// and the parser's state. Not for use outside src/popup.
#pragma once

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "popup/window_file.h"

namespace tq::popup::window_parser {

inline constexpr std::size_t kMaxHelpWidth = 76;
inline constexpr std::size_t kMaxHelpLines = 21;

struct Token {
  std::string text;
  bool quoted = false;
};

std::string Lower(std::string_view text);
// Splits a directive line into words and quoted texts ("\"" and "\\" inside
// quotes stand for themselves); "#" outside quotes ends the line.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error);
// A row of text: the line's first non-blank is "|".
bool IsRow(std::string_view line);
// A row's text: what follows its "|".
std::string_view RowContent(std::string_view line);

class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : fileName_(fileName) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        end = text.size();
      }
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      lines_.push_back(line);
      start = end + 1;
    }
  }

  ParsedWindowFile Run();

 private:
  // --- lines and errors -------------------------------------------------
  bool NextLine();
  ParsedWindowFile Fail(const std::string& message, int lineNumber = 0);
  bool Failed(const std::string& message, int lineNumber = 0);
  ParsedWindowFile Result();
  std::optional<std::vector<Token>> Words();
  std::optional<std::string> Text(std::string_view utf8, int lineNumber = 0);
  std::optional<int> Number(const std::vector<Token>& tokens, std::size_t index, int low, int high);
  // "FG BG" or "FG on BG" from tokens[index]: the attribute byte.
  std::optional<std::uint8_t> Colour(const std::vector<Token>& tokens, std::size_t index);
  bool Count(const std::vector<Token>& tokens, std::size_t count);
  std::optional<std::string> Quoted(const std::vector<Token>& tokens, std::size_t index);
  bool IsEnd(const std::vector<Token>& tokens) const;
  // A section ran into the end of the file.
  bool MissingEnd(const std::string& section, int startLine);
  bool NameFree(const std::string& kind, const std::string& name);

  // --- sections ---------------------------------------------------------
  bool TopLevel(const std::vector<Token>& tokens);
  bool ParseMacro(const std::vector<Token>& tokens);

  // A row as the file has it: a view into the file's text.
  struct PendingRow {
    std::string_view text;
    int line;
  };

  // --- screens, windows, help (window_parser_screens.cpp, _windows.cpp, _help.cpp)
  bool ParseScreen(const std::string& name);
  bool FinishScreen(const std::string& name, const std::map<char, std::uint8_t>& legend, char firstKey,
                    const std::vector<PendingRow>& textRows, const std::vector<PendingRow>& colourRows);
  bool ParseWindow(const std::string& name, WindowDef::Kind kind);
  bool WindowLine(WindowDef& window, const std::vector<Token>& tokens, bool& placed, int& declaredWidth);
  bool PlaceLine(WindowDef& window, const std::vector<Token>& tokens, bool& placed);
  bool SizeLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens,
                int& declaredWidth);
  bool ColourLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens);
  bool FrameLine(WindowDef& window, const std::vector<Token>& tokens);
  bool LabelLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens);
  bool Switch(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens);
  bool TextLine(WindowDef& window, const std::vector<Token>& tokens);
  bool ItemLine(WindowDef& window, const std::vector<Token>& tokens);
  bool FinishWindow(WindowDef window, bool placed, int declaredWidth);
  bool ParseHelp(const std::vector<Token>& tokens);
  bool Region(const std::vector<Token>& tokens, HelpText& help);

  std::string fileName_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  std::string_view line_;
  int lineNumber_ = 0;
  std::string error_;
  WindowFile file_;
  std::map<std::string, int> names_;  // "kind:name" to the line that defined it
};

}  // namespace tq::popup::window_parser
