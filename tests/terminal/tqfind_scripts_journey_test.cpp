// The README's examples for scripts, run as a user runs them: typed into a
// shell in tmux in a sample database's folder, each answer read by jq. Every
// example must end with status 0 (jq refuses anything that is not JSON),
// and the answers must carry the typed values the README promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

// The command lines of the README's section on scripts.
std::vector<std::string> ReadmeExamples() {
  std::ifstream in(fs::path(TQ_SOURCE_DIR) / "README.md");
  std::vector<std::string> examples;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) {
      // The section's heading, at whatever level the README has it.
      const std::size_t text = line.find_first_not_of('#');
      inSection =
          text != std::string::npos && line.compare(text, std::string::npos, " Searching from scripts") == 0;
    } else if (inSection && line.rfind("    tqfind ", 0) == 0) {
      examples.push_back(line.substr(4));
    }
  }
  return examples;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TqfindScriptsJourney, TheReadmeExamplesAnswerJqWithTypedValues) {
  TQ_SKIP_WITHOUT_TMUX();
  if (RunCommand({"jq", "--version"}).status != 0) {
    GTEST_SKIP() << "jq is not installed (Debian: apt-get install jq); the README's examples need it";
  }
  const std::vector<std::string> examples = ReadmeExamples();
  ASSERT_GE(examples.size(), 5u) << "the README's section on scripts lost its examples";
  TempDir root("tq-scripts");
  const fs::path data = root.Path() / "db";
  const CommandResult made = RunCommand(
      {std::string(TQ_BIN_DIR) + "/tqdata", "sample", data.string(), "--period", "12-02", "--year", "27"});
  ASSERT_EQ(made.status, 0) << made.out;
  TmuxSession shell({.command = {"bash", "--norc", "--noprofile", "-i"},
                     .env = {{"TQ_TODAY", "12-22-2026"},
                             {"HISTFILE", "/dev/null"},
                             {"PATH", std::string(TQ_BIN_DIR) + ":/usr/local/bin:/usr/bin:/bin"}},
                     .workDir = data,
                     .cols = 200,
                     .rows = 50});
  ASSERT_TRUE(shell.Started());
  std::string answers;
  for (std::size_t i = 0; i < examples.size(); ++i) {
    const std::string out = (root.Path() / ("answer-" + std::to_string(i))).string();
    const std::string done = "example-" + std::to_string(i) + "-ended-";
    ASSERT_TRUE(
        shell.SendText("{ " + examples[i] + "; } > '" + out + "' 2>&1; echo " + done + "$((1+1)) $?"));
    ASSERT_TRUE(shell.SendKeys({"Enter"}));
    ASSERT_TRUE(shell.WaitForText(done + "2")) << examples[i] << "\n" << shell.Screen();
    const std::string answer = Read(out);
    EXPECT_TRUE(shell.WaitForText(done + "2 0")) << examples[i] << "\n" << answer;
    EXPECT_EQ(answer.find("jq: error"), std::string::npos) << examples[i] << "\n" << answer;
    answers += answer;
  }
  // What the examples read: local times with offsets, airport codes,
  // elapsed minutes, every connection past the list's 15, the CSV table
  // and the refused query's message.
  EXPECT_TRUE(std::regex_search(answers, std::regex(R"(\t2026-12-24T\d\d:\d\d-0[5-8]:00\t)"))) << answers;
  EXPECT_TRUE(std::regex_search(answers, std::regex(R"(via [A-Z]{3}, \d+ minutes)"))) << answers;
  EXPECT_TRUE(std::regex_search(answers, std::regex(R"("found": (1[6-9]|[2-9]\d),\s+"listed": \1)")))
      << answers;
  EXPECT_NE(answers.find("TIME INVALID-REENTER"), std::string::npos) << answers;
  EXPECT_EQ(Read(data / "trips.csv").rfind("entry,kind,role,leg,", 0), 0u);
  EXPECT_NE(answers.find(" DENVER           CHICAGO-OHARE"), std::string::npos) << answers;
}

}  // namespace
}  // namespace tq::testing
