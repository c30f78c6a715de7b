// Sending a command: the caller's text gets its missing marks ("/" first,
// then "~") in place, and the screen manager receives exactly that text.
#include "popup/send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup_fixture.h"

namespace tq::popup::testing {
namespace {

TEST(NormaliseCommand, MissingMarksAreAddedSlashFirst) {
  struct Case {
    std::string given, sent;
  };
  const std::vector<Case> cases = {
      {"s=border/", "~s=border/"},
      {"s=borderm/", "~s=borderm/"},
      {"~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER",
       "~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER/"},
      {"~C=LAST/", "~C=LAST/"},
      {"~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/", "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"},
      {"C=LAST", "~C=LAST/"},
      // The "/" check comes first, so an empty command is "~/" and a lone
      // lead-in gets only its terminator.
      {"", "~/"},
      {"/", "~/"},
      {"~", "~/"},
      // Trailing blanks of a message stay in front of the "/".
      {"~W=Error1,NOWAIT,TXT1=     CITY NOT FOUND-REENTER ",
       "~W=Error1,NOWAIT,TXT1=     CITY NOT FOUND-REENTER /"},
  };
  for (const Case& c : cases) {
    std::string command = c.given;
    NormaliseCommand(command);
    EXPECT_EQ(command, c.sent) << "[" << c.given << "]";
  }
}

TEST_F(ManagerTest, TheCallersTextIsNormalisedAndIsWhatTheManagerReceives) {
  std::string frame = "s=plain/";
  SendCommand(pc_.Machine(), frame);
  EXPECT_EQ(frame, "~s=plain/");
  EXPECT_EQ(Row(3, 1, 7), "  NAME:");

  std::string message = "~W=Error1,NOWAIT,TXT1=  NO SLASH  ";
  SendCommand(pc_.Machine(), message);
  EXPECT_EQ(message, "~W=Error1,NOWAIT,TXT1=  NO SLASH  /");
  EXPECT_EQ(Open(), std::vector<std::string>{"Error1"});
  EXPECT_EQ(Row(22, 23, 12), "  NO SLASH  ");

  std::string empty;
  SendCommand(pc_.Machine(), empty);
  EXPECT_EQ(empty, "~/");
  EXPECT_EQ(manager_.CommandLog(),
            (std::vector<std::string>{"~s=plain/", "~W=Error1,NOWAIT,TXT1=  NO SLASH  /", "~/"}));
  EXPECT_EQ(Open(), std::vector<std::string>{"Error1"});  // "~/" is ignored
}

}  // namespace
}  // namespace tq::popup::testing
