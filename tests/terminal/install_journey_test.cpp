// The installed programs: cmake --install into a fresh prefix, then the
// installed guide run from a folder that holds only a database finds its
// window file in PREFIX/share/tq and shows the main menu; every manual page
// renders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

TEST(InstallJourney, TheInstalledGuideRunsFromAnyFolderHoldingADatabase) {
  TQ_SKIP_WITHOUT_TMUX();
  TempDir root("tq-install");
  const fs::path prefix = root.Path() / "prefix";
  const CommandResult installed =
      RunCommand({TQ_CMAKE_COMMAND, "--install", TQ_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(installed.status, 0) << installed.out;
  for (const char* program : {"tq", "tqstart", "tqmain", "popup", "tqdata", "tqfind"}) {
    EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
    const CommandResult version = RunCommand({(prefix / "bin" / program).string(), "--version"});
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out, std::string(program) + " 1.0.0\n");
  }
  EXPECT_TRUE(fs::exists(prefix / "share" / "tq" / "tq.win"));

  const fs::path data = root.Path() / "elsewhere" / "db";
  const CommandResult made =
      RunCommand({(prefix / "bin" / "tqdata").string(), "sample", data.string(), "--scale", "small"});
  ASSERT_EQ(made.status, 0) << made.out;
  TmuxSession guide({.command = {(prefix / "bin" / "tqmain").string()},
                     .env = {{"TQ_TODAY", "12-22-2026"}, {"TQ_SESSION", (root.Path() / "session").string()}},
                     .workDir = data});
  ASSERT_TRUE(guide.Started());
  ASSERT_TRUE(guide.WaitForText("MAIN MENU")) << guide.Screen();
  ASSERT_TRUE(guide.SendKeys({"E", "Enter"}));
  EXPECT_EQ(guide.WaitForExit(), 0) << guide.Screen();
}

TEST(InstallJourney, EveryManualPageRenders) {
  if (RunCommand({"man", "--version"}).status != 0) {
    GTEST_SKIP() << "man is not installed";
  }
  for (const char* page : {"tq", "tqstart", "tqmain", "tqdata", "tqfind"}) {
    const fs::path source = fs::path(TQ_SOURCE_DIR) / "man" / (std::string(page) + ".1");
    const CommandResult shown = RunCommand({"man", "-l", source.string()});
    EXPECT_EQ(shown.status, 0) << page;
    EXPECT_NE(shown.out.find("EXIT STATUS"), std::string::npos) << page << "\n" << shown.out;
  }
}

}  // namespace
}  // namespace tq::testing
