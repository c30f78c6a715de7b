// The record editor in the whole guide on the virtual screen, on a fixture
// database: a change written with F10 into both twin files, Esc restoring
// every field, each field's message, the deletions, and a failed write that
// says why and changes nothing.
#include "maintenance/flight_editor.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "channel/command.h"
#include "channel/editor_fixture.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "maintenance/maintenance_fixture.h"
#include "search/engine.h"
#include "search/flight_lines.h"

namespace tq::maintenance {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using tools::testing::ReadText;

// The editor run on a guide's state and rooms, as the guide's rooms run it.
EditorOutcome EditOn(state::State& s, state::Rooms& rooms, const std::string& line, const RecordPlace& place,
                     std::vector<std::string>& page, int city, const WriteHook& hook = {}) {
  return FlightEditor(channel::FieldScreenOf(s, rooms), {s.machine.files, s.dataPrefix, s.dataOnDriveB, hook},
                      s.flightsChanged, line, place, page, city);
}

// The guide with the fixture database in its data directory.
class Session : public channel::testing::EditorHarness {
 public:
  Session() {
    BuildFixture(Dir());
    page_ = RecordsOf(Dir() / kBurbankFile);
    before_ = ReadText(Dir() / kBurbankFile);
  }
  fs::path Dir() { return scenario.Dir().Path(); }
  // Opens the editor on record 2 of BURBANK (DENVER X7 12:30P 1:40P UAL
  // 123 72S L) and types keys; the outcome, or nullopt while it waits.
  std::optional<EditorOutcome> Run(const std::string& keys, const WriteHook& hook = {}) {
    const std::string line = search::FlightLine(1, data::EncodeSymbol(kBurbank) + page_[1]);
    Keys(keys);
    std::optional<EditorOutcome> outcome;
    RunEditor([&](state::State& s, state::Rooms& r) {
      outcome = EditOn(s, r, line, {2}, page_, kBurbank, hook);
      return state::ExitKey::kEsc;  // what the editor itself returns is not asked
    });
    return outcome;
  }
  data::FlightRecord Record(const char* file = kBurbankFile) {
    return data::RecordAt(ReadText(Dir() / file), 2);
  }
  std::string Shown(int row, int column, int length) { return scenario.Row(row, column, length); }
  bool Said(const std::string& message) { return scenario.Sent("~W=Error1,NOWAIT,TXT1=" + message + "/"); }
  void ExpectFilesUnchanged() {
    EXPECT_EQ(ReadText(Dir() / kBurbankFile), before_);
    EXPECT_EQ(ReadText(Dir() / kTwinFile), before_);
  }

