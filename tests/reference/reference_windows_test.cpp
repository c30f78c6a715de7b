// The reference windows on a virtual PC with a loaded database of index
// records: the F6 tables' first and last lines, the cities of an airline,
// the aircraft of an airline and the airlines of an aircraft, the F7 list,
// and the clearing commands of the F5 menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/reference_tables.h"
#include "data/tables.h"
#include "lists/list_fixture.h"
#include "reference/equipment_windows.h"
#include "reference/f5_menu.h"
#include "reference/function_keys.h"
#include "reference/misc_reference.h"
#include "state/state.h"
#include "support/window_rooms.h"

namespace tq::reference {
namespace {

using lists::testing::Attr;
using lists::testing::Line;
using lists::testing::ListFixture;

std::string Status(int leading, const std::string& words) {
  return Line(std::string(leading, ' ') + words, 78);
}

// Index-file values: element 0 unused, then records of 218, key, count, items.
std::vector<int> Records(const std::vector<std::pair<int, std::vector<int>>>& records) {
  std::vector<int> values{0};
  for (const auto& [key, items] : records) {
    values.push_back(218);
    values.push_back(key);
    values.push_back(static_cast<int>(items.size()) + 1);
    values.insert(values.end(), items.begin(), items.end());
  }
  return values;
}

std::vector<int> Range(int first, int count) {
  std::vector<int> v(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    v[static_cast<std::size_t>(k)] = first + k;
  }
  return v;
}

class ReferenceWindowsTest : public ListFixture {
 protected:
  ReferenceWindowsTest() : state_(machine_), rooms_(state_) {
    state::LoadedData data;
    data.indexFiles[static_cast<std::size_t>(state::IndexFile::kAirlineCity)] =
        Records({{1, {43, 44}}, {2, {10, 20, 30, 40, 50}}, {3, {}}});
    data.indexFiles[static_cast<std::size_t>(state::IndexFile::kAirlineEquipment)] =
        Records({{5, {75, 2}}, {6, Range(2, 11)}, {7, Range(2, 12)}, {107, {2}}});
    data.indexFiles[static_cast<std::size_t>(state::IndexFile::kEquipmentAirline)] =
        Records({{36, {1, 2, 3, 4, 5, 6}}, {54, {107}}});
    state_.data = data;
    state_.editing.fieldCursorRow = 3;
    state_.editing.fieldCursorCol = 21;
  }
  // Runs a window with keys; false when the keys ran out first.
  bool Run(const std::string& keys, void (*window)(state::State&, state::Rooms&)) {
    keys_.Add(keys);
    try {
      window(state_, rooms_);
      return true;
    } catch (const platform::ScriptEnded&) {
      return false;
    }
  }
  const platform::TextScreen& Shot(std::size_t n) { return keys_.shots.at(n); }
  // Where title stands on row, or npos.
  static std::size_t TitleAt(const platform::TextScreen& s, int row, const std::string& title) {
    return s.RowText(row).find(title);
  }

