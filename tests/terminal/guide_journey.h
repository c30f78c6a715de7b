// What the journeys that run the guide itself (tqmain) in tmux share: a
// fresh folder with the database in "data" and a session record of its own,
// the guide started at its main menu and taken into the query form, and
// the screen read back by rows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {

class GuideJourney : public ::testing::Test {
 protected:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  std::filesystem::path Data() const { return dir_ / "data"; }
  std::filesystem::path Session() const { return dir_ / "session"; }

  // The small sample database in Data().
  bool MakeSample() const {
    return RunCommand({std::string(TQ_BIN_DIR) + "/tqdata", "sample", Data().string(), "--scale", "small"})
               .status == 0;
  }

  // The guide in Data() with today's date, its own session record and
  // `extra` settings, waiting at the main menu; its output recorded to
  // `output` when one is named.
  bool StartAtTheMenu(const Environment& extra = {}, const std::filesystem::path& output = {}) {
    std::ofstream(Session()) << "window=\n";
    Environment env = {{"TQ_TODAY", "12-22-2026"}, {"TQ_SESSION", Session().string()}};
    env.insert(env.end(), extra.begin(), extra.end());
    tq_ = std::make_unique<TmuxSession>(TmuxSession::Options{
        .command = {std::string(TQ_BIN_DIR) + "/tqmain"}, .env = std::move(env), .workDir = Data()});
    if (!tq_->Started() || !tq_->WaitForText("MAIN MENU")) {
      return false;
    }
    return output.empty() || tq_->RecordOutput(output);
  }

  // "Flights" from the main menu: the form waits in its TO field.
  bool EnterTheForm() {
    tq_->SendKeys({"Enter"});
    return tq_->WaitForText("F1-HLP F2-CIT F3-AIR") && tq_->WaitForTextGone("MAIN MENU");
  }

  // The guide on the small sample database, waiting in the TO field.
  bool StartAtTheForm(const Environment& extra = {}, const std::filesystem::path& output = {}) {
    return MakeSample() && StartAtTheMenu(extra, output) && EnterTheForm();
  }

  // Row `row` (from 1) of the screen, and rows first to last.
  std::string Row(int row) { return tq_->Capture()[static_cast<std::size_t>(row - 1)]; }
  std::vector<std::string> Rows(int first, int last) {
    const std::vector<std::string> screen = tq_->Capture();
    return {screen.begin() + first - 1, screen.begin() + last};
  }
  // The cursor as tmux reports it: "column,row", both from 0.
  std::string Cursor() { return tq_->Display("#{cursor_x},#{cursor_y}"); }
  // Waits until the cursor stands at (row, column), both from 1: the field
  // editor there has started (keys typed before it starts are dropped, as
  // the guide does on purpose).
  bool WaitForCursor(int row, int column) {
    const std::string want = std::to_string(column - 1) + "," + std::to_string(row - 1);
    for (int i = 0; i < 400; ++i) {
      if (Cursor() == want) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  TempDir folder_{"tq-journey"};
  std::filesystem::path dir_ = folder_.Path();
  std::unique_ptr<TmuxSession> tq_;  // ended before the folder goes
};

}  // namespace tq::testing