  std::vector<std::string> page_;
  std::string before_;
};

TEST(Editor, ShowsTheFlightAtTheRightOfTheScreen) {
  Session s;
  EXPECT_FALSE(s.Run(""));  // waits in the frequency field
  EXPECT_EQ(s.Shown(3, 63, 16), "BURBANK         ");
  EXPECT_EQ(s.Shown(4, 63, 16), "DENVER          ");
  EXPECT_EQ(s.Shown(5, 63, 5), "X7   ");
  EXPECT_EQ(s.Shown(6, 63, 6), "12:30P");
  EXPECT_EQ(s.Shown(7, 63, 6), " 1:40P");
  EXPECT_EQ(s.Shown(5, 75, 3), "UAL");
  EXPECT_EQ(s.Shown(6, 75, 4), "123 ");
  EXPECT_EQ(s.Shown(7, 75, 3), "72S");
  EXPECT_EQ(s.Shown(8, 75, 1), "L");
  EXPECT_EQ(s.Shown(8, 59, 8), "        ");
  EXPECT_EQ(s.Screen().AttrAt(5, 63), platform::MakeAttr(15, 0));
  EXPECT_TRUE(s.State().flightsChanged);
}

TEST(Editor, AChangeIsWrittenToBothTwinFilesWithF10) {
  Session s;
  EXPECT_EQ(s.Run("\"X6\" ENTER \"01:15P\" \"02:20P\" \"DE\" ENTER PGUP \"45\" ENTER \"M80\" \"D\" F10"),
            EditorOutcome::kModified);
  EXPECT_EQ(s.Shown(8, 59, 8), "MODIFIED");
  EXPECT_EQ(s.Shown(5, 75, 3), "DEL");  // the lookup completed the code
  const data::FlightRecord r = s.Record();
  EXPECT_EQ(r.origin, kDenver);  // never changed
  EXPECT_EQ(r.frequency, data::FrequencyIndexByText("X6"));
  EXPECT_EQ(data::DepartureHhmm(r), 1315);
  EXPECT_EQ(data::ArrivalHhmm(r), 1420);
  EXPECT_EQ(r.airline, data::AirlineIndexByCode("DEL"));
  EXPECT_EQ(r.numberHundreds, 99);
  EXPECT_EQ(r.numberUnits, 45);
  EXPECT_EQ(r.equipment, data::EquipmentIndexByCode("M80"));
  EXPECT_EQ(r.meal, 4);
  EXPECT_EQ(ReadText(s.Dir() / kTwinFile), ReadText(s.Dir() / kBurbankFile));
  EXPECT_EQ(s.page_[1], ReadText(s.Dir() / kBurbankFile).substr(4 + 11, 11));
  EXPECT_TRUE(s.State().flightsChanged);
  EXPECT_EQ(CheckDirectory(s.Dir()), std::vector<std::string>{});
}

// Departure times of the non-stops DENVER to BURBANK around noon on a Monday.
std::vector<int> NoonDepartures(Session& s, const search::LastSearch* last, bool& flag) {
  const data::IndexFile pairs = data::DecodeIndexFile(ReadText(s.Dir() / "citypair.dta"));
  const search::Database database{&pairs, &s.scenario.Machine().files, "", false, false};
  search::Query query;
  query.to = {std::string(data::CityName(kBurbank)), kBurbank};
  query.from = {std::string(data::CityName(kDenver)), kDenver};
  query.travelDay = "MONDAY   ";
  query.travelTime = "12P";
  search::SilentProgress progress;
  const search::SearchOutcome outcome = search::Search(query, database, last, flag, progress);
  flag = false;
  std::vector<int> departures;
  for (const std::string& entry : outcome.results.nonStops) {
    departures.push_back(data::DepartureHhmm(data::DecodeRecord(entry.substr(1))));
  }
  return departures;
}

TEST(Editor, TheNextIdenticalSearchFindsTheChange) {
  Session s;
  bool flag = false;
  const std::vector<int> before = NoonDepartures(s, nullptr, flag);
  EXPECT_EQ(before, (std::vector<int>{1230}));
  search::LastSearch last;
  last.query = search::CopyOfQuery([&] {
    search::Query q;
    q.to = {std::string(data::CityName(kBurbank)), kBurbank};
    q.from = {std::string(data::CityName(kDenver)), kDenver};
    q.travelDay = "MONDAY   ";
    q.travelTime = "12P";
    return q;
  }());
  EXPECT_EQ(s.Run("TAB \"01:15P\" F10"), EditorOutcome::kModified);
  flag = s.State().flightsChanged;
  EXPECT_TRUE(flag);
  EXPECT_EQ(NoonDepartures(s, &last, flag), (std::vector<int>{1315}));
  bool unchanged = false;  // without the flag the last results would stand
  EXPECT_TRUE(NoonDepartures(s, &last, unchanged).empty());
}

TEST(Editor, EscShowsEveryFieldAsItWasAndChangesNothing) {
  Session s;
  EXPECT_EQ(s.Run("\"X6\" ENTER \"01:15P\" \"02:20P\" \"DEL\" ESC"), EditorOutcome::kLeft);
  EXPECT_EQ(s.Shown(5, 63, 5), "X7   ");
  EXPECT_EQ(s.Shown(6, 63, 6), "12:30P");
  EXPECT_EQ(s.Shown(7, 63, 6), " 1:40P");
  EXPECT_EQ(s.Shown(5, 75, 3), "UAL");
  EXPECT_EQ(s.Shown(8, 59, 8), "        ");
  EXPECT_FALSE(s.State().flightsChanged);
  s.ExpectFilesUnchanged();
}

// A flight changed earlier is still changed when another flight's editor is
// left with Esc: the next search must not show the results from before.
TEST(Editor, EscAfterAnEarlierChangeKeepsTheChangeForTheNextSearch) {
  Session s;
  EXPECT_EQ(s.Run("TAB \"01:15P\" F10"), EditorOutcome::kModified);
  EXPECT_EQ(s.Run("ESC"), EditorOutcome::kLeft);
  EXPECT_TRUE(s.State().flightsChanged);
  EXPECT_EQ(data::DepartureHhmm(s.Record()), 1315);
}

TEST(Editor, EachFieldSaysWhatIsWrongAndStays) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"\"31\" ENTER", "FREQUENCY INCORRECT-REENTER"},
      {"\"X1234\"", "FREQUENCY INCORRECT-REENTER"},  // passes the rules, no table entry
      {"\"1 3\" ENTER", "FREQUENCY INCORRECT-REENTER"},
      {"TAB \"13:00P\"", "  LEAVE TIME BAD-REENTER"},
      {"TAB TAB \"12:60P\"", " ARRIVE TIME BAD-REENTER"},
      {"TAB \"00:00A\" UP \"08:00A\"", "  LEAVE TIME BAD-REENTER"},  // arrive after a deleted leave
      {"TAB TAB TAB \"ZZZ\"", "AIRLINE NOT FOUND-REENTER"},
      {"TAB TAB TAB TAB \"9000\"", "   FLIGHT # ILLEGAL - REENTER"},
      {"TAB TAB TAB TAB TAB \"QQQ\"", "EQPMNT NOT FOUND-REENTER"},
      {"END \"X\"", "MEAL TYPE NOT FOUND-REENTER"},
      {"TAB TAB TAB TAB PGUP \"0\" TAB F10", "   FLIGHT # ILLEGAL - REENTER"},
  };
  for (const Case& c : cases) {
    Session e;  // a fresh guide for each case
    EXPECT_EQ(e.Run(std::string(c.keys) + " ESC"), EditorOutcome::kLeft) << c.keys;
    EXPECT_TRUE(e.Said(c.message)) << c.keys << ": " << e.scenario.Dump();
    e.ExpectFilesUnchanged();
  }
}