  state::State state_;
  testing::WindowRooms rooms_;
};

TEST_F(ReferenceWindowsTest, OfficialAirlineCodesFirstAndLastLines) {
  const auto before = Screen().video;
  ASSERT_TRUE(Run("SNAP END SNAP ENTER", ShowOfficialAirlineCodes));
  const auto lines = data::OfficialAirlineCodeLines();
  EXPECT_EQ(Shot(0).RowText(3, 49, 30), Line("AA   (AAL) AMERICAN", 30));
  EXPECT_EQ(Shot(0).RowText(4, 49, 30), Line("AA*  (AA*) AMERICAN EAGLE", 30));
  EXPECT_EQ(Shot(1).RowText(22, 49, 30), lines.back());
  EXPECT_NE(TitleAt(Shot(0), 2, "OFFICIAL AIRLINE CODES"), std::string::npos);
  EXPECT_EQ(Shot(0).RowText(25, 2, 78), Status(26, "For Reference Only"));
  EXPECT_EQ(Screen().video, before);
  EXPECT_EQ(Screen().row, 3);
  EXPECT_EQ(Screen().col, 21);
}

TEST_F(ReferenceWindowsTest, AirportCodesFirstAndLastLines) {
  ASSERT_TRUE(Run("SNAP END SNAP ESC", ShowAirportCodes));
  EXPECT_EQ(Shot(0).RowText(3, 36, 43), Line("ACA  ACAPULCO", 22) + Line("ABE  ALLENTOWN", 21));
  EXPECT_EQ(Shot(1).RowText(22, 36, 43), Line("YUM  YUMA", 22) + Line("YYZ  TORONTO", 21));
  EXPECT_NE(TitleAt(Shot(0), 2,
                    "BY CITY\xC4"
                    "AIRPORT CODES\xC4"
                    "BY CODE"),
            std::string::npos);
}

TEST_F(ReferenceWindowsTest, CitiesByAirlineInLinesOfFourCells) {
  const auto before = Screen().video;
  ASSERT_TRUE(Run("DOWN ENTER SNAP ESC", ShowCitiesByAirline));
  const auto& s = Shot(0);
  // Five cities: two lines, a window from row 12 to row 15.
  const auto cell = [](int city) { return "   " + std::string(data::CityName(city)); };
  EXPECT_EQ(s.RowText(13, 3, 76), cell(10) + cell(20) + cell(30) + cell(40));
  EXPECT_EQ(s.RowText(14, 3, 76), cell(50) + std::string(57, ' '));
  EXPECT_EQ(s.CharAt(15, 2), 192);
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(s.CharAt(16, c), before[platform::CellOffset(16, c)]) << c;
  }
  EXPECT_NE(TitleAt(s, 12, "AMERICAN EAGLE FLIES TO THESE CITIES"), std::string::npos);
  EXPECT_EQ(TitleAt(s, 12, "EAGLE  FLIES"), std::string::npos);
  EXPECT_EQ(s.RowText(25, 2, 78), Status(29, "For Reference Only"));
  EXPECT_EQ(state_.lastListIndex, 2);
  // Rows 1 to 24 as before; row 25 keeps the status line until the F6 menu
  // puts the label bar back.
  EXPECT_TRUE(
      std::equal(before.begin(), before.begin() + platform::CellOffset(25, 1), Screen().video.begin()));
  EXPECT_EQ(Screen().RowText(25, 2, 78), Status(29, "For Reference Only"));
}

TEST_F(ReferenceWindowsTest, CitiesByAirlineShowsNothingWithoutCitiesOrAChoice) {
  // Esc in the airline list, an airline whose record holds no city, one
  // with no record: the item ends without a second window.
  const auto before = Screen().video;
  for (const char* keys : {"ESC", "DOWN DOWN ENTER", "END ENTER"}) {
    EXPECT_TRUE(Run(keys, ShowCitiesByAirline)) << keys;
    EXPECT_TRUE(
        std::equal(before.begin(), before.begin() + platform::CellOffset(25, 1), Screen().video.begin()))
        << keys;
    EXPECT_EQ(Screen().RowText(25, 2, 78), Status(29, "For Reference Only")) << keys;
  }
}

TEST_F(ReferenceWindowsTest, TheEquipmentListHandsBackTheChosenLine) {
  const auto lines = data::EquipmentDescriptionLines();
  keys_.Add("SNAP END SNAP HOME DOWN ENTER");
  const std::string result = EquipmentListWindow(state_, rooms_, platform::keys::kF7);
  EXPECT_EQ(Shot(0).RowText(3, 3, 53), Line("146-BRITISH AEROSPACE 146/ALL SERIES", 39) + Line("/JET", 14));
  EXPECT_EQ(Shot(1).RowText(22, 3, 53), Line("YS1-NIHON (NAMCO) YS11", 39) + Line("/TURBOPROP", 14));
  EXPECT_EQ(Shot(0).RowText(25, 2, 78), Status(22, "Select Equipment From List"));
  EXPECT_EQ(result, lines[1]);
  EXPECT_EQ(Screen().row, 3);
}

TEST_F(ReferenceWindowsTest, TypeEquipmentShowsTheLaterLineOfATwiceListedCode) {
  // Airline 5 flies index 75 (BEC among the piston types) and index 2.
  ASSERT_TRUE(Run("DOWN DOWN DOWN DOWN ENTER SNAP ESC", ShowTypeEquipment));
  const auto& s = Shot(0);
  const auto lines = data::EquipmentDescriptionLines();
  const auto bec =
      std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.rfind("BEC", 0) == 0; });
  ASSERT_NE(bec, lines.rend());
  EXPECT_NE(bec->find("TURBOPROP"), std::string::npos);
  EXPECT_EQ(s.RowText(13, 3, 76), std::string(15, ' ') + *bec + std::string(8, ' '));
  const auto second = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
    return l.rfind(data::EquipmentCode(2), 0) == 0;
  });
  ASSERT_NE(second, lines.rend());
  EXPECT_EQ(s.RowText(14, 3, 76), std::string(15, ' ') + *second + std::string(8, ' '));
  EXPECT_EQ(s.CharAt(15, 2), 192);  // two lines: rows 12 to 15
  EXPECT_EQ(s.RowText(25, 2, 78), Status(29, "For Reference Only"));
}

TEST_F(ReferenceWindowsTest, TypeEquipmentWindowSizeAndTitle) {
  const std::string down5 = "DOWN DOWN DOWN DOWN DOWN";
  ASSERT_TRUE(Run(down5 + " ENTER SNAP ESC", ShowTypeEquipment));  // 11 types
  EXPECT_EQ(Shot(0).CharAt(24, 2), 192);
  ASSERT_TRUE(Run(down5 + " DOWN ENTER SNAP ESC", ShowTypeEquipment));  // 12 types
  EXPECT_EQ(Shot(1).CharAt(23, 2), 192);
  EXPECT_EQ(Shot(1).RowText(22, 3, 76).substr(0, 15), std::string(15, ' '));
  ASSERT_TRUE(Run("END UP UP UP ENTER SNAP ESC", ShowTypeEquipment));  // airline 107
  EXPECT_NE(TitleAt(Shot(2), 12, "ALLEGHENY COMMUTER USES THESE TYPES OF AIRCRAFT"), std::string::npos);
}

