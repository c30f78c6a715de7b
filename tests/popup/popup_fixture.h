// A virtual PC with the screen manager installed, for the screen-manager
// tests: a temporary current directory, scripted keys that also record the
// screen each time a key is asked for, and a small window file of our own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/virtual.h"
#include "popup/manager.h"
#include "popup/send.h"
#include "popup/window_file.h"
#include "support/temp_dir.h"

namespace tq::popup::testing {

namespace fs = std::filesystem;

using TempDir = tq::testing::TempDir;

// Keys from a script; each time a key is asked for, the screen as it is
// then is kept, so a test can see a window that a key later closes.
class SnapshotKeys : public platform::KeyInput {
 public:
  void Add(std::string_view script) {
    auto keys = platform::ParseKeyScript(script);
    ASSERT_TRUE(keys.has_value()) << script;
    for (auto& key : *keys) {
      keys_.push_back(key);
    }
  }
  void Watch(const platform::TextScreen* screen) { screen_ = screen; }
  std::optional<platform::Key> Next(int timeoutMs) override {
    if (screen_ && timeoutMs != 0) {
      shots.push_back(*screen_);
    }
    if (keys_.empty()) {
      if (timeoutMs == 0) {
        return std::nullopt;
      }
      throw platform::ScriptEnded();
    }
    platform::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  std::size_t Remaining() const { return keys_.size(); }
  std::vector<platform::TextScreen> shots;

 private:
  std::deque<platform::Key> keys_;
  const platform::TextScreen* screen_ = nullptr;
};

// One screen section: the rows given, the rest blank; one colour key "."
// (7 on 0) unless colours are given.
inline std::string ScreenSection(const std::string& name, const std::vector<std::string>& rows,
                                 const std::string& legend = "  colour . 7 on 0\n",
                                 const std::vector<std::string>& colours = {}) {
  std::string text = "screen " + name + "\n" + legend + "  text\n";
  for (int row = 0; row < 25; ++row) {
    text += "|" + (row < static_cast<int>(rows.size()) ? rows[row] : "") + "\n";
  }
  if (!colours.empty()) {
    text += "  colours\n";
    for (int row = 0; row < 25; ++row) {
      text += "|" + (row < static_cast<int>(colours.size()) ? colours[row] : ".") + "\n";
    }
  }
  return text + "end\n";
}

// The window file of the manager tests.
inline std::string TestWindowFile() {
  std::vector<std::string> rows(25, "");
  rows[2] = "  NAME:";
  return ScreenSection("plain", rows) + R"(
menu Fruit
  at 5 10
  colour 15 on 1
  bar 14 on 0
  disabled 7 on 1
  title " FRUIT "
  item 1 "Apple" answer "A1"
  item 2 "Banana" answer "B2"
  item 3 "Cherry" answer "C3"
  item 4 "Avocado" answer "A4"
end

menu print
  at 8 60
  width 15
  title " PRINT "
  align centre
  text 1 "PRINT WINDOW"
  item 1 "ENTIRE"
  item 2 "LINE"
  item 3 "BLANK"
  item 4 "ALIGN"
  item 5 "TITLE ON " answer "TITLE"
  item 6 "SELECTION ON " answer "SELECTION"
  item 7 "HEADING ON " answer "HEADING"
  item 8 "RETURN"
end

message Error1
  at 21 21
  width 36
  colour 15 on 4
  text 1 ""
end

message Box1
  at 10 5
  width 20
  text 1 "FIRST BOX"
  text 2 ""
end

message Box2
  at 11 15
  width 20
  text 1 "SECOND BOX"
end

help window Fruit
  title " FRUIT HELP "
  |Choose a fruit.
end

help region 3 3 3 20 screen plain
  |Type your name here.
end

macro {Ctrl-2} CTRL2
)";
}

class VirtualPc {
 public:
  explicit VirtualPc(bool colours = true)
      : display_(colours),
        machine_(display_, keys_, platform::Clock(dates::Date{.month = 3, .day = 1, .year = 1989}, true),
                 platform::FileSystem(dir_.Path(), dir_.Path() / "B"),
                 platform::Printer((dir_.Path() / "PRINTER.TXT").string()), runner_) {
    keys_.Watch(&machine_.screen);
  }

  platform::Machine& Machine() { return machine_; }
  platform::TextScreen& Screen() { return machine_.screen; }
  SnapshotKeys& Keys() { return keys_; }
  const TempDir& Dir() const { return dir_; }

  // Fills the screen with a pattern of characters and colours, so that a
  // restore that misses a cell shows.
  void Scribble() {
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        machine_.screen.PutCell(row, col, static_cast<std::uint8_t>('A' + (row * 7 + col) % 26),
                                static_cast<std::uint8_t>((row + col) % 128));
      }
    }
  }

 private:
  TempDir dir_;
  platform::VirtualDisplay display_;
  SnapshotKeys keys_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
};

// The virtual PC with a screen manager that uses the test window file.
class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() : manager_(pc_.Machine(), std::nullopt) {
    ParsedWindowFile parsed = ParseWindowFile(TestWindowFile(), "test.win");
    EXPECT_TRUE(parsed.definitions.has_value()) << parsed.error;
    if (parsed.definitions) {
      manager_.Use(std::move(*parsed.definitions));
    }
  }

  // Sends a command as the programs do: one character write at a time.
  void Send(const std::string& command) { SendCommandText(pc_.Machine(), command); }
  // The line a menu typed back (read without an echo, so that the screen
  // shows only what the screen manager drew).
  std::string Answer() {
    std::string line;
    for (platform::Key key = pc_.Machine().keyboard.ReadKey(); key != platform::keys::kEnter;
         key = pc_.Machine().keyboard.ReadKey()) {
      line += key.Character().value_or('?');
    }
    return line;
  }
  // Sends a command that opens a menu, with the keys typed in it; the answer.
  std::string Choose(const std::string& command, const std::string& keys) {
    pc_.Keys().Add(keys);
    Send(command);
    return Answer();
  }
  std::string Row(int row, int col = 1, int len = 80) { return pc_.Screen().RowText(row, col, len); }
  std::vector<std::string> Open() const { return manager_.OpenWindows(); }

  VirtualPc pc_;
  ScreenManager manager_;
};

}  // namespace tq::popup::testing
