// The paged list window: entries shown through the caller's formatter, no
// flight mode, F9 always chooses, the Ctrl-page keys ask for another page
// only where there is one, and Alt-P prints in mode 2.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "lists/list_window.h"

namespace tq::lists::testing {
namespace {

constexpr int kWidth = 20;
const std::string kStatus = Line("   PAGES", 78);

class PagedListTest : public ListFixture {
 protected:
  PagedListTest() {
    // Raw records; one of them holds a text that would be a marker line.
    for (int k = 1; k <= 15; ++k) {
      records_.push_back({"R" + std::to_string(k), LineType::kFixed});
    }
    records_[0].text = "NON-STOPS";
    records_[2].text = " # ";
  }
  ListSettings Settings() {
    ListSettings s;
    s.title = "FLIGHTS";
    s.status = kStatus;
    s.colours = colours_;
    return s;
  }
  std::optional<ListChoice> Run(const std::string& keys, const Paging& paging, const ListSettings& settings) {
    window_ = {};
    keys_.Add(keys);
    Rect rect{2, 10, 8, 10 + kWidth + 1};
    return Paged(records_, rect, settings, text_, paging);
  }
  ItemTable records_;
  EntryText text_ = [](const search::ListItem& item) { return Line("LINE " + item.text, kWidth); };
};

TEST_F(PagedListTest, ChoosesTheFormattedEntryWithoutFlightModeOrMarkerSteps) {
  const auto before = Screen().video;
  const auto choice = Run("DOWN DOWN ENTER", Paging{}, Settings());
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->index1, 3);  // the bar rests on " # ": no marker step here
  EXPECT_EQ(choice->line1, Line("LINE  # ", kWidth));
  EXPECT_TRUE(choice->line2.empty());
  EXPECT_EQ(choice->index2, 0);
  EXPECT_FALSE(choice->f9);
  EXPECT_EQ(Screen().video, before);

  const auto f9 = Run("DOWN F9", Paging{}, Settings());
  ASSERT_TRUE(f9);
  EXPECT_EQ(f9->index1, 2);
  EXPECT_TRUE(f9->f9);
}

TEST_F(PagedListTest, EscKeepsTheIndexOfThePreviousCall) {
  Paging paging;
  paging.index1 = 7;
  const auto choice = Run("DOWN ESC", paging, Settings());
  ASSERT_TRUE(choice);
  EXPECT_FALSE(choice->Chosen());
  EXPECT_EQ(choice->index1, 7);
  EXPECT_TRUE(choice->line1.empty());
}

struct PageCase {
  const char* key;
  int page, pageCount;
  PageMove move;  // kNone: the key does nothing (ENTER then chooses entry 1)
  const char* line1;
};

TEST_F(PagedListTest, CtrlPageKeysAskForAnotherPageWhereThereIsOne) {
  const PageCase cases[] = {
      {"CTRLPGDN", 1, 3, PageMove::kNext, "NEXT"},
      {"CTRLPGDN", 3, 3, PageMove::kNone, nullptr},
      {"CTRLPGUP", 2, 3, PageMove::kPrevious, "PREVIOUS"},
      {"CTRLPGUP", 1, 3, PageMove::kNone, nullptr},
      {"CTRLHOME", 3, 3, PageMove::kHome, "HOME"},
      {"CTRLHOME", 1, 3, PageMove::kNone, nullptr},
      {"CTRLEND", 2, 3, PageMove::kEnd, "END"},
      {"CTRLEND", 3, 3, PageMove::kNone, nullptr},
  };
  for (const auto& c : cases) {
    Paging paging{true, c.page, c.pageCount, 0};
    // A key that finishes the window leaves no ENTER behind.
    const auto choice =
        Run(std::string(c.key) + (c.move == PageMove::kNone ? " ENTER" : ""), paging, Settings());
    ASSERT_TRUE(choice) << c.key;
    EXPECT_EQ(choice->page, c.move) << c.key << " page " << c.page;
    EXPECT_EQ(choice->line1, c.line1 ? std::string(c.line1) : Line("LINE NON-STOPS", kWidth)) << c.key;
    EXPECT_EQ(choice->Chosen(), c.move == PageMove::kNone);
    EXPECT_EQ(keys_.Remaining(), 0u);
  }
  // With paging off the keys do nothing.
  const auto off = Run("CTRLPGDN ENTER", Paging{false, 1, 3, 0}, Settings());
  ASSERT_TRUE(off);
  EXPECT_EQ(off->page, PageMove::kNone);
  EXPECT_EQ(off->index1, 1);
}

TEST_F(PagedListTest, AltPPrintsInModeTwoAfterTheStatusLine) {
  ListSettings settings = Settings();
  std::string statusWhenPrinting;
  int mode = 0;
  settings.print = [&](int m, const ItemTable&, int current, std::string_view) {
    mode = m;
    EXPECT_EQ(current, 2);
    statusWhenPrinting = machine_.screen.RowText(25, 2, 78);
    machine_.screen.Locate(25, 2);
    machine_.screen.Print(std::string(78, '#'));
  };
  keys_.Add("DOWN ALTP SNAP DOWN SNAP ESC");
  window_ = {};
  Rect rect{2, 10, 8, 31};
  ASSERT_TRUE(Paged(records_, rect, settings, text_, Paging{}));
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(statusWhenPrinting, kStatus);
  EXPECT_EQ(keys_.shots.at(0).RowText(25, 2, 78), std::string(78, '#'));  // redrawn only with the next key
  EXPECT_EQ(keys_.shots.at(1).RowText(25, 2, 78), kStatus);
}

}  // namespace
}  // namespace tq::lists::testing