TEST_F(ReferenceWindowsTest, ListAirlineTakesACodeAtItsFirstPosition) {
  const auto lines = data::EquipmentDescriptionLines();
  const auto at = [&](const std::string& code, const std::string& category) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].rfind(code, 0) == 0 && lines[k].find(category) != std::string::npos) {
        return static_cast<int>(k);
      }
    }
    return -1;
  };
  EXPECT_EQ(data::EquipmentIndexByCode("BEC"), 36);
  EXPECT_EQ(data::EquipmentIndexByCode("NDE"), 54);
  const auto downs = [](int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) {
      keys += "DOWN ";
    }
    return keys;
  };
  const auto cell = [](int airline) { return "   " + std::string(data::AirlineName(airline).substr(0, 16)); };
  for (const char* category : {"PISTON:MULTI", "TURBOPROP"}) {
    keys_.shots.clear();
    ASSERT_TRUE(Run(downs(at("BEC", category)) + "ENTER SNAP ESC", ShowListAirline)) << category;
    const auto& s = Shot(0);
    EXPECT_EQ(s.RowText(13, 3, 76), cell(1) + cell(2) + cell(3) + cell(4)) << category;
    EXPECT_EQ(s.RowText(14, 3, 76), cell(5) + cell(6) + std::string(38, ' ')) << category;
    EXPECT_NE(TitleAt(s, 12, "BEECHCRAFT/ALL SERIES AIRCRAFT ARE USED BY THESE AIRLINES"), std::string::npos);
    EXPECT_EQ(s.RowText(25, 2, 78), Status(29, "For Reference Only"));
  }
  keys_.shots.clear();
  ASSERT_TRUE(Run(downs(at("NDE", "TURBOPROP")) + "ENTER SNAP ESC", ShowListAirline));
  EXPECT_EQ(Shot(0).RowText(13, 3, 76), cell(107) + std::string(57, ' '));
}

// ------------------------------------------------------- F5 clearing commands

class ClearingTest : public ReferenceWindowsTest {
 protected:
  void FillRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
      Screen().Locate(r, 3);
      Screen().Print(
          Line(" DENVER          CHICAGO-OHARE     7:00A 10:32A UAL  223 D10  B " + std::to_string(r)));
    }
  }
  void BlankRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
      Screen().Locate(r, 3);
      Screen().Print(std::string(76, ' '));
    }
  }
  std::vector<int> BlankedRows(const platform::TextScreen& before) {
    std::vector<int> rows;
    for (int r = 1; r <= 25; ++r) {
      if (Screen().RowText(r) != before.RowText(r)) {
        rows.push_back(r);
      }
    }
    return rows;
  }
};

TEST_F(ClearingTest, EraseBlanksTheLastFlightLine) {
  struct Case {
    const char* name;
    int filledTo;             // rows 14 to filledTo hold flights
    std::vector<int> blank;   // rows blanked before
    std::vector<int> erased;  // rows that change
  };
  const Case cases[] = {
      {"rows 14 to 16", 16, {}, {16}},
      {"all ten rows", 23, {}, {23}},
      {"one row", 14, {}, {14}},
      {"an empty area: nothing", 13, {}, {}},
      {"a gap: the row above the topmost blank row", 20, {17}, {16}},
  };
  for (const auto& c : cases) {
    FillBackground();
    BlankRows(14, 23);
    FillRows(14, c.filledTo);
    for (int r : c.blank) {
      BlankRows(r, r);
    }
    const platform::TextScreen before = Screen();
    EraseLastFlightLine(state_.machine.screen);
    EXPECT_EQ(BlankedRows(before), c.erased) << c.name;
    for (int r : c.erased) {
      EXPECT_EQ(Screen().RowText(r, 3, 76), std::string(76, ' ')) << c.name;
    }
  }
}

TEST_F(ClearingTest, WindowClearFlightsAndTheVsmPanel) {
  FillRows(14, 23);
  state_.panelFields.fill("KEPT");
  const platform::TextScreen before = Screen();
  ClearFlightRows(state_.machine.screen);
  for (int r = 14; r <= 23; ++r) {
    EXPECT_EQ(Screen().RowText(r, 3, 76), std::string(76, ' ')) << r;
    EXPECT_EQ(Screen().RowText(r, 1, 2), before.RowText(r, 1, 2)) << r;
    EXPECT_EQ(Screen().RowText(r, 79, 2), before.RowText(r, 79, 2)) << r;
  }
  EXPECT_EQ(state_.panelFields[0], "KEPT");
  ClearPanelFields(state_.machine.screen, state_.panelFields);
  for (const auto& place : kPanelPlaces) {
    EXPECT_EQ(Screen().RowText(place.row, place.column, place.width),
              std::string(static_cast<std::size_t>(place.width), ' '));
    EXPECT_NE(Screen().RowText(place.row, place.column + place.width, 1), " ") << "only the field is blanked";
  }
  for (const auto& value : state_.panelFields) {
    EXPECT_EQ(value, "");
  }
}

}  // namespace
}  // namespace tq::reference
