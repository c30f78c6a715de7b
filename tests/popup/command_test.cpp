// The command parser: letters, targets, option words, settings whose values
// keep their blanks, and the commands that must be refused.
#include "popup/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq::popup {
namespace {

std::string Describe(const Command& command) {
  std::string text = std::string(1, command.letter) + " [" + command.target + "]";
  for (const Operand& operand : command.operands) {
    text += operand.isSetting ? " " + operand.word + "=[" + operand.value + "]" : " " + operand.word;
  }
  return text;
}

TEST(ParseCommand, LettersTargetsAndOperands) {
  struct Case {
    std::string text;
    std::string parsed;
  };
  const std::vector<Case> cases = {
      {"~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/", "W [Mainmen] MOVE NOESC NOHELP RECALL NOCLEAR"},
      {"~s=border/", "S [border]"},
      {"~S=borderm/", "S [borderm]"},
      {"~C=LAST/", "C [LAST]"},
      {"~C=ALL/", "C [ALL]"},
      {"~L=tq.win/", "L [tq.win]"},
      {"~L=ed/", "L [ed]"},
      {"~M={Ctrl-2}/", "M [{Ctrl-2}]"},
      {"~P=TEMP/", "P [TEMP]"},
      {"~w=print,setup,pos01/", "W [print] SETUP POS01"},
      {"~W=PRINT,SETUP,POS01/", "W [PRINT] SETUP POS01"},
      {"~W=print,TXT01=PRINT ITINERARY,DIS02,SETUP/", "W [print] TXT01=[PRINT ITINERARY] DIS02 SETUP"},
      {"~W=print,ITM05=TITLE ON ,SETUP/", "W [print] ITM05=[TITLE ON ] SETUP"},
      {"~W=Error1,NOWAIT,TXT1=     CITY NOT FOUND-REENTER /",
       "W [Error1] NOWAIT TXT1=[     CITY NOT FOUND-REENTER ]"},
      {"~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER/",
       "W [Error1] NOWAIT TXT1=[TOCITY CANNOT BE -ALL - REENTER]"},
      {"~W=Error1,NOWAIT,TXT1=   FLIGHT # ILLEGAL - REENTER/",
       "W [Error1] NOWAIT TXT1=[   FLIGHT # ILLEGAL - REENTER]"},
      {"~W=Error1,TXT1=AT 12:30 - SEE #4/", "W [Error1] TXT1=[AT 12:30 - SEE #4]"},
      {"~W=Error1,txt1=/", "W [Error1] TXT1=[]"},
      {"~W=Error1,TXT1=A=B/", "W [Error1] TXT1=[A=B]"},
      // A stray comma harms nothing; blanks around option words carry no meaning.
      {"~W=Mainmen,,MOVE,/", "W [Mainmen] MOVE"},
      {"~W=Mainmen, NOESC /", "W [Mainmen] NOESC"},
  };
  for (const auto& c : cases) {
    const auto command = ParseCommand(c.text);
    ASSERT_TRUE(command.has_value()) << c.text;
    EXPECT_EQ(Describe(*command), c.parsed) << c.text;
  }
}

TEST(ParseCommand, LookupsIgnoreLetterCase) {
  const auto command = ParseCommand("~W=print,Setup,ITM06=SELECTION OFF,itm06=SELECTION ON ,NOWAIT/");
  ASSERT_TRUE(command.has_value());
  EXPECT_TRUE(command->Has("SETUP"));
  EXPECT_TRUE(command->Has("nowait"));
  EXPECT_FALSE(command->Has("NOCLEAR"));
  EXPECT_FALSE(command->Has("ITM06"));                    // a setting is not an option word
  EXPECT_EQ(command->Setting("Itm06"), "SELECTION ON ");  // the last one counts
  EXPECT_EQ(command->Setting("TXT1"), std::nullopt);
}

TEST(ParseCommand, MalformedCommandsAreRefused) {
  const std::vector<std::string> cases = {
      "",
      "~",
      "~/",
      "W=Mainmen/",
      "~W=Mainmen",
      "~X=Mainmen/",
      "~W/",
      "~WMainmen/",
      "~W=/",
      "~W=,NOWAIT/",
      "~W=a,=v/",
      "~W=a/b/",
      "~=a/",
      "~7=a/",
      "~W=a,TXT1=one/two/",
  };
  for (const auto& text : cases) {
    EXPECT_EQ(ParseCommand(text), std::nullopt) << "[" << text << "]";
  }
}

TEST(ParseCommand, LengthLimit) {
  const std::string head = "~W=Error1,TXT1=";
  const std::string longest = head + std::string(kMaxCommandLength - head.size() - 1, 'x') + "/";
  ASSERT_EQ(longest.size(), kMaxCommandLength);
  EXPECT_TRUE(ParseCommand(longest).has_value());
  const std::string tooLong = head + std::string(kMaxCommandLength - head.size(), 'x') + "/";
  EXPECT_EQ(ParseCommand(tooLong), std::nullopt);
}

}  // namespace
}  // namespace tq::popup
