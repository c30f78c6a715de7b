// The list window on a plain list: where each movement leaves the bar,
// paging with its one-entry overlap, the status line, Esc and Space with the
// screen put back exactly, keep-open, the whole-list and F9 flags, Alt-P.
#include "lists/list_window.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace tq::lists::testing {
namespace {

constexpr int kWidth = 16;
const std::string kStatus = Line("   STATUS TEXT", 78);

class PlainListTest : public ListFixture {
 protected:
  ListSettings Settings() {
    ListSettings s;
    s.title = "LIST";
    s.status = kStatus;
    s.colours = colours_;
    return s;
  }
};

struct MoveCase {
  std::string keys;
  int chosen;  // index1 after ENTER
  int barRow;
};

// Twenty entries in a window of five rows.
TEST_F(PlainListTest, EachMovementLeavesTheBarWhereItShould) {
  const MoveCase cases[] = {
      {"", 1, 1},
      {"DOWN", 2, 2},
      {"DOWN DOWN DOWN DOWN DOWN", 6, 5},  // the fifth scrolls
      {"DOWN DOWN DOWN DOWN DOWN UP", 5, 4},
      {"DOWN DOWN DOWN DOWN DOWN UP UP UP UP", 2, 1},
      {"DOWN DOWN DOWN DOWN DOWN UP UP UP UP UP", 1, 1},  // the fifth scrolls back
      {"UP", 1, 1},
      {"END", 20, 5},
      {"END DOWN", 20, 5},
      {"END UP UP UP UP UP", 15, 1},
      {"END HOME", 1, 1},
      {"PGUP", 1, 1},
      {"PGDN", 5, 1},  // the old bottom entry 5 becomes the top
      {"PGDN PGDN", 9, 1},
      {"DOWN DOWN PGDN", 7, 3},                  // the bar keeps its row
      {"PGDN PGDN PGDN PGDN PGDN PGDN", 16, 1},  // at most count - R + 1 on top
      {"END PGUP", 16, 5},                       // first 16 becomes 12: the bar stays on row 5
      {"END PGUP PGUP PGUP PGUP PGUP", 5, 5},
      {"PGDN PGUP", 1, 1},
      {"LEFT RIGHT F9 CTRLPGDN \"x\" TAB", 1, 1},  // keys that mean nothing here
  };
  const ItemTable items = PlainList(20, kWidth);
  for (const auto& c : cases) {
    ListFixture::window_ = {};
    keys_.Add(c.keys).Add("ENTER");
    Rect rect{2, 10, 8, 10 + kWidth + 1};
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice) << c.keys;
    EXPECT_EQ(choice->index1, c.chosen) << c.keys;
    EXPECT_EQ(choice->line1, items[static_cast<std::size_t>(c.chosen - 1)].text) << c.keys;
    EXPECT_EQ(window_.barRow, c.barRow) << c.keys;
    EXPECT_TRUE(choice->line2.empty());
    EXPECT_EQ(choice->index2, 0);
    EXPECT_FALSE(window_.open);
  }
}