TEST(Editor, ABlankAirlineStaysWithoutAMessage) {
  Session s;
  // Enter on a blank airline stays there: the code typed next lands in it.
  EXPECT_EQ(s.Run("TAB TAB TAB PGUP ENTER \"AA\" ENTER F10"), EditorOutcome::kModified);
  EXPECT_EQ(s.scenario.CountSent("~W=Error1,NOWAIT,TXT1=AIRLINE NOT FOUND-REENTER/"), 0);
  EXPECT_EQ(s.Record().airline, data::AirlineIndexByCode("AAL"));
}

TEST(Editor, ACodeTwoEntriesShareKeepsTheRecordsEntry) {
  Session s;
  std::vector<std::string> page = RecordsOf(s.Dir() / kDenverFile);
  ASSERT_EQ(page.size(), 3u);
  const std::string line = search::FlightLine(1, data::EncodeSymbol(kDenver) + page[2]);
  s.Keys("\"X6\" ENTER F10");
  std::optional<EditorOutcome> outcome;
  s.RunEditor([&](state::State& st, state::Rooms& rooms) {
    outcome = EditOn(st, rooms, line, {3}, page, kDenver);
    return state::ExitKey::kEsc;  // what the editor itself returns is not asked
  });
  EXPECT_EQ(outcome, EditorOutcome::kModified);
  const data::FlightRecord r = data::RecordAt(ReadText(s.Dir() / kDenverFile), 3);
  EXPECT_EQ(r.airline, 9);     // AIR, not the first AIR of the table
  EXPECT_EQ(r.equipment, 75);  // the later of two equal codes
  EXPECT_EQ(r.frequency, data::FrequencyIndexByText("X6"));
}

TEST(Editor, TheOneCharacterMealGoesOnAtTheFrequency) {
  Session s;
  EXPECT_EQ(s.Run("END \"S\" \"246\" ENTER F10"), EditorOutcome::kModified);
  EXPECT_EQ(s.Record().meal, 5);
  EXPECT_EQ(s.Record().frequency, data::FrequencyIndexByText("246"));
}

