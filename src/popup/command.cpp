// The command parser of the screen manager. A command is "~", one letter,
// "=", then operands separated by ","; the terminating "/" ends it. Option
// words and setting names are compared without regard to case; a setting's
// value is kept exactly as sent, blanks included, because message texts are
// centred by their leading blanks.
#include "popup/command.h"

#include <cctype>

#include "platform/text.h"

namespace tq::popup {

namespace {

// Blanks around an option word or a setting name carry no meaning.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<char> CommandLetter(char ch) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  switch (upper) {
    case 'W':
    case 'C':
    case 'P':
    case 'L':
    case 'S':
    case 'M':
      return upper;
    default:
      return std::nullopt;
  }
}

// One operand after the first: a bare word, or NAME=value.
std::optional<Operand> ParseOperand(std::string_view piece) {
  Operand operand;
  const std::size_t equals = piece.find('=');
  if (equals == std::string_view::npos) {
    operand.word = platform::UpperText(TrimBlanks(piece));
    return operand;
  }
  const std::string_view name = TrimBlanks(piece.substr(0, equals));
  if (name.empty()) {
    return std::nullopt;
  }
  operand.word = platform::UpperText(name);
  operand.value = std::string(piece.substr(equals + 1));
  operand.isSetting = true;
  return operand;
}

}  // namespace

bool Command::Has(std::string_view word) const {
  for (const Operand& operand : operands) {
    if (!operand.isSetting && platform::SameText(operand.word, word)) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> Command::Setting(std::string_view name) const {
  std::optional<std::string> found;
  for (const Operand& operand : operands) {
    if (operand.isSetting && platform::SameText(operand.word, name)) {
      found = operand.value;
    }
  }
  return found;
}

std::optional<Command> ParseCommand(std::string_view text) {
  if (text.size() > kMaxCommandLength || text.size() < 5) {
    return std::nullopt;
  }
  if (text.front() != '~' || text.back() != '/' || text[2] != '=') {
    return std::nullopt;
  }
  const std::optional<char> letter = CommandLetter(text[1]);
  if (!letter) {
    return std::nullopt;
  }
  // Values never hold "/", so one before the end means a broken command.
  const std::string_view body = text.substr(3, text.size() - 4);
  if (body.find('/') != std::string_view::npos) {
    return std::nullopt;
  }

  Command command;
  command.letter = *letter;
  std::size_t start = 0;
  bool first = true;
  for (;;) {
    const std::size_t comma = body.find(',', start);
    const std::string_view piece =
        body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (first) {
      if (piece.empty()) {
        return std::nullopt;
      }
      command.target = std::string(piece);
      first = false;
    } else if (!TrimBlanks(piece).empty()) {  // a stray "," harms nothing
      std::optional<Operand> operand = ParseOperand(piece);
      if (!operand) {
        return std::nullopt;
      }
      command.operands.push_back(std::move(*operand));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  return command;
}

}  // namespace tq::popup