TEST_F(PlainListTest, ShowsTheEntriesTheBarAndTheStatusLine) {
  const ItemTable items = PlainList(20, kWidth);
  keys_.Add("DOWN DOWN DOWN DOWN DOWN DOWN SNAP ESC");
  Rect rect{2, 10, 8, 27};
  ASSERT_TRUE(Show(items, rect, Settings()));
  ASSERT_EQ(keys_.shots.size(), 1u);
  const auto& s = keys_.shots[0];
  // Entries 3 to 7 on rows 3 to 7, entry 7 under the bar.
  for (int q = 1; q <= 5; ++q) {
    EXPECT_EQ(s.RowText(2 + q, 11, kWidth), items[static_cast<std::size_t>(q + 1)].text) << Dump(s);
    const Colour expected = q == 5 ? colours_.bar : colours_.window;
    EXPECT_EQ(s.AttrAt(2 + q, 11), Attr(expected)) << "row " << q;
    EXPECT_EQ(s.AttrAt(2 + q, 11 + kWidth - 1), Attr(expected)) << "row " << q;
  }
  // 10 + 17 / 2 - 4 / 2 = 16.5: the title starts at the even 16.
  EXPECT_EQ(s.RowText(2, 10, 18), "\xDA\xC4\xC4\xC4\xC4\xC4LIST\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(s.RowText(25, 2, 78), kStatus);
  EXPECT_EQ(s.AttrAt(25, 2), platform::MakeAttr(14, 0));
  EXPECT_EQ(s.RowText(25, 1, 1), Row(25, 1, 1));  // column 1 of row 25 is left alone
  EXPECT_FALSE(s.cursorVisible);
}

TEST_F(PlainListTest, CountEqualToRowsPagesInPlace) {
  const ItemTable items = PlainList(5, kWidth);
  const MoveCase cases[] = {
      {"PGDN", 1, 1},     {"DOWN PGDN", 2, 2}, {"END", 5, 5},
      {"END DOWN", 5, 5}, {"END PGDN", 5, 5},  {"END PGUP", 5, 5},
  };
  for (const auto& c : cases) {
    window_ = {};
    keys_.Add(c.keys).Add("SNAP ENTER");
    Rect rect{2, 10, 8, 27};
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index1, c.chosen) << c.keys;
    const auto& s = keys_.shots.back();
    for (int q = 1; q <= 5; ++q) {
      EXPECT_EQ(s.RowText(2 + q, 11, kWidth), items[static_cast<std::size_t>(q - 1)].text) << c.keys;
    }
  }
}

TEST_F(PlainListTest, EscAndEnterPutTheScreenBackExactly) {
  const ItemTable items = PlainList(20, kWidth);
  for (const char* keys : {"DOWN PGDN ESC", "END ENTER", "SPACE ESC", "SPACE SPACE DOWN ESC"}) {
    window_ = {};
    FillBackground();
    const auto before = Screen().video;
    keys_.Add(keys);
    Rect rect{2, 10, 8, 27};
    const auto choice = Show(items, rect, Settings());
    ASSERT_TRUE(choice) << keys;
    EXPECT_EQ(Screen().video, before) << keys << "\n" << Dump(Screen());
    EXPECT_EQ(Screen().attr, platform::MakeAttr(7, 0));
    EXPECT_EQ(rect, (Rect{2, 10, 8, 27}));
  }
}

TEST_F(PlainListTest, SpaceHidesTheWindowUntilSpaceAndEscWhileHiddenChoosesNothing) {
  const ItemTable items = PlainList(20, kWidth);
  const auto before = Screen().video;
  keys_.Add("DOWN SPACE SNAP \"x\" ENTER DOWN SNAP SPACE SNAP ENTER");
  Rect rect{2, 10, 8, 27};
  const auto choice = Show(items, rect, Settings());
  ASSERT_TRUE(choice);
  ASSERT_EQ(keys_.shots.size(), 3u);
  for (int shot : {0, 1}) {
    const auto& s = keys_.shots[static_cast<std::size_t>(shot)];
    for (int r = 2; r <= 8; ++r) {
      for (int c = 10; c <= 27; ++c) {
        ASSERT_EQ(s.CharAt(r, c), before[platform::CellOffset(r, c)]) << "hidden window left a cell";
      }
    }
    EXPECT_EQ(s.RowText(25, 2, 78),
              "                       Press SPACE BAR To Re-Display WIndow                   ");
    EXPECT_EQ(s.AttrAt(25, 2), platform::MakeAttr(14, 0));
  }
  // Shown again where it was, bar on entry 2, the status line back.
  EXPECT_EQ(keys_.shots[2].RowText(4, 11, kWidth), items[1].text);
  EXPECT_EQ(keys_.shots[2].AttrAt(4, 11), Attr(colours_.bar));
  EXPECT_EQ(keys_.shots[2].RowText(25, 2, 78), kStatus);
  EXPECT_EQ(choice->index1, 2);  // keys while hidden did nothing

  window_ = {};
  keys_.Add("DOWN SPACE ESC");
  const auto escaped = Show(items, rect, Settings());
  ASSERT_TRUE(escaped);
  EXPECT_FALSE(escaped->Chosen());
  EXPECT_EQ(escaped->index1, 0);
  EXPECT_EQ(Screen().video, before);
}

