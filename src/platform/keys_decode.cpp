// Terminal input to PC keys. A pure function over the bytes received so far
// and whether the input has gone idle: it answers a key, "need more" (the
// front is the start of a longer sequence), or "not mine" (bytes to drop).
// Terminals disagree on sequences and TERM often lies, so the tables below
// hold the usual variants of xterm, vt220, rxvt, the Linux console, tmux
// and screen rather than what terminfo lists. Modified keys follow the
// xterm parameter (1 + shift 1, alt 2, ctrl 4) and the rxvt finals ^ $ @.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/utf8.h"

namespace tq::platform {

namespace {

constexpr char kEsc = '\x1b';
// An escape sequence longer than this is garbage: it is dropped rather than
// waited for, so the input buffer stays small.
constexpr std::size_t kMaxSequence = 32;

// A key as the BIOS reports it plain and with Shift, Ctrl or Alt held; 0 is
// a combination the BIOS has no code for.
struct KeyRow {
  std::uint8_t plain, shift, ctrl, alt;
};

// clang-format off
namespace row {
constexpr KeyRow kUp{scan::kUp, scan::kUp, 0x8D, 0x98};
constexpr KeyRow kDown{scan::kDown, scan::kDown, 0x91, 0xA0};
constexpr KeyRow kRight{scan::kRight, scan::kRight, 0x74, 0x9D};
constexpr KeyRow kLeft{scan::kLeft, scan::kLeft, 0x73, 0x9B};
constexpr KeyRow kHome{scan::kHome, scan::kHome, scan::kCtrlHome, 0x97};
constexpr KeyRow kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, 0x9F};
constexpr KeyRow kPgUp{scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, 0x99};
constexpr KeyRow kPgDn{scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, 0xA1};
constexpr KeyRow kIns{scan::kIns, scan::kIns, 0x92, 0xA2};
constexpr KeyRow kDel{scan::kDel, scan::kDel, 0x93, 0xA3};
constexpr KeyRow kBegin{0, 0, 0, 0};  // keypad 5: no PC key
constexpr KeyRow F(std::uint8_t n) {  // F1 to F10
  return {static_cast<std::uint8_t>(scan::kF1 + n - 1), static_cast<std::uint8_t>(0x54 + n - 1),
          static_cast<std::uint8_t>(0x5E + n - 1), static_cast<std::uint8_t>(0x68 + n - 1)};
}
constexpr KeyRow kF11{scan::kF11, 0x87, 0x89, 0x8B};
constexpr KeyRow kF12{scan::kF12, 0x88, 0x8A, 0x8C};
}  // namespace row
// clang-format on

// "CSI n ~" (and the rxvt finals ^ $ @): the number names the key.
struct NumberedKey {
  int number;
  KeyRow row;
};
// clang-format off
constexpr std::array<NumberedKey, 20> kTildeKeys = {{
    {1, row::kHome},  {2, row::kIns},    {3, row::kDel},    {4, row::kEnd},
    {5, row::kPgUp},  {6, row::kPgDn},   {7, row::kHome},   {8, row::kEnd},
    {11, row::F(1)},  {12, row::F(2)},   {13, row::F(3)},   {14, row::F(4)},
    {15, row::F(5)},  {17, row::F(6)},   {18, row::F(7)},   {19, row::F(8)},
    {20, row::F(9)},  {21, row::F(10)},  {23, row::kF11},   {24, row::kF12},
}};
// clang-format on

// "CSI [1;m] X" and "SS3 [m] X": the final letter names the key.
struct LetterKey {
  char final;
  KeyRow row;
};
// clang-format off
constexpr std::array<LetterKey, 11> kLetterKeys = {{
    {'A', row::kUp},   {'B', row::kDown}, {'C', row::kRight}, {'D', row::kLeft},
    {'H', row::kHome}, {'F', row::kEnd},  {'E', row::kBegin}, {'P', row::F(1)},
    {'Q', row::F(2)},  {'R', row::F(3)},  {'S', row::F(4)},
}};
// clang-format on

// Whole sequences (after ESC) that the rules above do not cover.
struct ExactSequence {
  std::string_view bytes;
  std::uint8_t scan;  // extended key
  char ch;            // or a one-character key when scan is 0
};
// clang-format off
constexpr ExactSequence kExact[] = {
    {"[Z", scan::kShiftTab, 0},                 // back tab: xterm, rxvt, tmux, screen
    {"[[A", scan::kF1, 0},  {"[[B", scan::kF2, 0},  // Linux console F1 to F5
    {"[[C", scan::kF3, 0},  {"[[D", scan::kF4, 0},
    {"[[E", scan::kF5, 0},
    {"[a", scan::kUp, 0},   {"[b", scan::kDown, 0},  // rxvt Shift-arrows
    {"[c", scan::kRight, 0}, {"[d", scan::kLeft, 0},
    {"Oa", 0x8D, 0},        {"Ob", 0x91, 0},         // rxvt Ctrl-arrows
    {"Oc", 0x74, 0},        {"Od", 0x73, 0},
    {"[57359u", scan::kScrollLock, 0},          // Scroll Lock, where reported
    {"[200~", scan::kPasteBegin, 0},            // bracketed paste
    {"[201~", scan::kPasteEnd, 0},
    {"OM", 0, '\r'},                            // keypad in application mode
    {"Oj", 0, '*'},  {"Ok", 0, '+'},  {"Ol", 0, ','},  {"Om", 0, '-'},
    {"On", 0, '.'},  {"Oo", 0, '/'},  {"OX", 0, '='},
    {"Op", 0, '0'},  {"Oq", 0, '1'},  {"Or", 0, '2'},  {"Os", 0, '3'},
    {"Ot", 0, '4'},  {"Ou", 0, '5'},  {"Ov", 0, '6'},  {"Ow", 0, '7'},
    {"Ox", 0, '8'},  {"Oy", 0, '9'},
};
// clang-format on

Decoded KeyOf(Key key, std::size_t consumed) { return {Decoded::Kind::kKey, key, consumed}; }
Decoded NotMine(std::size_t consumed) { return {Decoded::Kind::kNotMine, {}, consumed}; }
Decoded NeedMore() { return {Decoded::Kind::kNeedMore, {}, 0}; }

// The key of a row for an xterm modifier parameter (1 = none).
std::optional<Key> WithModifier(const KeyRow& r, int modifier) {
  const int bits = modifier >= 1 ? modifier - 1 : 0;
  std::uint8_t code = r.plain;
  if (bits & 4) {
    code = r.ctrl;
  } else if (bits & 2) {
    code = r.alt;
  } else if (bits & 1) {
    code = r.shift;
  }
  if (code == 0) {
    return std::nullopt;
  }
  return Extended(code);
}

// Parameters "n;m" of a CSI sequence; nullopt for sub-parameters or a
// private marker, which no key of ours uses.
std::optional<std::vector<int>> ParseParams(std::string_view text) {
  std::vector<int> params;
  if (text.empty()) {
    return params;
  }
  int value = 0;
  for (char ch : text) {
    if (ch == ';') {
      params.push_back(value);
      value = 0;
    } else if (ch >= '0' && ch <= '9') {
      if (value < 100000) {
        value = value * 10 + (ch - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  params.push_back(value);
  return params;
}

std::optional<Key> ExactKey(std::string_view body) {
  for (const ExactSequence& entry : kExact) {
    if (entry.bytes != body) {
      continue;
    }
    if (entry.scan != 0) {
      return Extended(entry.scan);
    }
    if (entry.ch != 0) {
      return Character(entry.ch);
    }
  }
  return std::nullopt;
}

// "n ~" with an optional ";m", or the rxvt finals that carry the modifier.
std::optional<Key> TildeKey(const std::vector<int>& params, char final) {
  if (params.empty() || params.size() > 2) {
    return std::nullopt;
  }
  int modifier = params.size() == 2 ? params[1] : 1;
  if (final != '~') {
    if (params.size() != 1) {
      return std::nullopt;
    }
    modifier = final == '^' ? 5 : final == '$' ? 2 : 6;  // ctrl, shift, ctrl-shift
  }
  for (const NumberedKey& entry : kTildeKeys) {
    if (entry.number == params[0]) {
      return WithModifier(entry.row, modifier);
    }
  }
  return std::nullopt;
}

// "X", "m X" (old style) or "1;m X".
std::optional<Key> LetterKeyOf(const std::vector<int>& params, char final) {
  int modifier = 1;
  if (params.size() == 1) {
    modifier = params[0];
  } else if (params.size() == 2) {
    if (params[0] > 1) {
      return std::nullopt;
    }
    modifier = params[1];
  } else if (params.size() > 2) {
    return std::nullopt;
  }
  for (const LetterKey& entry : kLetterKeys) {
    if (entry.final == final) {
      return WithModifier(entry.row, modifier);
    }
  }
  return std::nullopt;
}

// A complete CSI sequence: body is what follows ESC, from "[" to the final.
std::optional<Key> CsiKey(std::string_view body) {
  if (auto key = ExactKey(body)) {
    return key;
  }
  const char final = body.back();
  const auto params = ParseParams(body.substr(1, body.size() - 2));
  if (!params) {
    return std::nullopt;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    return TildeKey(*params, final);
  }
  return LetterKeyOf(*params, final);
}

bool IsParamByte(char ch) { return ch >= 0x30 && ch <= 0x3F; }
bool IsIntermediateByte(char ch) { return ch >= 0x20 && ch <= 0x2F; }
bool IsFinalByte(char ch) { return ch >= 0x40 && ch <= 0x7E; }

// The button byte of a mouse report (xterm): the low two bits name the
// button (3: released, in the old form), 32 a drag, 64 the wheel; the
// modifier bits 4, 8 and 16 are not told apart.
std::optional<MouseEvent> MouseOf(int code, int col, int row, bool released) {
  using Action = MouseEvent::Action;
  using Button = MouseEvent::Button;
  if (code < 0 || col < 1 || row < 1) {
    return std::nullopt;
  }
  const int low = code & 3;
  MouseEvent event;
  event.row = row;
  event.col = col;
  if (code & 64) {
    if (low > 1 || released) {
      return std::nullopt;  // sideways wheel, or a wheel "release": no event of ours
    }
    event.action = low == 0 ? Action::kWheelUp : Action::kWheelDown;
    event.button = Button::kNone;
    return event;
  }
  event.button = low == 3 ? Button::kNone : static_cast<Button>(low);
  if (code & 32) {
    event.action = Action::kDrag;
  } else {
    event.action = released || low == 3 ? Action::kRelease : Action::kPress;
  }
  return event;
}

// ESC [ < b ; x ; y M (pressed) or m (released). Unfinished: need more,
// until the wait is over or the sequence is too long to be a report.
Decoded DecodeSgrMouse(std::string_view bytes, bool escTimedOut) {
  std::size_t i = 3;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
    ++i;
  }
  if (i >= bytes.size()) {
    return escTimedOut || bytes.size() >= kMaxSequence ? NotMine(bytes.size()) : NeedMore();
  }
  const char final = bytes[i];
  if (final != 'M' && final != 'm') {
    return NotMine(IsFinalByte(final) ? i + 1 : i);
  }
  const std::string_view text = bytes.substr(3, i - 3);
  const auto params = ParseParams(text);
  if (!params || params->size() != 3 || text.front() == ';' || text.back() == ';' ||
      text.find(";;") != std::string_view::npos) {
    return NotMine(i + 1);
  }
  const auto event = MouseOf((*params)[0], (*params)[1], (*params)[2], final == 'm');
  return event ? KeyOf(*event, i + 1) : NotMine(i + 1);
}

// ESC [ M b x y: each of b, x and y one byte, offset by 32.
Decoded DecodeX10Mouse(std::string_view bytes, bool escTimedOut) {
  constexpr std::size_t kLength = 6;
  if (bytes.size() < kLength) {
    return escTimedOut ? NotMine(bytes.size()) : NeedMore();
  }
  const auto byte = [&](std::size_t k) { return static_cast<int>(static_cast<std::uint8_t>(bytes[k])) - 32; };
  const auto event = MouseOf(byte(3), byte(4), byte(5), false);
  return event ? KeyOf(*event, kLength) : NotMine(kLength);
}

// ESC [ ...: parameters, intermediates, a final byte (ECMA-48), with rxvt's
// "$" taken as a final after plain digits and the Linux console's "[[x".
Decoded DecodeCsi(std::string_view bytes, bool escTimedOut) {
  const std::size_t n = bytes.size();
  if (n >= 3 && bytes[2] == '<') {
    return DecodeSgrMouse(bytes, escTimedOut);
  }
  if (n >= 3 && bytes[2] == 'M') {
    return DecodeX10Mouse(bytes, escTimedOut);
  }
  if (n >= 3 && bytes[2] == '[') {
    if (n == 3) {
      return escTimedOut ? NotMine(3) : NeedMore();
    }
    if (!IsFinalByte(bytes[3])) {
      return NotMine(3);
    }
    auto key = ExactKey(bytes.substr(1, 3));
    return key ? KeyOf(*key, 4) : NotMine(4);
  }
  std::size_t i = 2;
  bool digitsOnly = true;
  while (i < n && IsParamByte(bytes[i])) {
    if (bytes[i] != ';' && (bytes[i] < '0' || bytes[i] > '9')) {
      digitsOnly = false;
    }
    ++i;
  }
  const std::size_t paramsEnd = i;
  while (i < n && IsIntermediateByte(bytes[i])) {
    if (bytes[i] == '$' && i == paramsEnd && digitsOnly && i > 2) {
      break;
    }
    ++i;
  }
  if (i >= n) {
    if (escTimedOut || n >= kMaxSequence) {
      return NotMine(n);
    }
    return NeedMore();
  }
  const char final = bytes[i];
  const bool rxvtShift = final == '$' && i == paramsEnd;
  if (!IsFinalByte(final) && !rxvtShift) {
    return NotMine(i);  // broken: drop what came before
  }
  if (i > paramsEnd && !rxvtShift) {
    return NotMine(i + 1);  // intermediates: not a key
  }
  auto key = CsiKey(bytes.substr(1, i));
  return key ? KeyOf(*key, i + 1) : NotMine(i + 1);
}

// ESC O [m] X: SS3 keys of application mode, with an old-style modifier.
Decoded DecodeSs3(std::string_view bytes, bool escTimedOut) {
  const std::size_t n = bytes.size();
  std::size_t i = 2;
  while (i < n && i < 4 && bytes[i] >= '0' && bytes[i] <= '9') {
    ++i;
  }
  if (i >= n) {
    if (escTimedOut && n == 2) {
      return KeyOf(*AltKey('O'), 2);  // ESC O and nothing after it: Alt-O
    }
    return escTimedOut ? NotMine(n) : NeedMore();
  }
  if (!IsFinalByte(bytes[i])) {
    return NotMine(i);
  }
  const std::size_t consumed = i + 1;
  if (i == 2) {
    if (auto key = ExactKey(bytes.substr(1, 2))) {
      return KeyOf(*key, consumed);
    }
  }
  int modifier = 1;
  if (i > 2) {
    modifier = 0;
    for (std::size_t k = 2; k < i; ++k) {
      modifier = modifier * 10 + (bytes[k] - '0');
    }
  }
  auto key = LetterKeyOf({modifier}, bytes[i]);
  return key ? KeyOf(*key, consumed) : NotMine(consumed);
}

Decoded DecodeFront(std::string_view bytes, bool escTimedOut, bool afterEsc);

// ESC followed by something that is not a sequence: Alt and that key. Alt
// with a letter or a digit is the BIOS's Alt key (Alt-P among them); other
// Alt combinations have no PC code and are dropped whole.
Decoded DecodeAlt(std::string_view bytes, bool escTimedOut) {
  const Decoded inner = DecodeFront(bytes.substr(1), escTimedOut, true);
  if (inner.kind == Decoded::Kind::kNeedMore) {
    return NeedMore();
  }
  if (inner.kind == Decoded::Kind::kNotMine) {
    return NotMine(1 + inner.consumed);
  }
  if (inner.key == Character(kEsc)) {
    return KeyOf(Character(kEsc), 1);  // Esc pressed twice
  }
  if (const auto ch = inner.key.Character()) {
    if (auto alt = AltKey(*ch)) {
      return KeyOf(*alt, 1 + inner.consumed);
    }
  }
  return NotMine(1 + inner.consumed);
}

Decoded DecodeEscape(std::string_view bytes, bool escTimedOut, bool afterEsc) {
  if (bytes.size() == 1) {
    return escTimedOut ? KeyOf(Character(kEsc), 1) : NeedMore();
  }
  if (bytes[1] == '[') {
    return DecodeCsi(bytes, escTimedOut);
  }
  if (bytes[1] == 'O') {
    return DecodeSs3(bytes, escTimedOut);
  }
  if (afterEsc) {
    return KeyOf(Character(kEsc), 1);  // ESC ESC x: the first is an Esc
  }
  return DecodeAlt(bytes, escTimedOut);
}

// One byte below 128 that does not start a sequence.
Key AsciiKey(std::uint8_t b) {
  switch (b) {
    case 0x00:
      return Extended(scan::kCtrl2);  // Ctrl-2, Ctrl-@, Ctrl-Space
    case '\n':
      return Character('\r');
    case 0x7F:
      return Character('\b');
    default:
      return Character(static_cast<char>(b));
  }
}

// UTF-8: the code-page byte of the character, or not mine. Malformed input
// is dropped up to the first byte that does not belong.
Decoded DecodeUtf8Key(std::string_view bytes, bool escTimedOut) {
  const Utf8Char c = DecodeUtf8(bytes);
  switch (c.status) {
    case Utf8Char::Status::kIncomplete:
      return escTimedOut ? NotMine(bytes.size()) : NeedMore();
    case Utf8Char::Status::kMalformed:
      return NotMine(c.length);
    case Utf8Char::Status::kChar:
      break;
  }
  const auto byte = UnicodeToCp437(c.code);
  return byte ? KeyOf(Character(static_cast<char>(*byte)), c.length) : NotMine(c.length);
}

Decoded DecodeFront(std::string_view bytes, bool escTimedOut, bool afterEsc) {
  if (bytes.empty()) {
    return escTimedOut ? NotMine(0) : NeedMore();
  }
  const auto b = static_cast<std::uint8_t>(bytes[0]);
  if (b == 0x1B) {
    return DecodeEscape(bytes, escTimedOut, afterEsc);
  }
  if (b < 0x80) {
    return KeyOf(AsciiKey(b), 1);
  }
  return DecodeUtf8Key(bytes, escTimedOut);
}

}  // namespace

Decoded DecodeKey(std::string_view bytes, bool escTimedOut) {
  if (bytes.empty()) {
    return NeedMore();
  }
  return DecodeFront(bytes, escTimedOut, false);
}

}  // namespace tq::platform
