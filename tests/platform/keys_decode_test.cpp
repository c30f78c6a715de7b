// Terminal input to keys: the sequences of the usual terminals, the three
// answers, and garbage that must never come through as letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace tq::platform {
namespace {

std::string Printable(std::string_view bytes) {
  std::string text;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0x1B) {
      text += "ESC";
    } else if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", b);
      text += hex;
    } else {
      text += ch;
    }
  }
  return text;
}

Key K(std::string_view name) { return *KeyFromName(name); }

struct KeyCase {
  std::string bytes;
  Key key;
};

// Every sequence must decode whole to its key, with and without idle input.
TEST(DecodeKey, KnownSequences) {
  // clang-format off
  const std::vector<KeyCase> cases = {
      // Home and End: xterm, application mode, vt220 / Linux / tmux / screen, rxvt
      {"\x1b[H", K("HOME")}, {"\x1bOH", K("HOME")}, {"\x1b[1~", K("HOME")}, {"\x1b[7~", K("HOME")},
      {"\x1b[F", K("END")}, {"\x1bOF", K("END")}, {"\x1b[4~", K("END")}, {"\x1b[8~", K("END")},
      // arrows, both modes, rxvt's shifted ones
      {"\x1b[A", K("UP")}, {"\x1bOA", K("UP")}, {"\x1b[B", K("DOWN")}, {"\x1bOB", K("DOWN")},
      {"\x1b[C", K("RIGHT")}, {"\x1bOC", K("RIGHT")}, {"\x1b[D", K("LEFT")}, {"\x1bOD", K("LEFT")},
      {"\x1b[a", K("UP")}, {"\x1b[2A", K("UP")}, {"\x1b[1;2B", K("DOWN")},
      // editing block
      {"\x1b[2~", K("INS")}, {"\x1b[3~", K("DEL")}, {"\x1b[5~", K("PGUP")}, {"\x1b[6~", K("PGDN")},
      {"\x1b[2$", K("INS")},
      // function keys: xterm / vt100 PF keys, vt220 / rxvt, the Linux console
      {"\x1bOP", K("F1")}, {"\x1bOQ", K("F2")}, {"\x1bOR", K("F3")}, {"\x1bOS", K("F4")},
      {"\x1b[11~", K("F1")}, {"\x1b[12~", K("F2")}, {"\x1b[13~", K("F3")}, {"\x1b[14~", K("F4")},
      {"\x1b[[A", K("F1")}, {"\x1b[[B", K("F2")}, {"\x1b[[C", K("F3")}, {"\x1b[[D", K("F4")},
      {"\x1b[[E", K("F5")}, {"\x1b[15~", K("F5")}, {"\x1b[17~", K("F6")}, {"\x1b[18~", K("F7")},
      {"\x1b[19~", K("F8")}, {"\x1b[20~", K("F9")}, {"\x1b[21~", K("F10")}, {"\x1b[23~", K("F11")},
      {"\x1b[24~", K("F12")},
      // Ctrl: xterm parameters, rxvt finals
      {"\x1b[1;5H", K("CTRLHOME")}, {"\x1b[1;5F", K("CTRLEND")}, {"\x1b[5;5~", K("CTRLPGUP")},
      {"\x1b[6;5~", K("CTRLPGDN")}, {"\x1b[1;5~", K("CTRLHOME")}, {"\x1b[4;5~", K("CTRLEND")},
      {"\x1b[7^", K("CTRLHOME")}, {"\x1b[8^", K("CTRLEND")}, {"\x1b[5^", K("CTRLPGUP")},
      {"\x1b[6^", K("CTRLPGDN")}, {"\x1bO5H", K("CTRLHOME")}, {"\x1b[5H", K("CTRLHOME")},
      {"\x1b[1;6H", K("CTRLHOME")},  // Ctrl-Shift counts as Ctrl
      // back tab, Alt-P, the keypad in application mode
      {"\x1b[Z", K("SHTAB")}, {"\x1bp", K("ALTP")}, {"\x1bP", K("ALTP")},
      // Alt with letters and digits, as the BIOS codes them
      {"\x1bx", Extended(0x2D)}, {"\x1bX", Extended(0x2D)}, {"\x1b" "a", Extended(0x1E)},
      {"\x1bq", Extended(0x10)}, {"\x1bm", Extended(0x32)}, {"\x1b" "1", Extended(0x78)},
      {"\x1b" "9", Extended(0x80)}, {"\x1b" "0", Extended(0x81)}, {"\x1bn", K("ALTN")},
      // the brackets of a paste
      {"\x1b[200~", K("PASTEBEGIN")}, {"\x1b[201~", K("PASTEEND")},
      // Ctrl-C and Ctrl-\ are keys
      {"\x03", K("CTRLC")}, {"\x1c", K("CTRLBACKSLASH")},
      {"\x1bOM", K("ENTER")}, {"\x1bOq", Character('1')}, {"\x1bOk", Character('+')},
      // one-byte keys
      {"\r", K("ENTER")}, {"\n", K("ENTER")}, {"\x7f", K("BKSP")}, {"\b", K("BKSP")},
      {"\t", K("TAB")}, {" ", K("SPACE")}, {"a", Character('a')}, {"~", Character('~')},
      {std::string(1, '\0'), K("CTRL2")}, {"\x01", Character('\x01')},
      // UTF-8 of characters the code page holds
      {"\xc3\xa9", Character('\x82')},       // e acute
      {"\xc3\x87", Character('\x80')},       // C cedilla
      {"\xe2\x95\x90", Character('\xcd')},   // double horizontal line
      {"\xc2\xa0", Character('\xff')},       // no-break space
      {"\xce\xb2", Character('\xe1')},       // Greek beta, shown as sharp s
  };
  // clang-format on
  for (const auto& c : cases) {
    for (bool idle : {false, true}) {
      const Decoded d = DecodeKey(c.bytes + "x", idle);
      EXPECT_EQ(d.kind, Decoded::Kind::kKey) << Printable(c.bytes);
      EXPECT_EQ(d.key, c.key) << Printable(c.bytes) << " gave " << KeyName(d.key);
      EXPECT_EQ(d.consumed, c.bytes.size()) << Printable(c.bytes);
    }
  }
}

