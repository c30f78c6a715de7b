// The route map in a real terminal: from the guide's main menu and back,
// on its own, and refusing a folder without a database; each run ends
// with the shell answering in the terminal modes it had before.
#include <gtest/gtest.h>

#include <string>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

using namespace journey;

TEST(AtlasJourney, MapsFromTheMainMenuShowsDenversRoutesAndEscBringsTheMenuBack) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToTheMainMenu(shell, folder));
  auto& tmux = shell.Tmux();

  ASSERT_TRUE(tmux.SendKeys({"M", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("TQ ROUTE MAPS")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("Esc-Leave")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendText("DENVER"));
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("NON-STOP TO")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("FROM: DENVER")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("\u25C9")) << tmux.Screen();  // its dot on the map

  // Esc: the guide again, at its main menu, in the session still open.
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForTextGone("TQ ROUTE MAPS")) << tmux.Screen();
  ExitFromTheMainMenu(shell, folder);
}

TEST(AtlasJourney, OnItsOwnEscEndsTheProgram) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before"));
  ASSERT_TRUE(shell.Start("atlas"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("TQ ROUTE MAPS")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendText("ATL"));
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("FROM: ATLANTA")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ExpectRunEnded(shell, folder, "ended-0", false);
}

TEST(AtlasJourney, AFolderWithoutADatabaseIsRefusedPlainly) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before"));
  ASSERT_TRUE(shell.Start("atlas", "--data '" + folder.Root().string() + "'"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("ended-1")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("atlas: no route map:")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitForText("citypair.dta is missing")) << tmux.Screen();
  ExpectTerminalAsBefore(shell, folder);
}

}  // namespace
}  // namespace tq::testing
