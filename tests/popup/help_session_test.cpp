// F1 help outside menus, the session record (L= and M=), and the "popup"
// command run as a program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "popup/manager.h"
#include "popup/session.h"
#include "popup_fixture.h"

namespace tq::popup {
namespace {

using testing::ManagerTest;
using testing::TempDir;
using testing::TestWindowFile;
using testing::VirtualPc;

const platform::Key kF1 = platform::Extended(platform::scan::kF1);

bool ShowsText(const platform::TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST_F(ManagerTest, F1ShowsHelpForThePlaceOfTheCursor) {
  Send("~s=plain/");
  const auto before = pc_.Screen().video;
  pc_.Screen().Locate(3, 9);  // in the NAME field
  pc_.Keys().Add("F1 SPACE \"k\"");
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(),
            platform::Character('k'));  // F1 and the key that closed the help were used up
  ASSERT_EQ(pc_.Keys().shots.size(), 3u);
  EXPECT_TRUE(ShowsText(pc_.Keys().shots[1], "Type your name here."));
  EXPECT_TRUE(ShowsText(pc_.Keys().shots[1], " HELP "));
  EXPECT_TRUE(ShowsText(pc_.Keys().shots[1], " Press any key "));
  EXPECT_EQ(pc_.Screen().video, before);
  EXPECT_EQ(pc_.Screen().row, 3);
  EXPECT_EQ(pc_.Screen().col, 9);
  EXPECT_TRUE(pc_.Screen().cursorVisible);
}

TEST_F(ManagerTest, F1WithoutHelpReachesTheProgram) {
  Send("~s=plain/");
  pc_.Screen().Locate(12, 40);  // no region here
  pc_.Keys().Add("F1");
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), kF1);
  // In the region, but under a window that offers no help.
  pc_.Screen().Locate(3, 9);
  Send("~W=Error1,NOWAIT,NOHELP,TXT1=X/");
  pc_.Keys().Add("F1");
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), kF1);
  EXPECT_EQ(pc_.Keys().shots.size(), 2u);  // no help window waited for a key
}

TEST_F(ManagerTest, F1ShowsTheHelpOfTheWindowOnTop) {
  Send("~s=plain/");
  pc_.Screen().Locate(3, 9);
  Send("~W=Fruit,NOWAIT/");
  pc_.Keys().Add("F1 ENTER \"k\"");
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('k'));
  EXPECT_TRUE(ShowsText(pc_.Keys().shots.at(1), "Choose a fruit."));
  EXPECT_TRUE(ShowsText(pc_.Keys().shots.at(1), " FRUIT HELP "));
  // A message without help of its own: the help of the place under the cursor.
  Send("~W=Error1,NOWAIT,TXT1=WRONG/");
  pc_.Keys().Add("F1 ENTER \"k\"");
  EXPECT_EQ(pc_.Machine().keyboard.ReadKey(), platform::Character('k'));
  EXPECT_TRUE(ShowsText(pc_.Keys().shots.at(4), "Type your name here."));
  EXPECT_EQ(Open(), (std::vector<std::string>{"Fruit", "Error1"}));
}

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : session_(dir_.Path() / "session") {}
  TempDir dir_;
  std::filesystem::path session_;
};

