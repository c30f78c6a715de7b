// tq's options as a user meets them: help, and an unknown option refused
// with a hint; neither opens a session nor writes MONO.INF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

// tq run in an empty folder with its own session file; standard output and
// standard error together.
CommandResult RunTqIn(const TempDir& dir, const std::string& args) {
  return RunCommand({"sh", "-c", "cd \"$1\" && TQ_SESSION=\"$1/session\" \"$0\" " + args + " 2>&1 </dev/null",
                     std::string(TQ_BIN_DIR) + "/tq", dir.Path().string()});
}

TEST(TqOptions, HelpIsShownAndUnknownOptionsAreRefused) {
  const struct {
    std::string args;
    int status;
    std::string output;  // the output begins with it
  } cases[] = {
      {"-h", 0, "Usage: tq [MONO]\n"},
      {"--help", 0, "Usage: tq [MONO]\n"},
      {"MONO -h", 0, "Usage: tq [MONO]\n"},
      {"--version", 0, "tq 1.0.0\n"},
      {"--bogus", 2, "tq: unknown option --bogus\n(tq --help shows the usage)\n"},
      {"MONO -x", 2, "tq: unknown option -x\n(tq --help shows the usage)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TempDir dir("tq-options");
    const CommandResult run = RunTqIn(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.output.size()), c.output) << run.out;
    EXPECT_FALSE(fs::exists(dir.Path() / "session"));
    EXPECT_FALSE(fs::exists(dir.Path() / "MONO.INF"));
  }
}

}  // namespace
}  // namespace tq::testing
