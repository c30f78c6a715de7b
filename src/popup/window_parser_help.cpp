// The window file's help sections: the help of a window or of a region of
// screens, its title and its rows of text.
#include "popup/window_parser.h"

namespace tq::popup::window_parser {

bool Parser::ParseHelp(const std::vector<Token>& tokens) {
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

bool Parser::Region(const std::vector<Token>& tokens, HelpText& help) {
  auto top = Number(tokens, 2, 1, platform::kRows);
  auto left = top ? Number(tokens, 3, 1, platform::kCols) : std::nullopt;
  auto bottom = left ? Number(tokens, 4, *top, platform::kRows) : std::nullopt;
  auto right = bottom ? Number(tokens, 5, *left, platform::kCols) : std::nullopt;
  if (!right) {
    return false;
  }
  help.region = Box{*top, *left, *bottom, *right};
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

}  // namespace tq::popup::window_parser
