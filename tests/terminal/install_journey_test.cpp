// The installed programs: cmake --install of this build into a staging
// folder (DESTDIR) under the prefix /usr, as a packager does it. The commands
// land in bin, the programs tq starts in libexec/tq, the window file in
// share/tq, the pages in share/man/man1, README and licence in share/doc/tq
// (the folders as this build configured them).
// The installed tq, run from a folder that holds only a database, starts
// the launcher and then the guide from libexec; every installed manual page
// renders without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "/usr";

// A configured install folder (GNUInstallDirs) under the staging folder:
// relative ones stand under the prefix, absolute ones as they are.
fs::path Folder(const fs::path& stage, const fs::path& configured) {
  return configured.is_absolute() ? stage / configured.relative_path()
                                  : stage / fs::path(kPrefix).relative_path() / configured;
}

struct Layout {
  fs::path commands, helpers, data, pages, docs;
};

Layout LayoutIn(const fs::path& stage) {
  return {Folder(stage, TQ_INSTALL_BINDIR), Folder(stage, TQ_INSTALL_HELPERDIR),
          Folder(stage, TQ_INSTALL_DATADIR), Folder(stage, TQ_INSTALL_MANDIR) / "man1",
          Folder(stage, TQ_INSTALL_DOCDIR)};
}

// The files every installation holds.
std::set<fs::path> Expected(const Layout& at) {
  std::set<fs::path> files;
  for (const char* name : {"tq", "tqdata", "tqfind", "atlas"}) {
    files.insert(at.commands / name);
  }
  for (const char* name : {"popup", "tqmain", "tqstart"}) {
    files.insert(at.helpers / name);
  }
  for (const char* name : {"tq.1", "tqdata.1", "tqfind.1", "tqmain.1", "tqstart.1", "atlas.1"}) {
    files.insert(at.pages / name);
  }
  files.insert(at.data / "tq.win");
  files.insert(at.data / "atlas.map");  // the route map's outlines
  files.insert(at.docs / "README.md");
  files.insert(at.docs / "LICENSE");
  return files;
}

// Every file under a folder.
std::set<fs::path> FilesUnder(const fs::path& root) {
  std::set<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_directory()) {
      files.insert(it->path());
    }
  }
  return files;
}

// Stages the install of this build; the staging folder.
fs::path Stage(const TempDir& root) {
  const fs::path stage = root.Path() / "stage";
  const CommandResult installed = RunCommand(
      {"env", "DESTDIR=" + stage.string(), TQ_CMAKE_COMMAND, "--install", TQ_BUILD_DIR, "--prefix", kPrefix});
  EXPECT_EQ(installed.status, 0) << installed.out;
  return stage;
}

fs::path ProgramOf(pid_t pid) {
  std::error_code error;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

TEST(InstallJourney, TheFilesLandWhereAPackageKeepsThem) {
  TempDir root("tq-install");
  const fs::path stage = Stage(root);
  const Layout at = LayoutIn(stage);
  const std::set<fs::path> files = FilesUnder(stage);
  const std::set<fs::path> expected = Expected(at);
  for (const fs::path& file : expected) {
    EXPECT_EQ(files.count(file), 1u) << file << " is not installed";
  }
  // Anything more can only be a further command, with its page.
  for (const fs::path& file : files) {
    if (expected.count(file) == 0) {
      EXPECT_EQ(file.parent_path(), at.commands) << file << " is installed";
      EXPECT_EQ(files.count(at.pages / (file.filename().string() + ".1")), 1u)
          << file << " has no manual page";
    }
  }
  for (const fs::path& program :
       {at.commands / "tq", at.commands / "tqdata", at.commands / "tqfind", at.commands / "atlas",
        at.helpers / "popup", at.helpers / "tqmain", at.helpers / "tqstart"}) {
    const CommandResult version = RunCommand({program.string(), "--version"});
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out, program.filename().string() + " 1.0.0\n");
  }
}

TEST(InstallJourney, TheInstalledTqStartsItsHelpersFromLibexec) {
  TQ_SKIP_WITHOUT_TMUX();
  TempDir root("tq-install");
  const Layout at = LayoutIn(Stage(root));
  const fs::path data = root.Path() / "elsewhere" / "db";
  const CommandResult made = RunCommand({(at.commands / "tqdata").string(), "sample", data.string(),
                                         "--scale", "small", "--period", "12-02", "--year", "27"});
  ASSERT_EQ(made.status, 0) << made.out;
  const fs::path session = root.Path() / "session";
  // Nothing of the build tree on PATH: the helpers can only come from the
  // installation.
  TmuxSession tq(
      {.command = {(at.commands / "tq").string()},
       .env = {{"PATH", "/usr/bin:/bin"}, {"TQ_TODAY", "12-22-2026"}, {"TQ_SESSION", session.string()}},
       .workDir = data});
  ASSERT_TRUE(tq.Started());
  ASSERT_TRUE(tq.WaitForText("PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE")) << tq.Screen();
  EXPECT_TRUE(fs::exists(session));
  ASSERT_TRUE(tq.SendKeys({"Space"}));
  ASSERT_TRUE(tq.WaitForText("MAIN MENU")) << tq.Screen();
  EXPECT_EQ(ProgramOf(tq.Pid()), at.helpers / "tqmain");
  ASSERT_TRUE(tq.SendKeys({"E", "Enter"}));
  EXPECT_EQ(tq.WaitForExit(), 0) << tq.Screen();
  // Exit ran popup u= from libexec: the session is gone.
  EXPECT_FALSE(fs::exists(session));
}

TEST(InstallJourney, EveryInstalledManualPageRendersWithoutWarnings) {
  if (RunCommand({"man", "--version"}).status != 0) {
    GTEST_SKIP() << "man is not installed";
  }
  TempDir root("tq-install");
  const fs::path pages = LayoutIn(Stage(root)).pages;
  int seen = 0;
  for (const fs::directory_entry& page : fs::directory_iterator(pages)) {
    ++seen;
    const std::string name = page.path().filename().string();
    // Standard error only: the page itself goes to /dev/null.
    const CommandResult warnings = RunCommand(
        {"sh", "-c", "MANWIDTH=80 man --warnings -l \"$0\" 2>&1 >/dev/null", page.path().string()});
    EXPECT_EQ(warnings.status, 0) << name;
    EXPECT_EQ(warnings.out, "") << name;
    const CommandResult shown = RunCommand({"sh", "-c", "MANWIDTH=80 man -l \"$0\"", page.path().string()});
    EXPECT_NE(shown.out.find("EXIT STATUS"), std::string::npos) << name << "\n" << shown.out;
  }
  EXPECT_GE(seen, 5);
}

}  // namespace
}  // namespace tq::testing
