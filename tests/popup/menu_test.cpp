// Menus: the keys that move the bar and choose, the opening item, disabled
// items, the answer typed back, NOCLEAR, MOVE and F1 help.
#include "popup/menu.h"

#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace tq::popup {
namespace {

using testing::ManagerTest;

constexpr const char* kFruit = "~W=Fruit/";

TEST_F(ManagerTest, MenuKeysChooseTheItem) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"ENTER", "A1"},
      {"DOWN ENTER", "B2"},
      {"DOWN DOWN DOWN DOWN ENTER", "A1"},  // past the last item to the first
      {"UP ENTER", "A4"},                   // above the first to the last
      {"END ENTER", "A4"},
      {"END HOME ENTER", "A1"},
      {"\"c\" ENTER", "C3"},
      {"\"C\" ENTER", "C3"},
      {"\"a\" ENTER", "A4"},  // the next item with that letter
      {"\"a\" \"a\" ENTER", "A1"},
      {"\"z\" ENTER", "A1"},  // no such letter: the bar stays
      {"F2 LEFT RIGHT ENTER", "A1"},
      {"ESC", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Choose(kFruit, c.keys), c.answer) << c.keys;
    EXPECT_TRUE(Open().empty()) << c.keys;
  }
}

// A click on an item chooses it as moving there and Enter would; clicks on
// the frame, beside the menu or on a disabled item do nothing; the wheel
// moves the bar.
TEST_F(ManagerTest, AClickChoosesTheItemUnderIt) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"CLICK:7:12", "B2"},
      {"CLICK:9:19", "A4"},
      {"CLICK:5:12 CLICK:7:10 CLICK:7:20 CLICK:7:30 CLICK:20:12 ENTER", "A1"},
      {"RCLICK:7:12 ENTER", "A1"},
      {"WHEELDOWN:1:1 ENTER", "B2"},
      {"WHEELUP:1:1 ENTER", "A4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Choose(kFruit, c.keys), c.answer) << c.keys;
    EXPECT_TRUE(Open().empty()) << c.keys;
  }
  Send("~W=Fruit,DIS02,SETUP/");
  EXPECT_EQ(Choose(kFruit, "CLICK:7:12 ENTER"), "A1");
}

TEST_F(ManagerTest, NoescKeepsTheMenuUntilAChoice) {
  EXPECT_EQ(Choose("~W=Fruit,NOESC/", "ESC ESC DOWN ENTER"), "B2");
}

TEST_F(ManagerTest, DisabledItemsAreSkipped) {
  Send("~W=Fruit,DIS02,SETUP/");
  EXPECT_EQ(Choose(kFruit, "DOWN ENTER"), "C3");
  EXPECT_EQ(Choose(kFruit, "DOWN UP ENTER"), "A1");
  EXPECT_EQ(Choose(kFruit, "\"b\" ENTER"), "A1");
  Send("~W=Fruit,DIS01,SETUP/");
  EXPECT_EQ(Choose(kFruit, "ENTER"), "C3");  // opens on the next enabled item
  EXPECT_EQ(Choose(kFruit, "HOME ENTER"), "C3");
  Send("~W=Fruit,DIS00,SETUP/");
  EXPECT_EQ(Choose("~W=Fruit,NOESC/", "DOWN ENTER"), "");  // nothing left to choose
  Send("~W=Fruit,ENA00,SETUP/");
  EXPECT_EQ(Choose(kFruit, "DOWN ENTER"), "B2");
}

TEST_F(ManagerTest, DisabledItemsShowInTheirColour) {
  pc_.Keys().Add("ENTER");
  Send("~W=Fruit,DIS02/");
  const platform::TextScreen& shown = pc_.Keys().shots.at(0);
  EXPECT_EQ(shown.RowText(7, 12, 6), "Banana");
  EXPECT_EQ(shown.AttrAt(7, 12), platform::MakeAttr(7, 1));
  EXPECT_EQ(shown.AttrAt(6, 12), platform::MakeAttr(14, 0));  // the bar on Apple
  EXPECT_EQ(shown.AttrAt(8, 12), platform::MakeAttr(15, 1));
  EXPECT_EQ(shown.RowText(5, 10, 11), "\xDA\xC4 FRUIT \xC4\xBF");
  Answer();
}

TEST_F(ManagerTest, RecallNorecallAndPos) {
  EXPECT_EQ(Choose("~W=Fruit,RECALL/", "DOWN DOWN ENTER"), "C3");
  EXPECT_EQ(Choose("~W=Fruit,RECALL/", "ENTER"), "C3");    // opens on the last choice
  EXPECT_EQ(Choose("~W=Fruit,NORECALL/", "ENTER"), "A1");  // on the first item
  Send("~W=Fruit,SETUP,POS04/");
  EXPECT_EQ(Choose("~W=Fruit,NORECALL/", "ENTER"), "A4");      // on the item set up
  EXPECT_EQ(Choose("~W=Fruit,RECALL/", "ENTER"), "A4");        // chosen last, with NORECALL
  EXPECT_EQ(Choose("~W=Fruit,RECALL,POS02/", "ENTER"), "B2");  // POS in the command wins
}

