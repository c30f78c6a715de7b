// The start command's arguments: words are the command tail, an argument
// that begins with "-" is an option.
#include "launcher/tq_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq::launcher {
namespace {

using Action = TqArguments::Action;

TEST(TqArguments, WordsAreTheTailAndADashMakesAnOption) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string tail;
    std::string badOption;
  };
  const std::vector<Case> cases = {
      {{}, Action::kRun, "", ""},
      {{"MONO"}, Action::kRun, "MONO", ""},
      {{"any", "words"}, Action::kRun, "any words", ""},
      {{"-h"}, Action::kHelp, "", ""},
      {{"--help"}, Action::kHelp, "", ""},
      {{"MONO", "--help"}, Action::kHelp, "MONO", ""},
      {{"--version"}, Action::kVersion, "", ""},
      {{"--bogus"}, Action::kRefuse, "", "--bogus"},
      {{"-"}, Action::kRefuse, "", "-"},
      {{"-mono"}, Action::kRefuse, "", "-mono"},
      // The first option decides.
      {{"-x", "--help"}, Action::kRefuse, "", "-x"},
      {{"--help", "-x"}, Action::kHelp, "", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += "[" + arg + "]";
    }
    SCOPED_TRACE(shown);
    const TqArguments parsed = ParseTqArguments(c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.tail, c.tail);
    EXPECT_EQ(parsed.badOption, c.badOption);
  }
}

}  // namespace
}  // namespace tq::launcher