// The start of a sequence waits for more, until the input is idle; then it
// is settled (a lone ESC is the Esc key, the rest is dropped).
TEST(DecodeKey, UnfinishedInput) {
  // clang-format off
  const std::vector<std::string> starts = {
      "\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1bO", "\x1bO5", "\x1b[[",
      "\x1b[24", "\xc3", "\xe2\x95", "\xf0\x9f\x98", "\x1b\x1b", "\x1b\xc3",
  };
  // clang-format on
  for (const auto& s : starts) {
    const Decoded waiting = DecodeKey(s, false);
    EXPECT_EQ(waiting.kind, Decoded::Kind::kNeedMore) << Printable(s);
    const Decoded settled = DecodeKey(s, true);
    EXPECT_NE(settled.kind, Decoded::Kind::kNeedMore) << Printable(s);
    EXPECT_GE(settled.consumed, 1u) << Printable(s);
    EXPECT_LE(settled.consumed, s.size()) << Printable(s);
  }
  const Decoded esc = DecodeKey("\x1b", true);
  EXPECT_EQ(esc.kind, Decoded::Kind::kKey);
  EXPECT_EQ(esc.key, K("ESC"));
  EXPECT_EQ(DecodeKey("\x1bO", true).key, K("ALTO"));  // no key follows: Alt-O
  EXPECT_EQ(DecodeKey("\x1b[1;5", true).kind, Decoded::Kind::kNotMine);
  EXPECT_EQ(DecodeKey("", false).kind, Decoded::Kind::kNeedMore);
}

struct DropCase {
  std::string bytes;
  std::size_t consumed;  // dropped whole, up to here
};

