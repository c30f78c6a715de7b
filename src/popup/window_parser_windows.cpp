// The window file's menu and message sections: placement, frame,
// colours, switches, texts and items of one window.
#include "popup/window_parser.h"

namespace tq::popup::window_parser {

bool Parser::ParseWindow(const std::string& name, WindowDef::Kind kind) {
  const int start = lineNumber_;
  const std::string section = std::string(kind == WindowDef::Kind::kMenu ? "menu " : "message ") + name;
  if (!NameFree("window", name)) {
    return false;
  }
  WindowDef window;
  window.kind = kind;
  window.name = name;
  bool placed = false;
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

bool Parser::WindowLine(WindowDef& window, const std::vector<Token>& tokens, bool& placed,
                        int& declaredWidth) {
  const std::string keyword = Lower(tokens[0].text);
  if (keyword == "at") {
    return PlaceLine(window, tokens, placed);
  }
  if (keyword == "width" || keyword == "margin" || keyword == "current") {
    return SizeLine(window, keyword, tokens, declaredWidth);
  }
  if (keyword == "colour" || keyword == "bar" || keyword == "disabled" || keyword == "titlecolour") {
    return ColourLine(window, keyword, tokens);
  }
  if (keyword == "frame") {
    return FrameLine(window, tokens);
  }
  if (keyword == "title" || keyword == "footer") {
    return LabelLine(window, keyword, tokens);
  }
  if (keyword == "align" || keyword == "move") {
    return Switch(window, keyword, tokens);
  }
  if (keyword == "text") {
    return TextLine(window, tokens);
  }
  if (keyword == "item") {
    return ItemLine(window, tokens);
  }
  return Failed("unknown line \"" + tokens[0].text + "\" in a window");
}

// "at ROW COLUMN": the frame's top-left corner.
bool Parser::PlaceLine(WindowDef& window, const std::vector<Token>& tokens, bool& placed) {
  auto row = Number(tokens, 1, 1, platform::kRows);
  auto col = row ? Number(tokens, 2, 1, platform::kCols) : std::nullopt;
  if (!col || !Count(tokens, 3)) {
    return false;
  }
  window.top = *row;
  window.left = *col;
  placed = true;
  return true;
}

// "width N", "margin N", "current N".
bool Parser::SizeLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens,
                      int& declaredWidth) {
  const int low = keyword == "margin" ? 0 : 1;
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
  return true;
}

// "colour", "bar", "disabled", "titlecolour" and their colours.
bool Parser::ColourLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens) {
  auto attr = Colour(tokens, 1);
  if (!attr) {
    return false;
  }
  std::uint8_t& target = keyword == "colour"     ? window.colour
                         : keyword == "bar"      ? window.bar
                         : keyword == "disabled" ? window.disabled
                                                 : window.titleColour;
  target = *attr;
  return true;
}

// "frame single", "frame double" or "frame none".
bool Parser::FrameLine(WindowDef& window, const std::vector<Token>& tokens) {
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
  return true;
}

// "title TEXT" or "footer TEXT".
bool Parser::LabelLine(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens) {
  auto text = Quoted(tokens, 1);
  if (!text || !Count(tokens, 2)) {
    return false;
  }
  (keyword == "title" ? window.title : window.footer) = *text;
  return true;
}

bool Parser::Switch(WindowDef& window, const std::string& keyword, const std::vector<Token>& tokens) {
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

bool Parser::TextLine(WindowDef& window, const std::vector<Token>& tokens) {
  auto number = Number(tokens, 1, 1, 99);
  if (!number) {
    return false;
  }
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

bool Parser::ItemLine(WindowDef& window, const std::vector<Token>& tokens) {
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

bool Parser::FinishWindow(WindowDef window, bool placed, int declaredWidth) {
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
  const std::size_t inner =
      static_cast<std::size_t>(window.width) + 2 * static_cast<std::size_t>(window.margin);
  if (window.frame != FrameStyle::kNone && (window.title.size() > inner || window.footer.size() > inner)) {
    return Failed("the title or footer of \"" + name + "\" is wider than the window");
  }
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

}  // namespace tq::popup::window_parser