TEST_F(PlainListTest, KeepOpenLeavesTheWindowAndCarriesOnWithTheSameBar) {
  const ItemTable items = PlainList(20, kWidth);
  const auto before = Screen().video;
  ListSettings settings = Settings();
  settings.keepOpen = true;
  keys_.Add("DOWN DOWN ENTER");
  Rect rect{2, 10, 8, 27};
  auto choice = Show(items, rect, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 3);
  EXPECT_TRUE(window_.open);
  EXPECT_EQ(Screen().RowText(5, 11, kWidth), items[2].text);  // still shown
  EXPECT_EQ(Screen().AttrAt(5, 11), Attr(colours_.bar));

  // The next call draws nothing anew: a different rectangle is not used.
  Rect other{10, 40, 16, 57};
  keys_.Add("DOWN ENTER");
  choice = Show(items, other, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 4);
  EXPECT_EQ(other, (Rect{2, 10, 8, 27}));
  EXPECT_TRUE(window_.open);

  // Esc closes it, with the screen from before the first call.
  keys_.Add("ESC");
  choice = Show(items, other, settings);
  ASSERT_TRUE(choice);
  EXPECT_FALSE(window_.open);
  EXPECT_TRUE(choice->line1.empty());
  EXPECT_EQ(Screen().video, before);
}

TEST_F(PlainListTest, WholeListFlagReturnsTheFirstEightEntries) {
  for (int count : {5, 8, 12}) {
    window_ = {};
    const ItemTable items = PlainList(count, kWidth);
    ListSettings settings = Settings();
    settings.wholeList = true;
    keys_.Add("DOWN DOWN ENTER");
    Rect rect{2, 10, 8, 27};
    const auto choice = Show(items, rect, settings);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index1, 1);
    EXPECT_EQ(choice->line1, items[0].text);
    EXPECT_EQ(choice->line2, items[1].text);
    for (int k = 3; k <= 8; ++k) {
      const std::string expected = k <= count ? items[static_cast<std::size_t>(k - 1)].text : "";
      EXPECT_EQ(choice->chosenFlightLines[static_cast<std::size_t>(k - 3)], expected) << count << " " << k;
    }
  }
}

TEST_F(PlainListTest, F9ChoosesOnlyWhenAllowedAndSaysSo) {
  const ItemTable items = PlainList(20, kWidth);
  ListSettings settings = Settings();
  keys_.Add("DOWN F9 DOWN ENTER");
  Rect rect{2, 10, 8, 27};
  auto choice = Show(items, rect, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 3);
  EXPECT_FALSE(choice->f9);

  settings.f9Selects = true;
  keys_.Add("DOWN F9");
  choice = Show(items, rect, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 2);
  EXPECT_TRUE(choice->f9);
}

TEST_F(PlainListTest, AltPCallsThePrintMenuWithTheBarAndShowsTheStatusAgain) {
  const ItemTable items = PlainList(20, kWidth);
  ListSettings settings = Settings();
  int calls = 0;
  settings.print = [&](int mode, const ItemTable& lines, int current, std::string_view title) {
    ++calls;
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(lines.size(), items.size());
    EXPECT_EQ(current, 3);
    EXPECT_EQ(title, "LIST");
    machine_.screen.Locate(25, 1);
    machine_.screen.Print(std::string(80, '#'));  // the print menu's own lines
  };
  keys_.Add("DOWN DOWN ALTP SNAP ESC");
  Rect rect{2, 10, 8, 27};
  ASSERT_TRUE(Show(items, rect, settings));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(keys_.shots.at(0).RowText(25, 2, 78), kStatus);

  settings.print = nullptr;  // no print menu: the key does nothing
  keys_.Add("ALTP ENTER");
  const auto choice = Show(items, rect, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 1);
}

