// Key names and scripts, the keyboard's queue, lock keys, discard and the
// interceptor, and line input with echo.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/virtual.h"

namespace tq::platform {
namespace {

using dates::Date;

TEST(Keys, AreACharacterOrAnExtendedKey) {
  const Key a = Character('A');
  EXPECT_EQ(a.Character(), 'A');
  EXPECT_EQ(a.Scan(), 0);
  EXPECT_FALSE(a.IsExtended());
  EXPECT_EQ(a.As<ExtendedKey>(), nullptr);
  EXPECT_EQ(keys::kF2.Scan(), scan::kF2);
  EXPECT_EQ(keys::kF2.Character(), std::nullopt);
  ASSERT_NE(keys::kF2.As<ExtendedKey>(), nullptr);
  EXPECT_EQ(keys::kF2.As<ExtendedKey>()->scan, scan::kF2);
  EXPECT_NE(Character('\0'), Extended(0));
  EXPECT_EQ(keys::kEnter, *KeyFromName("ENTER"));
  EXPECT_NE(keys::kF2, keys::kF3);
}

TEST(KeyNames, EveryNameMapsBothWays) {
  // clang-format off
  const char* names[] = {"ENTER", "TAB",      "ESC",     "BKSP",     "SPACE",    "F1",    "F2",
                         "F3",    "F4",       "F5",      "F6",       "F7",       "F8",    "F9",
                         "F10",   "F11",      "F12",     "HOME",     "END",      "PGUP",  "PGDN",
                         "UP",    "DOWN",     "LEFT",    "RIGHT",    "INS",      "DEL",   "SHTAB",
                         "ALTP",  "CTRLHOME", "CTRLEND", "CTRLPGUP", "CTRLPGDN", "CTRL2", "SCROLLLOCK",
                         "ALTA",  "ALTZ",     "ALT0",    "ALT9",     "CTRLC",    "CTRLBACKSLASH",
                         "PASTEBEGIN", "PASTEEND"};
  // clang-format on
  for (const char* name : names) {
    const auto key = KeyFromName(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(KeyName(*key), name);
  }
  // The codes the programs compare against.
  EXPECT_EQ(*KeyFromName("shtab"), Extended(0x0F));
  EXPECT_EQ(*KeyFromName("AltP"), Extended(0x19));
  EXPECT_EQ(*KeyFromName("CTRLPGUP"), Extended(0x84));
  EXPECT_EQ(*KeyFromName("CTRLHOME"), Extended(0x77));
  EXPECT_EQ(*KeyFromName("altx"), Extended(0x2D));
  EXPECT_EQ(*KeyFromName("ALT1"), Extended(0x78));
  EXPECT_EQ(*KeyFromName("ALT0"), Extended(0x81));
  EXPECT_FALSE(KeyFromName("ALT!"));
  EXPECT_EQ(*KeyFromName("ENTER"), Character('\r'));
  EXPECT_EQ(*KeyFromName("BKSP"), Character('\b'));
  EXPECT_FALSE(KeyFromName("F13"));
  EXPECT_EQ(KeyName(Character('A')), "\"A\"");
  EXPECT_EQ(KeyName(Extended(0x98)), "SCAN98");
  EXPECT_EQ(ScanCode(Character('A')), 0);
  EXPECT_FALSE(IsExtended(Character('A')));
}

TEST(KeyScripts, NamesAndQuotedText) {
  std::string error;
  const auto keys = ParseKeyScript("\"DENVER\" TAB F2 down \"a b\"\nENTER", &error);
  ASSERT_TRUE(keys) << error;
  const std::vector<Key> expected = {
      Character('D'), Character('E'),      Character('N'),       Character('V'),       Character('E'),
      Character('R'), *KeyFromName("TAB"), *KeyFromName("F2"),   *KeyFromName("DOWN"), Character('a'),
      Character(' '), Character('b'),      *KeyFromName("ENTER")};
  EXPECT_EQ(*keys, expected);
  EXPECT_FALSE(ParseKeyScript("TAB NOSUCHKEY", &error));
  EXPECT_NE(error.find("NOSUCHKEY"), std::string::npos);
  EXPECT_FALSE(ParseKeyScript("\"unclosed", &error));
  EXPECT_TRUE(ParseKeyScript("", &error)->empty());
}

// Notes the keys it is offered, and takes F1 by returning true, so that the reader gets the queued
// answer in its place. It keeps a reference to the keyboard, which must outlive it.
class RecordingInterceptor : public KeyInterceptor {
 public:
  explicit RecordingInterceptor(Keyboard& keyboard) : keyboard_(keyboard) {}
  bool Intercept(const Key& key) override {
    seen.push_back(key);
    if (key != *KeyFromName("F1")) {
      return false;
    }
    keyboard_.Type("HELP\r");  // as the screen manager answers a menu
    return true;
  }
  std::vector<Key> seen;

 private:
  Keyboard& keyboard_;
};

// Asks KeyWaiting before each read, because ReadKey throws ScriptEnded once the script runs out. A
// space follows each name, hence the one at the end of the expected strings.
std::string ReadAll(Keyboard& keyboard) {
  std::string names;
  while (keyboard.KeyWaiting()) {
    names += KeyName(keyboard.ReadKey()) + " ";
  }
  return names;
}

TEST(Keyboard, QueuedAnswersComeBeforeTheInput) {
  ScriptKeys script("\"x\" ENTER");
  Keyboard keyboard(script);
  keyboard.Type("OK");
  keyboard.TypeKey(*KeyFromName("ENTER"));
  // The queued O, K and ENTER come out ahead of the script's "x", in the order they were typed.
  EXPECT_EQ(ReadAll(keyboard), "\"O\" \"K\" ENTER \"x\" ENTER ");
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_THROW(keyboard.ReadKey(), ScriptEnded);
}

// Mouse reports reach only a screen that asks for them, and then only
// presses and the wheel: a click is one event, and a screen that waits for
// "any key" is not answered by one.
TEST(Keyboard, MouseReportsOnlyWhereAskedFor) {
  ScriptKeys script("CLICK:3:4 RELEASE:3:4 \"a\" DRAG:3:5 WHEELDOWN:1:1 RELEASE:1:1 \"b\" CLICK:9:9");
  Keyboard keyboard(script);
  EXPECT_EQ(KeyName(keyboard.ReadKeyOrMouse()), "CLICK:3:4");
  EXPECT_EQ(keyboard.ReadKeyOrMouse(), Character('a'));
  EXPECT_EQ(KeyName(keyboard.ReadKeyOrMouse()), "WHEELDOWN:1:1");
  EXPECT_EQ(keyboard.ReadKey(), Character('b'));
  // A look without the mouse drops the click; nothing is left.
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_FALSE(keyboard.KeyWaiting(true));

  ScriptKeys typed("CLICK:1:1 WHEELUP:2:2 \"c\"");
  Keyboard plain(typed);
  EXPECT_TRUE(plain.KeyWaiting());
  EXPECT_EQ(plain.ReadKey(), Character('c'));
}

TEST(Keyboard, InsertTogglesAndIsDeliveredScrollLockIsNot) {
  ScriptKeys script("INS \"a\" F12 INS F12 SCROLLLOCK \"b\"");
  Keyboard keyboard(script);
  EXPECT_EQ(keyboard.Flags(), 0);
  EXPECT_EQ(keyboard.ReadKey(), *KeyFromName("INS"));
  EXPECT_EQ(keyboard.Flags(), lock::kInsert);
  EXPECT_EQ(keyboard.ReadKey(), platform::Character('a'));
  // F12 toggles Scroll Lock and is taken, so the next key is the Insert.
  EXPECT_EQ(keyboard.ReadKey(), *KeyFromName("INS"));
  EXPECT_EQ(keyboard.Flags(), lock::kScroll);
  // F12 and Scroll Lock both toggle it back and forth; neither arrives.
  EXPECT_EQ(keyboard.ReadKey(), platform::Character('b'));
  EXPECT_EQ(keyboard.Flags(), lock::kScroll);
}

class ConsoleKeys : public ScriptKeys {
 public:
  using ScriptKeys::ScriptKeys;
  // Tells which lock bits the platform can vouch for; a 0 in KnownLockBits means "off" for these
  // bits alone.
  std::uint8_t KnownLockMask() override { return lock::kNum | lock::kCaps; }
  std::uint8_t KnownLockBits() override { return lock::kCaps; }
};

TEST(Keyboard, LocksThePlatformKnowsComeFromIt) {
  ConsoleKeys keys("INS");
  Keyboard keyboard(keys);
  keyboard.SetFlags(lock::kNum | lock::kScroll);
  keyboard.ReadKey();
  // Within the mask the platform's state wins: Num, set above, is cleared and Caps appears. Scroll
  // lies outside the mask and stays, and INS toggles Insert on.
  EXPECT_EQ(keyboard.Flags(), lock::kCaps | lock::kScroll | lock::kInsert);
}

// A terminal's typed-ahead keys are dropped; a script's are typed only as
// the program gets to them, so they stay.
TEST(Keyboard, DiscardDropsTypedAheadKeys) {
  struct TypedAhead : ScriptKeys {
    using ScriptKeys::ScriptKeys;
    // Makes the script stand for a terminal, whose keys were typed before the program asked for
    // them.
    bool TypesOnDemand() const override { return false; }
  } terminal("\"a\" \"b\"");
  Keyboard fromTerminal(terminal);
  fromTerminal.Type("ANSWER");
  fromTerminal.Discard();
  EXPECT_FALSE(fromTerminal.KeyWaiting());
  // The discard empties the source as well as the queue, so nothing typed ahead can turn up at a
  // later read.
  EXPECT_EQ(terminal.Remaining(), 0u);

  ScriptKeys script("\"a\" \"b\"");
  Keyboard fromScript(script);
  fromScript.Type("ANSWER");
  ASSERT_TRUE(fromScript.KeyWaiting());
  fromScript.Discard();
  EXPECT_EQ(ReadAll(fromScript), "\"a\" \"b\" ");
}

// A paste is one act: its keys survive a discard, in order, also when the
// paste's end has already arrived; keys typed ahead around it do not. The
// brackets themselves never reach the program.
TEST(Keyboard, DiscardKeepsTheKeysOfAPaste) {
  ScriptKeys terminal("\"x\" PASTEBEGIN \"DEN\" TAB \"BOS\" PASTEEND \"y\" PASTEBEGIN \"12\"");
  terminal.SetTypedAhead(true);
  Keyboard keyboard(terminal);
  EXPECT_EQ(keyboard.ReadKey(), platform::Character('x'));
  keyboard.Type("ANSWER");
  keyboard.Discard();
  EXPECT_EQ(keyboard.ReadKey(), platform::Character('D'));
  keyboard.Discard();  // a field editor entered in the middle of the paste
  EXPECT_EQ(ReadAll(keyboard), "\"E\" \"N\" TAB \"B\" \"O\" \"S\" \"1\" \"2\" ");

  ScriptKeys typed("\"a\" \"b\"");
  typed.SetTypedAhead(true);
  Keyboard plain(typed);
  plain.Discard();
  EXPECT_FALSE(plain.KeyWaiting());
}

TEST(Keyboard, InterceptorSeesKeysFirstAndMayTypeAnswers) {
  ScriptKeys script("\"q\" F1 \"z\"");
  Keyboard keyboard(script);
  RecordingInterceptor interceptor(keyboard);
  keyboard.SetInterceptor(&interceptor);
  // F1 itself is missing: its five answer keys stand in its place, ahead of "z".
  EXPECT_EQ(ReadAll(keyboard), "\"q\" \"H\" \"E\" \"L\" \"P\" ENTER \"z\" ");
  // Keys typed into the queue do not pass the interceptor again.
  EXPECT_EQ(interceptor.seen.size(), 3u);
}

TEST(Keyboard, TheScreenIsShownBeforeEveryWaitButNotForALook) {
  ScriptKeys script("\"a\" \"b\"");
  Keyboard keyboard(script);
  int shown = 0;
  keyboard.SetBeforeWait([&] { ++shown; });
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(shown, 0);
  keyboard.ReadKey();  // "a" was already fetched by the look
  keyboard.ReadKey();
  // The one call comes from the second read, which had to fetch "b".
  EXPECT_EQ(shown, 1);
  // With the script used up, a wait of zero reports that no key came, where ReadKey would throw.
  EXPECT_FALSE(keyboard.WaitForKey(0));
}

// The display, keys and runner come before the machine because members are built in order of
// declaration and the machine is built from them. Tests can then feed keys and inspect the display
// through these members.
struct MachineFixture : ::testing::Test {
  VirtualDisplay display;
  ScriptKeys keys;
  RecordingRunner runner;
  Machine machine{display,
                  keys,
                  Clock(Date{.month = 5, .day = 1, .year = 1990}, true),
                  FileSystem("/nonexistent", "/nonexistent/B"),
                  Printer("/dev/null"),
                  runner};
};

TEST_F(MachineFixture, LineInputEchoesAndBacksUp) {
  // Two BKSP erase "AB" and the third finds the line empty and does nothing. F2 adds nothing to
  // the line, and ENTER ends it before "next".
  keys.Add("\"AB\" BKSP BKSP BKSP \"yes\" F2 \"!\" ENTER \"next\"");
  machine.screen.Locate(10, 5);
  EXPECT_EQ(machine.InputLine(), "yes!");
  EXPECT_EQ(machine.screen.RowText(10, 5, 6), "yes!  ");
  // Four characters from column 5 leave the cursor at column 9, on the same row.
  EXPECT_EQ(machine.screen.col, 9);  // no line feed after it
  EXPECT_EQ(display.LastPresented().RowText(10, 5, 4), "yes!");
}

class Swallower : public VideoHook {
 public:
  // Returning true takes the character, so it is not written to the screen.
  bool OnCharWrite(std::uint8_t ch) override { return ch == '~'; }
};

TEST_F(MachineFixture, CharacterWritesPassTheVideoHook) {
  Swallower hook;
  machine.SetVideoHook(&hook);
  machine.screen.Locate(1, 1);
  machine.WriteCharAttr('~', 0x07);
  machine.WriteCharAttr('A', 0x1E);
  EXPECT_EQ(machine.screen.CharAt(1, 1), 'A');
  EXPECT_EQ(machine.screen.AttrAt(1, 1), 0x1E);
  // Writing a character with its attribute leaves the cursor where it was.
  EXPECT_EQ(machine.screen.col, 1);
  machine.keyboard.SetFlags(lock::kInsert);
  // The BIOS flag byte follows the keyboard's own flags, so a program reading memory sees the same
  // lock state.
  EXPECT_EQ(machine.BiosByte(bios::kKeyboardFlags), lock::kInsert);
}

}  // namespace
}  // namespace tq::platform