TEST_F(SessionTest, PathFromTheEnvironment) {
  const char* old = std::getenv("TQ_SESSION");
  const std::string saved = old ? old : "";
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = oldRuntime ? oldRuntime : "";
  setenv("TQ_SESSION", session_.c_str(), 1);
  EXPECT_EQ(SessionPath(), session_);
  unsetenv("TQ_SESSION");
  setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
  const std::string name = SessionPath().filename().string();
  EXPECT_EQ(SessionPath().parent_path(), dir_.Path());
  EXPECT_EQ(name.rfind("tq-popup-" + std::to_string(getuid()) + "-", 0), 0u) << name;
  if (old) {
    setenv("TQ_SESSION", saved.c_str(), 1);
  }
  if (oldRuntime) {
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST_F(SessionTest, RecordRoundTripAndRemoval) {
  EXPECT_EQ(ReadSession(session_), std::nullopt);
  ASSERT_TRUE(WriteSession(session_, {"/some/where/tq.win", "{Ctrl-2}"}));
  const auto record = ReadSession(session_);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->windowFile, "/some/where/tq.win");
  EXPECT_EQ(record->pendingMacro, "{Ctrl-2}");
  EXPECT_EQ(std::filesystem::status(session_).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteSession(session_, {}));
  EXPECT_EQ(ReadSession(session_)->windowFile, "");
  EXPECT_FALSE(WriteSession(session_, {"two\nlines", ""}));
  EXPECT_TRUE(RemoveSession(session_));
  EXPECT_FALSE(std::filesystem::exists(session_));
  EXPECT_TRUE(RemoveSession(session_));  // already gone: nothing to do
  // Nothing is left behind in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));
}

TEST_F(SessionTest, LoadAndMacroCommandsAreRecorded) {
  VirtualPc pc;
  ScreenManager manager(pc.Machine(), session_);
  pc.Dir().Write("TQ.WIN", TestWindowFile());  // found without regard to case
  ASSERT_TRUE(WriteSession(session_, {}));
  SendCommandText(pc.Machine(), "L=tq.win/");
  EXPECT_NE(manager.Definitions().FindWindow("Fruit"), nullptr);
  auto record = ReadSession(session_);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(std::filesystem::path(record->windowFile), pc.Dir().Path() / "TQ.WIN");
  SendCommandText(pc.Machine(), "M={Ctrl-2}/");
  SendCommandText(pc.Machine(), "~L=ed/");  // the guide's announcement changes nothing
  record = ReadSession(session_);
  EXPECT_EQ(std::filesystem::path(record->windowFile), pc.Dir().Path() / "TQ.WIN");
  EXPECT_EQ(record->pendingMacro, "{Ctrl-2}");
  // A later start takes the session up again.
  VirtualPc next;
  ScreenManager resumed(next.Machine(), session_);
  EXPECT_EQ(resumed.Resume(), std::nullopt);
  EXPECT_NE(resumed.Definitions().FindWindow("Fruit"), nullptr);
}

// The window file the launcher found before it took the terminal is the one
// its L= takes, without looking through the folders again; the next L=
// looks again, the data folder first.
TEST_F(SessionTest, TheFileFoundBeforeIsTheOneTheNextLoadTakes) {
  VirtualPc pc;
  ScreenManager manager(pc.Machine(), session_);
  TempDir elsewhere;
  elsewhere.Write("tq.win", TestWindowFile());
  ASSERT_EQ(manager.LoadFound("tq.win", elsewhere.Path() / "tq.win"), std::nullopt);
  SendCommandText(pc.Machine(), "L=TQ.WIN/");
  EXPECT_EQ(std::filesystem::path(ReadSession(session_)->windowFile), elsewhere.Path() / "tq.win");
  EXPECT_EQ(manager.WindowFileParses(), 1);

  pc.Dir().Write("tq.win", TestWindowFile() + "\nmacro later CTRL2\n");
  SendCommandText(pc.Machine(), "L=tq.win/");
  EXPECT_EQ(std::filesystem::path(ReadSession(session_)->windowFile), pc.Dir().Path() / "tq.win");
  EXPECT_NE(manager.Definitions().FindMacro("later"), nullptr);
}

// The launcher checks the window file before it takes the terminal and then
// loads it with L=: the file is parsed once, and L= still gives the
// definitions as the file has them, not as the menus' settings left them.
TEST_F(SessionTest, LoadingTheSameWindowFileAgainParsesItOnce) {
  VirtualPc pc;
  ScreenManager manager(pc.Machine(), session_);
  pc.Dir().Write("tq.win", TestWindowFile());
  ASSERT_EQ(manager.Load(pc.Dir().Path() / "tq.win"), std::nullopt);
  SendCommandText(pc.Machine(), "~W=Fruit,SETUP,DIS2,ITM3=Plum/");
  ASSERT_FALSE(manager.Definitions().FindWindow("Fruit")->items[1].enabled);
  ASSERT_EQ(manager.Definitions().FindWindow("Fruit")->items[2].shown, "Plum");
  SendCommandText(pc.Machine(), "L=tq.win/");
  EXPECT_EQ(manager.WindowFileParses(), 1);
  const WindowDef* fruit = manager.Definitions().FindWindow("Fruit");
  ASSERT_NE(fruit, nullptr);
  EXPECT_TRUE(fruit->items[1].enabled);
  EXPECT_EQ(fruit->items[2].shown, "Cherry");
  EXPECT_EQ(std::filesystem::path(ReadSession(session_)->windowFile), pc.Dir().Path() / "tq.win");
  // A file whose text changed is read anew.
  pc.Dir().Write("tq.win", TestWindowFile() + "\nmacro later CTRL2\n");
  SendCommandText(pc.Machine(), "L=tq.win/");
  EXPECT_EQ(manager.WindowFileParses(), 2);
  EXPECT_NE(manager.Definitions().FindMacro("later"), nullptr);
}

TEST_F(SessionTest, ABrokenWindowFileIsReportedAndTheOldDefinitionsStay) {
  VirtualPc pc;
  ScreenManager manager(pc.Machine(), session_);
  pc.Dir().Write("tq.win", TestWindowFile());
  SendCommandText(pc.Machine(), "L=tq.win/");
  pc.Dir().Write("bad.win", "menu A\n  at 1 1\n  item 1 \"X\"\nfrobnicate\n");
  pc.Keys().Add("SPACE");
  SendCommandText(pc.Machine(), "L=bad.win/");
  ASSERT_EQ(pc.Keys().shots.size(), 1u);
  EXPECT_TRUE(ShowsText(pc.Keys().shots[0], "bad.win:4: unknown line \"frobnicate\" in a window"));
  EXPECT_NE(manager.Definitions().FindWindow("Fruit"), nullptr);
  EXPECT_TRUE(manager.OpenWindows().empty());
  EXPECT_EQ(std::filesystem::path(ReadSession(session_)->windowFile).filename(), "tq.win");
  pc.Keys().Add("SPACE");
  SendCommandText(pc.Machine(), "L=missing.win/");
  EXPECT_TRUE(ShowsText(pc.Keys().shots.at(1), "missing.win: window file not found"));
  // A name that would leave the folder is not looked for.
  EXPECT_EQ(FindWindowFile(pc.Machine().files, "../tq.win"), std::nullopt);
  EXPECT_EQ(FindWindowFile(pc.Machine().files, "tq.win"), pc.Dir().Path() / "tq.win");
}

// Runs the built "popup" with the arguments; its exit status and what it
// wrote on standard error.
std::pair<int, std::string> RunPopup(const std::vector<std::string>& args,
                                     const std::filesystem::path& session,
                                     const std::filesystem::path& errors) {
  const char* binDir = std::getenv("TQ_BIN_DIR");
  const std::string program = std::string(binDir ? binDir : TQ_BIN_DIR) + "/popup";
  if (access(program.c_str(), X_OK) != 0) {
    return {-2, program + " is not built"};
  }
  const pid_t child = fork();
  if (child == 0) {
    setenv("TQ_SESSION", session.c_str(), 1);
    std::FILE* err = std::freopen(errors.c_str(), "w", stderr);
    (void)err;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(errors);
  std::ostringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST_F(SessionTest, PopupCommandOpensAndRemovesTheSession) {
  const auto errors = dir_.Path() / "errors";
  if (RunPopup({"u="}, session_, errors).first == -2) {
    GTEST_SKIP() << "the popup program is not built";
  }
  WriteSession(session_, {"old.win", "{Ctrl-2}"});
  EXPECT_EQ(RunPopup({}, session_, errors).first, 0);
  const auto record = ReadSession(session_);
  ASSERT_TRUE(record.has_value());  // a fresh, empty record
  EXPECT_EQ(record->windowFile, "");
  EXPECT_EQ(record->pendingMacro, "");
  EXPECT_EQ(RunPopup({"u="}, session_, errors).first, 0);
  EXPECT_FALSE(std::filesystem::exists(session_));
  EXPECT_EQ(RunPopup({"u="}, session_, errors).first, 0);  // absent: still fine
  for (const auto& args : std::vector<std::vector<std::string>>{{"x"}, {"u=", "x"}, {"u"}}) {
    const auto [status, message] = RunPopup(args, session_, errors);
    EXPECT_EQ(status, 2) << args[0];
    EXPECT_EQ(message, "usage: popup [u=]\n") << args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(session_));
}

// Without a usable XDG_RUNTIME_DIR (unset, missing, or not a folder) the
// record goes into a private folder under /tmp, owner only.
TEST_F(SessionTest, PrivateFolderUnderTmpWithoutARuntimeFolder) {
  const char* old = std::getenv("TQ_SESSION");
  const std::string saved = old ? old : "";
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = oldRuntime ? oldRuntime : "";
  unsetenv("TQ_SESSION");
  const std::filesystem::path privateFolder = "/tmp/tq-" + std::to_string(getuid());
  std::ofstream(dir_.Path() / "a-file") << "x";
  for (const std::string& runtime :
       {std::string(), (dir_.Path() / "missing").string(), (dir_.Path() / "a-file").string()}) {
    SCOPED_TRACE(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::filesystem::path path = SessionPath();
    EXPECT_EQ(path.parent_path(), privateFolder);
    struct stat info {};
    ASSERT_EQ(lstat(privateFolder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
    ASSERT_TRUE(WriteSession(path, {"w", ""}));
    EXPECT_TRUE(RemoveSession(path));
  }
  if (old) {
    setenv("TQ_SESSION", saved.c_str(), 1);
  }
  if (oldRuntime) {
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

// A window file that cannot be read is named by its whole path.
TEST_F(ManagerTest, AnUnreadableWindowFileIsNamedByItsPath) {
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "tq-no-such-folder" / "tq.win";
  const std::optional<std::string> error = manager_.Load(missing);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind(missing.string() + ": cannot be read", 0), 0u) << *error;
}

}  // namespace
}  // namespace tq::popup