TEST_F(ManagerTest, ShownTextAndAnswerDiffer) {
  Send("~W=print,ITM05=TITLE OFF,SETUP/");
  pc_.Keys().Add("\"t\" ENTER");
  Send("~W=PRINT,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR/");
  EXPECT_EQ(Answer(), "TITLE");
  EXPECT_EQ(Row(15, 62, 15), "TITLE OFF      ");  // still shown: NOCLEAR
  EXPECT_EQ(Row(9, 62, 15), " PRINT WINDOW  ");   // the heading, centred
  // Redisplayed with a new text for item 05: the same window, not a copy.
  pc_.Keys().Add("ENTER");
  Send("~W=print,MOVE,NOESC,NOHELP,NORECALL,NOCLEAR,ITM05=TITLE ON /");
  EXPECT_EQ(Open(), std::vector<std::string>{"print"});
  EXPECT_EQ(Row(15, 62, 15), "TITLE ON       ");
  EXPECT_EQ(Answer(), "ENTIRE");
}

TEST_F(ManagerTest, NoclearKeepsTheMenuUntilTheProgramClosesIt) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  EXPECT_EQ(Choose("~W=Fruit,NOCLEAR/", "DOWN ENTER"), "B2");
  EXPECT_EQ(Open(), std::vector<std::string>{"Fruit"});
  EXPECT_EQ(pc_.Screen().AttrAt(7, 12), platform::MakeAttr(14, 0));  // the bar stays on the choice
  // The menu is shown again in place, and answers again.
  EXPECT_EQ(Choose("~W=Fruit,NOCLEAR,RECALL/", "ENTER"), "B2");
  EXPECT_EQ(Open(), std::vector<std::string>{"Fruit"});
  Send("~C=LAST/");
  EXPECT_EQ(pc_.Screen().video, original);
  // Without NOCLEAR the menu goes as soon as it is answered.
  EXPECT_EQ(Choose(kFruit, "ENTER"), "A1");
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, AnswerIsTypedAheadOfOtherKeys) {
  pc_.Keys().Add("DOWN ENTER \"x\"");
  Send(kFruit);
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('B'));
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('2'));
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('\r'));
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('x'));
}

TEST_F(ManagerTest, ScrollLockAndArrowsMoveAMovableMenu) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  // F12 stands for Scroll Lock: on, two moves, off, then the arrows move the bar.
  EXPECT_EQ(Choose("~W=Fruit,MOVE,NOCLEAR/", "F12 DOWN RIGHT RIGHT F12 DOWN ENTER"), "B2");
  EXPECT_EQ(Row(8, 14, 6), "Banana");  // one row down, two columns right
  Send("~C=LAST/");
  EXPECT_EQ(pc_.Screen().video, original);
  // It opens where it was left.
  EXPECT_EQ(Choose("~W=Fruit,NOCLEAR/", "ENTER"), "A1");
  EXPECT_EQ(Row(7, 14, 5), "Apple");
  Send("~C=LAST/");
  // NOMOVE: the arrows move the bar even with Scroll Lock on.
  pc_.Machine().keyboard.SetFlags(platform::lock::kScroll);
  EXPECT_EQ(Choose("~W=Fruit,NOMOVE/", "DOWN ENTER"), "B2");
  // The window stays clear of rows 1 and 25.
  EXPECT_EQ(Choose("~W=Fruit,MOVE,NOCLEAR/", "UP UP UP UP UP UP UP UP UP UP F12 ENTER"), "A1");
  EXPECT_EQ(Row(3, 14, 5), "Apple");
  Send("~C=ALL/");
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, F1InAMenuShowsItsHelpUnlessNohelp) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  EXPECT_EQ(Choose(kFruit, "F1 SPACE DOWN ENTER"), "B2");
  ASSERT_GE(pc_.Keys().shots.size(), 2u);
  const std::string helpRow = pc_.Keys().shots[1].RowText(13);
  EXPECT_NE(helpRow.find("Choose a fruit."), std::string::npos) << helpRow;
  EXPECT_EQ(pc_.Screen().video, original);
  pc_.Keys().shots.clear();
  EXPECT_EQ(Choose("~W=Fruit,NOHELP/", "F1 DOWN ENTER"), "B2");
  for (const auto& shot : pc_.Keys().shots) {
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(shot.RowText(row).find("Choose a fruit."), std::string::npos);
    }
  }
}

TEST(MenuNavigation, EnabledItemsOnly) {
  std::vector<MenuItem> items = {
      {"One", "1", false}, {"Two", "2", true}, {"three", "3", true}, {"Ten", "10", false}};
  EXPECT_EQ(FirstItem(items), 2);
  EXPECT_EQ(LastItem(items), 3);
  EXPECT_EQ(StepItem(items, 3, 1), 2);
  EXPECT_EQ(StepItem(items, 2, -1), 3);
  EXPECT_EQ(ItemByLetter(items, 2, 't'), 3);
  EXPECT_EQ(ItemByLetter(items, 3, 'T'), 2);
  EXPECT_EQ(ItemByLetter(items, 2, 'o'), 0);
  EXPECT_EQ(OpeningItem(items, 1), 2);
  EXPECT_EQ(OpeningItem(items, 4), 2);
  EXPECT_EQ(OpeningItem(items, 9), 2);
  for (auto& item : items) {
    item.enabled = false;
  }
  EXPECT_EQ(FirstItem(items), 0);
  EXPECT_EQ(StepItem(items, 0, 1), 0);
  EXPECT_EQ(OpeningItem(items, 1), 0);
}

}  // namespace
}  // namespace tq::popup
