// The screen manager on the virtual PC: commands collected from character
// writes, the window stack and its exact restore, full screens, messages.
#include "popup/manager.h"

#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace tq::popup {
namespace {

using testing::ManagerTest;

TEST_F(ManagerTest, CommandCharactersNeverReachTheScreen) {
  pc_.Screen().Locate(12, 40);
  const auto before = pc_.Screen().video;
  Send("~P=TEMP/");
  Send("s=nosuchscreen");  // normalised to "~s=nosuchscreen/"
  EXPECT_EQ(pc_.Screen().video, before);
  EXPECT_EQ(manager_.CommandLog(), (std::vector<std::string>{"~P=TEMP/", "~s=nosuchscreen/"}));
  // Text outside a command is written as usual.
  pc_.Machine().WriteCharAttr('x', 0x1E);
  EXPECT_EQ(pc_.Screen().CharAt(12, 40), 'x');
  EXPECT_EQ(pc_.Screen().AttrAt(12, 40), 0x1E);
}

TEST_F(ManagerTest, RunawayCommandIsDroppedAndCollectionRestartsAtTheNextLeadIn) {
  pc_.Screen().Locate(2, 2);
  pc_.Machine().WriteCharAttr('~', 7);
  for (std::size_t i = 0; i < kMaxCommandLength + 10; ++i) {
    pc_.Machine().WriteCharAttr('W', 7);
  }
  EXPECT_TRUE(manager_.CommandLog().empty());
  EXPECT_EQ(pc_.Screen().CharAt(2, 2), 'W');  // the rest passed through
  Send("~W=Error1,NOWAIT,TXT1=AFTER/");
  EXPECT_EQ(Open(), std::vector<std::string>{"Error1"});
}

TEST_F(ManagerTest, BadCommandsChangeNothing) {
  pc_.Scribble();
  const auto before = pc_.Screen().video;
  for (const char* command : {"~X=Fruit/", "~W=NoSuchWindow/", "~W=/", "~W=Error1,TXT1=a/b/", "~C=FIRST/",
                              "~C=LAST/", "~C=ALL/", "~s=missing/", "~L=ed/", "~M=x/", "~W=Fruit,=v/"}) {
    manager_.Execute(command);
    EXPECT_EQ(pc_.Screen().video, before) << command;
    EXPECT_TRUE(Open().empty()) << command;
  }
  EXPECT_EQ(manager_.CommandLog().size(), 11u);
}

TEST_F(ManagerTest, ClosingRestoresExactlyInReverseOrder) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  Send("~W=Box1,NOWAIT/");
  const auto withBox1 = pc_.Screen().video;
  EXPECT_NE(withBox1, original);
  // The program writes over the screen while the window is open.
  pc_.Screen().Locate(2, 2);
  pc_.Screen().Print("program text");
  const auto beforeBox2 = pc_.Screen().video;
  Send("~W=Box2,NOWAIT/");
  Send("~W=Error1,NOWAIT,TXT1=   A MESSAGE/");
  EXPECT_EQ(Open(), (std::vector<std::string>{"Box1", "Box2", "Error1"}));
  Send("~C=LAST/");
  Send("~C=LAST/");
  EXPECT_EQ(Open(), std::vector<std::string>{"Box1"});
  EXPECT_EQ(pc_.Screen().video, beforeBox2);
  Send("~C=LAST/");
  EXPECT_EQ(Row(2, 2, 12), "program text");
  for (int i = 0; i < 12; ++i) {
    pc_.Screen().PutCell(2, 2 + i, original[platform::CellOffset(2, 2 + i)],
                         original[platform::CellOffset(2, 2 + i) + 1]);
  }
  EXPECT_EQ(pc_.Screen().video, original);
  Send("~C=LAST/");  // nothing open: nothing happens
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, CloseAllRestoresTheScreenBeneathEveryWindow) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  Send("~W=Box1,NOWAIT/");
  Send("~W=Box2,NOWAIT/");
  Send("~W=Fruit,NOWAIT/");
  Send("~C=ALL/");
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, ReshowingAnOpenWindowDoesNotStackACopy) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  for (int i = 0; i < 5; ++i) {
    Send("~W=Error1,NOWAIT,TXT1=          PRINTER PROBLEM/");
  }
  Send("~W=Error1,NOWAIT,TXT1=SHORT/");
  EXPECT_EQ(Open(), std::vector<std::string>{"Error1"});
  EXPECT_EQ(Row(22, 23, 36), "SHORT" + std::string(31, ' '));  // the old text is gone
  Send("~C=LAST/");
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, ReshowingACoveredWindowKeepsTheWindowAboveIntact) {
  pc_.Scribble();
  const auto original = pc_.Screen().video;
  Send("~W=Box1,NOWAIT/");  // rows 10 to 13, columns 5 to 28
  Send("~W=Box2,NOWAIT/");  // rows 11 to 13, columns 15 to 38: over Box1
  const auto bothOpen = pc_.Screen().video;
  Send("~W=Box1,NOWAIT,TXT2=CHANGED LINE/");
  EXPECT_EQ(Open(), (std::vector<std::string>{"Box1", "Box2"}));
  EXPECT_EQ(Row(12, 7, 8), "CHANGED ");  // the part Box2 does not cover
  for (int col = 15; col <= 38; ++col) {
    EXPECT_EQ(pc_.Screen().CharAt(12, col), bothOpen[platform::CellOffset(12, col)]) << col;
  }
  Send("~C=LAST/");
  EXPECT_EQ(Row(12, 7, 12), "CHANGED LINE");  // what Box2 covered shows the new text
  Send("~C=LAST/");
  EXPECT_EQ(pc_.Screen().video, original);
}

