// Printing in a real terminal to a named pipe: with nothing reading it the
// guide shows PRINTER PROBLEM and stays alive to the keys; with a reader the
// printout goes through whole, from its page top, and is confirmed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "terminal/guide_journey.h"

namespace tq::testing {
namespace {

class PrinterJourney : public GuideJourney {
 protected:
  std::string Fifo() const { return (dir_ / "printer.fifo").string(); }
};

// Reads the pipe until it holds `lines` lines or a few seconds have gone.
std::string ReadLines(int fd, long lines) {
  std::string text;
  char buffer[4096];
  for (int i = 0; i < 200 && std::count(text.begin(), text.end(), '\n') < lines; ++i) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r > 0) {
      text.append(buffer, static_cast<std::size_t>(r));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  return text;
}

TEST_F(PrinterJourney, ANamedPipeWithoutAReaderIsAPrinterProblemAndAKeyAborts) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_EQ(::mkfifo(Fifo().c_str(), 0600), 0);
  ASSERT_TRUE(StartAtTheForm({{"TQ_PRINTER", Fifo()}})) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  tq.SendKeys({"M-p"});
  ASSERT_TRUE(tq.WaitForText("PRINT ITINERARY")) << tq.Screen();
  tq.SendKeys({"Enter"});  // ENTIRE
  ASSERT_TRUE(tq.WaitForText("PRINTER PROBLEM")) << tq.Screen();
  tq.SendKeys({"x"});  // gives up waiting
  ASSERT_TRUE(tq.WaitForTextGone("PRINTER PROBLEM")) << tq.Screen();
  EXPECT_NE(tq.Screen().find("PRINT ITINERARY"), std::string::npos) << tq.Screen();

  // A reader now: the next printout starts with its page top.
  const int reader = ::open(Fifo().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  tq.SendKeys({"Enter"});  // ENTIRE
  const std::string text = ReadLines(reader, 66);
  ::close(reader);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 66) << text;
  EXPECT_EQ(text.rfind("     ", 0), 0u) << text;  // the title line
  EXPECT_NE(text.find("\n     PAGE  1 "), std::string::npos) << text;
  EXPECT_NE(text.find("\n                                   SELECTION\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n                                   ITINERARY\n"), std::string::npos) << text;
  ASSERT_TRUE(tq.WaitForText("PRINTED 1 PAGE TO " + Fifo())) << tq.Screen();
  // The key that clears the note still chooses: RETURN leaves the menu.
  tq.SendKeys({"R", "Enter"});
  ASSERT_TRUE(tq.WaitForTextGone("PRINT ITINERARY")) << tq.Screen();
  EXPECT_EQ(tq.Screen().find("PRINTED 1 PAGE"), std::string::npos) << tq.Screen();
}

// A printer command that takes the whole printout but never ends: the
// guide says PRINTER PROBLEM instead of waiting with the keys dead, and a
// key gives up on it (the command stopped, the print failed).
TEST_F(PrinterJourney, ACommandThatNeverEndsIsAPrinterProblemAndAKeyGivesUp) {
  TQ_SKIP_WITHOUT_TMUX();
  ASSERT_TRUE(StartAtTheForm({{"TQ_PRINTER", "|sleep 300"}})) << (tq_ ? tq_->Screen() : "");
  TmuxSession& tq = *tq_;
  tq.SendKeys({"M-p"});
  ASSERT_TRUE(tq.WaitForText("PRINT ITINERARY")) << tq.Screen();
  tq.SendKeys({"Enter"});  // ENTIRE
  ASSERT_TRUE(tq.WaitForText("PRINTER PROBLEM")) << tq.Screen();
  tq.SendKeys({"x"});
  ASSERT_TRUE(tq.WaitForText("PRINTER FAILED")) << tq.Screen();
  tq.SendKeys({"x"});
  ASSERT_TRUE(tq.WaitForTextGone("PRINTER FAILED")) << tq.Screen();
  EXPECT_NE(tq.Screen().find("PRINT ITINERARY"), std::string::npos) << tq.Screen();
}

}  // namespace
}  // namespace tq::testing