// The guide's status text is one string that a window opened from the
// print menu (an equipment list from the title field) sets anew: the list
// below keeps showing its own text, and never reads the replaced one.
TEST_F(PlainListTest, AStatusTextSetAnewWhileThePrintMenuRunsLeavesTheWindowsOwn) {
  const ItemTable items = PlainList(20, kWidth);
  std::string shared = kStatus;
  ListSettings settings = Settings();
  settings.status = shared;
  settings.print = [&](int, const ItemTable&, int, std::string_view) {
    shared.assign(shared.size(), 'Z');
    shared += std::string(200, 'Q');  // moves to a buffer of its own
  };
  keys_.Add("DOWN ALTP SNAP ESC");
  Rect rect{2, 10, 8, 27};
  ASSERT_TRUE(Show(items, rect, settings));
  EXPECT_EQ(keys_.shots.at(0).RowText(25, 2, 78), kStatus);
}

// A list opened from the print menu (the equipment list from the title
// field) shares the window state and the screen buffers: the list below
// goes on where it was, moves as itself and puts back the screen it covered.
TEST_F(PlainListTest, AListOpenedFromThePrintMenuLeavesTheWindowBelowAsItWas) {
  const platform::TextScreen before = Screen();
  const ItemTable items = PlainList(20, kWidth);
  const ItemTable nested = PlainList(30, 40);
  ListSettings settings = Settings();
  settings.print = [&](int, const ItemTable&, int, std::string_view) {
    Rect over{2, 2, 23, 45};
    EXPECT_EQ(ListWindow(machine_, nested, over, window_, buffers_, Settings()).index1, 3);
  };
  keys_.Add("DOWN ALTP  DOWN DOWN ENTER  DOWN SCROLLLOCK END SCROLLLOCK ENTER");  // nested: DOWN DOWN ENTER
  Rect rect{12, 30, 18, 47};
  const auto choice = Show(items, rect, settings);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 3);
  EXPECT_EQ(rect, (Rect{17, 2, 23, 19}));  // moved as itself to the lower left corner
  EXPECT_EQ(Screen().strayWrites, 0);
  EXPECT_EQ(Dump(Screen()), Dump(before));
  EXPECT_EQ(Screen().video, before.video);
}

TEST_F(PlainListTest, ReadListKeyIgnoresOtherKeysAndSeesScrollLockOnlyWhileNoKeyWaits) {
  keys_.Add("\"a\" TAB F1 DOWN");
  EXPECT_EQ(ReadListKey(machine_.keyboard), ListKey::kDown);
  keys_.Add("SCROLLLOCK");
  EXPECT_EQ(ReadListKey(machine_.keyboard), ListKey::kScrollLock);
  EXPECT_EQ(ReadListKey(machine_.keyboard), ListKey::kScrollLock);  // still on
  keys_.Add("ESC SCROLLLOCK ENTER");
  EXPECT_EQ(ReadListKey(machine_.keyboard), ListKey::kEsc);  // a waiting key comes first
  EXPECT_EQ(ReadListKey(machine_.keyboard), ListKey::kEnter);
  const std::pair<const char*, ListKey> table[] = {
      {"HOME", ListKey::kHome},
      {"END", ListKey::kEnd},
      {"PGUP", ListKey::kPgUp},
      {"PGDN", ListKey::kPgDn},
      {"UP", ListKey::kUp},
      {"LEFT", ListKey::kLeft},
      {"RIGHT", ListKey::kRight},
      {"CTRLPGDN", ListKey::kCtrlPgDn},
      {"CTRLPGUP", ListKey::kCtrlPgUp},
      {"CTRLHOME", ListKey::kCtrlHome},
      {"CTRLEND", ListKey::kCtrlEnd},
      {"F9", ListKey::kF9},
      {"ALTP", ListKey::kAltP},
      {"SPACE", ListKey::kSpace},
  };
  for (const auto& [name, key] : table) {
    keys_.Add(name);
    EXPECT_EQ(ReadListKey(machine_.keyboard), key) << name;
  }
}

}  // namespace
}  // namespace tq::lists::testing