TEST_F(ManagerTest, MessageLineKeepsItsBlanks) {
  Send("~W=Error1,NOWAIT,TXT1=     CITY NOT FOUND-REENTER /");
  // Frame at column 21, one blank margin, the text from column 23.
  EXPECT_EQ(Row(22, 21, 40),
            "\xB3 " + std::string("     CITY NOT FOUND-REENTER ") + std::string(9, ' ') + "\xB3");
  EXPECT_EQ(pc_.Screen().AttrAt(22, 23), platform::MakeAttr(15, 4));
  EXPECT_EQ(pc_.Screen().AttrAt(22, 50), platform::MakeAttr(15, 4));  // the trailing blank is shown
  EXPECT_EQ(Row(21, 21, 3), "\xDA\xC4\xC4");
  // A text longer than the window is cut at its edge.
  Send("~W=Error1,NOWAIT,TXT1=" + std::string(50, 'x') + "/");
  EXPECT_EQ(Row(22, 23, 36), std::string(36, 'x'));
  EXPECT_EQ(pc_.Screen().CharAt(22, 59), ' ');
  EXPECT_EQ(pc_.Screen().CharAt(22, 60), 0xB3);
}

TEST_F(ManagerTest, SetupChangesTheDefinitionWithoutShowingIt) {
  pc_.Scribble();
  const auto before = pc_.Screen().video;
  Send("~W=print,TXT01=PRINT ITINERARY,DIS02,SETUP/");
  Send("~W=print,ITM05=TITLE OFF,SETUP/");
  EXPECT_EQ(pc_.Screen().video, before);
  EXPECT_TRUE(Open().empty());
  const WindowDef& print = *manager_.Definitions().FindWindow("PRINT");
  EXPECT_EQ(print.texts[0], "PRINT ITINERARY");
  EXPECT_FALSE(print.items[1].enabled);
  EXPECT_EQ(print.items[4].shown, "TITLE OFF");
  EXPECT_EQ(print.items[4].answer, "TITLE");
  Send("~W=print,DIS00,ENA03,SETUP/");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(print.items[i].enabled, i == 2) << i;
  }
  Send("~W=print,TXT01=PRINT WINDOW,ENA00,SETUP/");
  for (const MenuItem& item : print.items) {
    EXPECT_TRUE(item.enabled);
  }
  EXPECT_EQ(print.texts[0], "PRINT WINDOW");
  Send("~W=PRINT,SETUP,POS04/");
  EXPECT_EQ(print.current, 4);
  Send("~W=PRINT,SETUP,POS99,ITM99=X,TXT09=Y/");  // numbers beyond the window: ignored
  EXPECT_EQ(print.current, 4);
}

TEST_F(ManagerTest, FullScreensReplaceEverythingAndForgetTheWindows) {
  pc_.Scribble();
  Send("~W=Box1,NOWAIT/");
  Send("~s=PLAIN/");
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(manager_.Definitions().FindScreen("plain")->video, pc_.Screen().video);
  EXPECT_EQ(Row(3, 1, 8), "  NAME: ");
  Send("~C=LAST/");  // the window went with the old screen
  EXPECT_EQ(manager_.Definitions().FindScreen("plain")->video, pc_.Screen().video);
}

TEST_F(ManagerTest, WindowNamesIgnoreLetterCase) {
  Send("~W=error1,NOWAIT,TXT1=one/");
  Send("~W=ERROR1,NOWAIT,TXT1=two/");
  EXPECT_EQ(Open(), std::vector<std::string>{"Error1"});
  EXPECT_TRUE(manager_.IsOpen("eRRor1"));
  EXPECT_EQ(Row(22, 23, 3), "two");
}

TEST_F(ManagerTest, MessageWithoutNowaitWaitsForAKey) {
  const auto before = pc_.Screen().video;
  pc_.Keys().Add("SPACE \"k\"");
  Send("~W=Box2/");
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(pc_.Screen().video, before);
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('k'));  // only the one key was used
  EXPECT_EQ(pc_.Keys().shots.size(), 2u);
  EXPECT_EQ(pc_.Keys().shots[0].RowText(12, 17, 10), "SECOND BOX");
}

}  // namespace
}  // namespace tq::popup