// An hour of 0 in either time deletes the flight, and so does leaving and
// arriving at 12:00A: both times 0 are the file's mark of a deleted flight.
TEST(Editor, ALeaveOrArriveHourOfZeroDeletesTheFlight) {
  for (const char* keys :
       {"TAB \"00:00A\" F10", "TAB TAB \"00:00\" TAB F10", "TAB \"12:00A\" \"12:00A\" F10"}) {
    Session e;
    EXPECT_EQ(e.Run(keys), EditorOutcome::kDeleted) << keys;
    EXPECT_EQ(e.Shown(8, 59, 8), "DELETED ") << keys;
    EXPECT_EQ(e.Shown(6, 63, 6), "00:00A") << keys;
    EXPECT_EQ(e.Shown(7, 63, 6), "00:00A") << keys;
    for (const char* file : {kBurbankFile, kTwinFile}) {
      EXPECT_TRUE(data::IsDeleted(e.Record(file))) << keys << " " << file;
    }
    EXPECT_EQ(e.page_[1].substr(2, 4), "!!!!");  // the list page shows the mark
    EXPECT_EQ(CheckDirectory(e.Dir()), std::vector<std::string>{});
  }
}

// F1 in a time field tells the format, with its leading zero, and how a
// flight is deleted.
TEST(Editor, F1InATimeFieldTellsTheFormatAndTheDeletion) {
  Session s;
  const std::string line = search::FlightLine(1, data::EncodeSymbol(kBurbank) + s.page_[1]);
  s.Keys("TAB F1");
  s.RunEditor([&](state::State& st, state::Rooms& rooms) {
    channel::SendCommand(st.machine, std::string("s=border/"));  // the main screen, whose places have help
    EditOn(st, rooms, line, {2}, s.page_, kBurbank);
    return state::ExitKey::kEsc;
  });
  const std::string screen = s.scenario.Dump();
  for (const char* told : {"LEAVE AND ARRIVE TIMES", "Type 08:25A", "(8:25A is refused)",
                           "type 00:00A as the leave or the arrive time",
                           "Leaving at 12:00A and arriving at 12:00A deletes it too"}) {
    EXPECT_NE(screen.find(told), std::string::npos) << told << "\n" << screen;
  }
}

TEST(Editor, AFailedWriteSaysWhyAndChangesNothing) {
  struct Case {
    const char* step;
    int error;
    const char* message;
  };
  const Case cases[] = {
      {"open BURBANK!.flt", EACCES, "FLIGHT FILE READ-ONLY-NOT CHANGED"},
      {"write LOS!A-BU.flt", ENOSPC, "  DISK FULL - FLIGHT NOT CHANGED"},
      {"fsync LOS!A-BU.flt", EIO, " WRITE FAILED - FLIGHT NOT CHANGED"},
  };
  for (const Case& c : cases) {
    Session e;
    bool failed = false;
    const WriteHook hook = [&](std::string_view step) {
      if (failed || step != c.step) {
        return 0;
      }
      failed = true;
      return c.error;
    };
    EXPECT_EQ(e.Run("\"X6\" ENTER F10 ESC", hook), EditorOutcome::kLeft) << c.step;
    EXPECT_TRUE(e.Said(c.message)) << c.step;
    EXPECT_FALSE(e.scenario.Dump().find("MODIFIED") != std::string::npos) << c.step;
    EXPECT_FALSE(e.State().flightsChanged) << c.step;
    e.ExpectFilesUnchanged();
  }
  // A vanished flight file is not made anew.
  Session e;
  fs::remove(e.Dir() / kTwinFile);
  EXPECT_EQ(e.Run("\"X6\" ENTER F10 ESC"), EditorOutcome::kLeft);
  EXPECT_TRUE(e.Said(" FLIGHT FILE MISSING-NOT CHANGED"));
  EXPECT_FALSE(fs::exists(e.Dir() / kTwinFile));
  EXPECT_EQ(ReadText(e.Dir() / kBurbankFile), e.before_);
}

}  // namespace
}  // namespace tq::maintenance
