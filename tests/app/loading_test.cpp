// Database loading on a started guide: the four index files decoded whole,
// the tables and rectangles set, at most once per run, and the stop on an
// empty index file.
#include "app/loading.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "data/dbdate.h"
#include "data/symbols.h"
#include "reference/window_rects.h"
#include "scenario/scenario.h"

namespace tq::app {
namespace {

using testing::Scenario;

const std::string kLoadingLine = std::string(29, ' ') + "Loading...Please Wait" + std::string(28, ' ');

// Small index files: each a record or two, one with a byte outside the
// alphabet (it decodes to 0).
struct IndexBytes {
  std::string files[4];
};

IndexBytes SmallIndexes() {
  using data::EncodeSymbol;
  const char m = EncodeSymbol(data::kMarkerValue);
  return {{std::string{m, EncodeSymbol(12), EncodeSymbol(2), EncodeSymbol(5), EncodeSymbol(9)},
           std::string{m, EncodeSymbol(3), EncodeSymbol(3), EncodeSymbol(5), EncodeSymbol(9)},
           std::string{m, EncodeSymbol(1), EncodeSymbol(1), '\x01'},
           std::string{m, EncodeSymbol(7), EncodeSymbol(2), EncodeSymbol(1), m, EncodeSymbol(8),
                       EncodeSymbol(1)}}};
}

void WriteIndexes(Scenario& s, const IndexBytes& bytes, const std::string& folder = "") {
  for (int i = 0; i < 4; ++i) {
    s.Dir().Write(folder + kIndexFileNames[i], bytes.files[i]);
  }
}

std::optional<LoadOutcome> StartAndLoad(Scenario& s) {
  std::optional<LoadOutcome> outcome;
  s.Drive([&](state::State& st) {
    StartUp(st);
    outcome = LoadDatabase(st);
  });
  return outcome;
}

TEST(Loading, DecodesEveryIndexFileWholeFromPositionOne) {
  Scenario s;
  s.Dir().Write("fltdate.dat", data::EncodeFltDate({11, 12, 26}));
  const IndexBytes bytes = SmallIndexes();
  WriteIndexes(s, bytes);
  const auto outcome = StartAndLoad(s);
  ASSERT_TRUE(outcome && outcome->loaded);

  const state::State& st = s.State();
  ASSERT_TRUE(st.databaseLoaded);
  ASSERT_TRUE(st.data.has_value());
  for (int i = 0; i < 4; ++i) {
    const auto& values = st.data->indexFiles[static_cast<std::size_t>(i)];
    const std::string& file = bytes.files[i];
    ASSERT_EQ(values.size(), file.size() + 1) << kIndexFileNames[i];
    EXPECT_EQ(values[0], 0) << kIndexFileNames[i];
    for (std::size_t p = 0; p < file.size(); ++p) {
      EXPECT_EQ(values[p + 1], data::SymbolValue(static_cast<std::uint8_t>(file[p])))
          << kIndexFileNames[i] << " position " << p + 1;
    }
  }
  EXPECT_EQ(st.data->indexFiles[0][1], data::kMarkerValue);
  EXPECT_EQ(st.data->indexFiles[0][2], 12);
  EXPECT_EQ(st.data->indexFiles[2][4], 0);  // outside the alphabet
  for (const auto& file : st.openIndexFiles) {
    EXPECT_FALSE(file.has_value());
  }
  EXPECT_EQ(st.cityRect.left, reference::kCityRect.left);
  EXPECT_EQ(st.airlineRect.left, reference::kAirlineRect.left);
  EXPECT_EQ(st.calendarRect.top, reference::kCalendarRect.top);
}

TEST(Loading, ClosesTheMenuAndShowsTheLoadingLineInYellow) {
  Scenario s;
  s.Dir().Write("fltdate.dat", data::EncodeFltDate({11, 12, 26}));
  WriteIndexes(s, SmallIndexes());
  s.Drive([](state::State& st) { StartUp(st); });
  s.Manager().ClearLog();
  ASSERT_TRUE(s.Drive([](state::State& st) { LoadDatabase(st); }));
  ASSERT_FALSE(s.Commands().empty());
  EXPECT_EQ(s.Commands().front(), "~C=LAST/");
  EXPECT_EQ(s.Row(25, 1, 78), kLoadingLine);
  EXPECT_EQ(s.Screen().AttrAt(25, 1), platform::MakeAttr(14, 0));
  EXPECT_EQ(s.Screen().AttrAt(25, 78), platform::MakeAttr(14, 0));
  EXPECT_EQ(s.Screen().attr, platform::MakeAttr(15, 0));
}

TEST(Loading, HappensAtMostOncePerRun) {
  Scenario s;
  s.Dir().Write("fltdate.dat", data::EncodeFltDate({11, 12, 26}));
  WriteIndexes(s, SmallIndexes());
  ASSERT_TRUE(StartAndLoad(s)->loaded);
  s.State().form.toCity = "DENVER          ";
  s.Dir().Write("citypair.dta", "");  // a later change of the files is not seen
  s.Manager().ClearLog();
  LoadOutcome again;
  ASSERT_TRUE(s.Drive([&](state::State& st) { again = LoadDatabase(st); }));
  EXPECT_TRUE(again.loaded);
  EXPECT_TRUE(s.Commands().empty());
  EXPECT_EQ(s.State().data->indexFiles[0].size(), SmallIndexes().files[0].size() + 1);
  EXPECT_EQ(s.State().form.toCity, "DENVER          ");
}

TEST(Loading, EmptyIndexFileStopsAndNamesTheFileWithItsFolder) {
  for (int empty = 0; empty < 4; ++empty) {
    Scenario s;
    s.Dir().Write("fltdate.dat", data::EncodeFltDate({11, 12, 26}));
    IndexBytes bytes = SmallIndexes();
    bytes.files[empty].clear();
    WriteIndexes(s, bytes);
    const auto outcome = StartAndLoad(s);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->loaded) << kIndexFileNames[empty];
    EXPECT_EQ(std::filesystem::path(outcome->emptyFile), s.Dir().Path() / kIndexFileNames[empty]);
    EXPECT_FALSE(s.State().databaseLoaded);
    EXPECT_EQ(s.Row(25, 1, 78), kLoadingLine);
  }
}

TEST(Loading, MissingIndexFileOnDriveBIsNamedThere) {
  Scenario s;  // no fltdate.dat here: the data are looked for on drive B:
  IndexBytes bytes = SmallIndexes();
  for (int i = 0; i < 3; ++i) {
    s.Dir().Write(std::string("B/") + kIndexFileNames[i], bytes.files[i]);
  }
  const auto outcome = StartAndLoad(s);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->loaded);
  EXPECT_EQ(std::filesystem::path(outcome->emptyFile), s.Dir().Path() / "B" / "equipair.dta");
}

TEST(Loading, IndexFileThatCannotBeOpenedIsNamedWhereItWasLookedFor) {
  Scenario s;  // no fltdate.dat here, and drive B: cannot be made: "B" is a file
  s.Dir().Write("B", "not a folder");
  const auto outcome = StartAndLoad(s);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->loaded);
  EXPECT_EQ(std::filesystem::path(outcome->emptyFile), s.Dir().Path() / "B" / "citypair.dta");
}

}  // namespace
}  // namespace tq::app