// Sequences of no key of ours are dropped whole, so that none of their
// bytes arrive as letters; broken input is dropped up to where it breaks.
TEST(DecodeKey, NotMineIsDroppedWhole) {
  // clang-format off
  const std::vector<DropCase> cases = {
      {"\x1b[?1;2c", 7},      // device attributes answer
      {"\x1b[I", 3},          // focus in
      {"\x1b[1;2;3H", 8},     // too many parameters
      {"\x1b[99~", 5},        // unknown number
      {"\x1b[25~", 5},        // F13: no PC key
      {"\x1b[1 q", 5},        // with an intermediate
      {"\x1b[E", 3},          // keypad 5
      {"\x1bOz", 3},          // unknown SS3
      {"\x1b,", 2},           // Alt-comma: no PC code
      {"\x1b\r", 2},          // Alt-Enter
      {"\x1b\x1b[A", 4},      // rxvt Alt-Up
      {"\x1b[1\x01", 3},      // a control byte breaks the sequence
      {"\x80", 1},            // stray continuation byte
      {"\xc0\xaf", 1},        // overlong encoding
      {"\xed\xa0\x80", 1},    // surrogate
      {"\xe2\x82\xac", 3},    // euro sign: not in the code page
      {"\xff", 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Decoded d = DecodeKey(c.bytes + "x", false);
    EXPECT_EQ(d.kind, Decoded::Kind::kNotMine) << Printable(c.bytes) << " gave " << KeyName(d.key);
    EXPECT_EQ(d.consumed, c.consumed) << Printable(c.bytes);
  }
  // Alt and Ctrl arrows have PC codes of their own, which the programs ignore.
  EXPECT_EQ(DecodeKey("\x1b[1;3A", false).key, Extended(0x98));
  EXPECT_EQ(DecodeKey("\x1b[1;5D", false).key, Extended(0x73));
  EXPECT_EQ(DecodeKey("\x1bOd", false).key, Extended(0x73));
}

TEST(DecodeKey, EscapesBeforeOtherInput) {
  // Esc pressed twice, then a letter: each Esc on its own.
  const Decoded first = DecodeKey("\x1b\x1bq", false);
  EXPECT_EQ(first.key, K("ESC"));
  EXPECT_EQ(first.consumed, 1u);
  // An over-long sequence is not waited for.
  const std::string longSequence = "\x1b[" + std::string(40, '1');
  const Decoded d = DecodeKey(longSequence, false);
  EXPECT_EQ(d.kind, Decoded::Kind::kNotMine);
  EXPECT_EQ(d.consumed, longSequence.size());
}

// Mouse reports, SGR (ESC [ < b ; x ; y M/m) and the old six-byte form.
TEST(DecodeKey, MouseReports) {
  using Action = MouseEvent::Action;
  using Button = MouseEvent::Button;
  const auto M = [](Action action, Button button, int row, int col) {
    return Key(MouseEvent{action, button, row, col});
  };
  // clang-format off
  const std::vector<KeyCase> cases = {
      {"\x1b[<0;12;5M", M(Action::kPress, Button::kLeft, 5, 12)},
      {"\x1b[<1;1;1M", M(Action::kPress, Button::kMiddle, 1, 1)},
      {"\x1b[<2;80;25M", M(Action::kPress, Button::kRight, 25, 80)},
      {"\x1b[<0;12;5m", M(Action::kRelease, Button::kLeft, 5, 12)},
      {"\x1b[<32;7;3M", M(Action::kDrag, Button::kLeft, 3, 7)},
      {"\x1b[<64;40;10M", M(Action::kWheelUp, Button::kNone, 10, 40)},
      {"\x1b[<65;40;10M", M(Action::kWheelDown, Button::kNone, 10, 40)},
      {"\x1b[<16;3;4M", M(Action::kPress, Button::kLeft, 4, 3)},     // with Ctrl
      {"\x1b[<0;300;100M", M(Action::kPress, Button::kLeft, 100, 300)},  // beyond 223 columns
      {"\x1b[M !!", M(Action::kPress, Button::kLeft, 1, 1)},         // old form
      {"\x1b[M#*%", M(Action::kRelease, Button::kNone, 5, 10)},
      {"\x1b[Ma*%", M(Action::kWheelDown, Button::kNone, 5, 10)},
  };
  // clang-format on
  for (const auto& c : cases) {
    for (const bool idle : {false, true}) {
      const Decoded d = DecodeKey(c.bytes + "x", idle);
      EXPECT_EQ(d.kind, Decoded::Kind::kKey) << Printable(c.bytes);
      EXPECT_EQ(d.key, c.key) << Printable(c.bytes);
      EXPECT_EQ(d.consumed, c.bytes.size()) << Printable(c.bytes);
    }
  }
  // A mouse report is no key: it has no character and no scan code.
  const Key click = DecodeKey("\x1b[<0;1;1M", false).key;
  EXPECT_FALSE(click.Character().has_value());
  EXPECT_EQ(click.Scan(), 0);
  EXPECT_FALSE(click.IsExtended());
}

// A report cut short waits for the rest, or is dropped once the input is
// idle; a malformed one is dropped whole and never becomes letters.
TEST(DecodeKey, CutAndMalformedMouseReports) {
  for (const std::string cut :
       {"\x1b[<", "\x1b[<0", "\x1b[<0;12", "\x1b[<0;12;", "\x1b[<0;12;5", "\x1b[M", "\x1b[M ", "\x1b[M !"}) {
    EXPECT_EQ(DecodeKey(cut, false).kind, Decoded::Kind::kNeedMore) << Printable(cut);
    const Decoded idle = DecodeKey(cut, true);
    EXPECT_EQ(idle.kind, Decoded::Kind::kNotMine) << Printable(cut);
    EXPECT_EQ(idle.consumed, cut.size()) << Printable(cut);
  }
  // clang-format off
  const std::vector<DropCase> cases = {
      {"\x1b[<0;12M", 8},         // two numbers
      {"\x1b[<0;1;2;3M", 11},     // four
      {"\x1b[<;12;5M", 9},        // an empty number
      {"\x1b[<0;12;;5M", 11},
      {"\x1b[<0;0;5M", 9},        // column 0
      {"\x1b[<0;12;5X", 10},      // another final
      {"\x1b[<66;1;1M", 10},      // sideways wheel
      {"\x1b[<64;1;1m", 10},      // a wheel "release"
      {"\x1b[<0;1\x01", 6},      // a control byte breaks it: what came before goes
      {"\x1b[M\x01!!", 6},       // old form, a button byte below 32
  };
  // clang-format on
  for (const auto& c : cases) {
    const Decoded d = DecodeKey(c.bytes + "x", false);
    EXPECT_EQ(d.kind, Decoded::Kind::kNotMine) << Printable(c.bytes) << " gave " << KeyName(d.key);
    EXPECT_EQ(d.consumed, c.consumed) << Printable(c.bytes);
  }
  // Garbage that never ends is not waited for.
  const std::string endless = "\x1b[<" + std::string(40, '1');
  EXPECT_EQ(DecodeKey(endless, false).kind, Decoded::Kind::kNotMine);
}

// Mouse reports have names for key scripts: CLICK:row:column and the like.
TEST(KeyNames, MouseReports) {
  EXPECT_EQ(KeyName(Click(5, 12)), "CLICK:5:12");
  EXPECT_EQ(KeyFromName("click:5:12"), Click(5, 12));
  for (const std::string name : {"RCLICK:1:2", "MCLICK:3:4", "DRAG:5:6", "WHEELUP:7:8", "WHEELDOWN:25:80"}) {
    const auto key = KeyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(KeyName(*key), name);
  }
  for (const std::string bad : {"CLICK", "CLICK:5", "CLICK:0:1", "CLICK:a:1", "CLICK:1:1:1", "PRESS:1:1"}) {
    EXPECT_FALSE(KeyFromName(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tq::platform
