// Round trip (build, dump, build gives the same bytes) and the check: clean
// on built and sample databases, and finding each kind of damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "tools/check.h"
#include "tools/dump.h"
#include "tools/sample.h"
#include "tools_helpers.h"

namespace tq::tools {
namespace {

using testing::Built;
using testing::SourceOf;

// Databases built in memory are dumped to CSV and rebuilt, or damaged byte by byte and handed to
// the checker. Built makes the files, ByLowerName gives them the lower-case keys used for looking
// them up, and DumpFlights, CheckDatabase and CheckDatabaseFile read that map. Problems come back
// as a list of texts, while differences that do no harm go to a separate list of notes, and the
// tests pin down which is which. The rows include both names of a twin airport, codes given by
// number and a flight that arrives the next morning.
const char* const kRows =
    "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
    "DENVER,LOS ANGELES-BUR,X67,09:00,12:05,UAL,45,72S,L\n"
    "LONG BEACH,DENVER,,16:00,17:10,UAL,46,#75,S\n"
    "NEWARK,BOSTON,,00:00,00:00,#9,900,BEC,\n"
    "NEW YORK-NEWARK,OAKLAND,135,23:10,07:05,AIR,8999,CNA,D\n";

// The dump must report no problems here, so it suits undamaged files only. The message is
// evaluated just when the expectation fails, so front() is not called on an empty list.
std::string Dump(const DatabaseFiles& files, DumpOptions options = {}) {
  std::ostringstream out;
  std::vector<std::string> problems;
  DumpFlights(ByLowerName(files), options, out, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return out.str();
}

// SourceOf takes rows without the column header, so the first line of a dump has to go before it
// is built again.
std::string Rows(const std::string& dump) { return dump.substr(dump.find('\n') + 1); }

TEST(RoundTrip, DumpGivesASourceThatBuildsTheSameBytes) {
  const DatabaseFiles first = Built(SourceOf(kRows));
  const std::string dumped = Dump(first);
  // The text differs from the input, since LOS ANGELES-BUR comes back as BURBANK and NEW
  // YORK-NEWARK as NEWARK. What has to survive is the bytes, compared below.
  EXPECT_EQ(dumped,
            "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
            "DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B\n"
            "DENVER,BURBANK,X67,09:00,12:05,UAL,45,72S,L\n"
            "LONG BEACH,DENVER,,16:00,17:10,UAL,46,#75,S\n"
            "NEWARK,BOSTON,,00:00,00:00,#9,900,BEC,\n"
            "NEWARK,OAKLAND,135,23:10,07:05,AIR,8999,CNA,D\n");
  EXPECT_EQ(Built(SourceOf(Rows(dumped))), first);
}

TEST(RoundTrip, SampleSurvivesDumpAndBuild) {
  // These flights are generated and not parsed, so the trip through text also tests that the dump
  // can write what the generator makes.
  Source sample = GenerateSample({7, SampleScale::kSmall});
  const DatabaseFiles first = Built(sample);
  const std::string dumped = Dump(first);
  EXPECT_EQ(Built(SourceOf(Rows(dumped))), first);
}

TEST(RoundTrip, OneCityAndRecordColumns) {
  const DatabaseFiles files = Built(SourceOf(kRows));
  DumpOptions options;
  // The flights were given under two names, but the dump writes them once, under the first name
  // and its file. The record column counts from 1.
  options.city = 129;  // either name of the twin
  options.records = true;
  EXPECT_EQ(Dump(files, options),
            "to,from,days,leave,arrive,airline,flight,equipment,meal,file,record\n"
            "NEWARK,BOSTON,,00:00,00:00,#9,900,BEC,,NEWARK!!.flt,1\n"
            "NEWARK,OAKLAND,135,23:10,07:05,AIR,8999,CNA,D,NEWARK!!.flt,2\n");
}

TEST(Check, BuiltAndSampleDatabasesAreClean) {
  EXPECT_EQ(CheckDatabase(ByLowerName(Built(SourceOf(kRows)))), std::vector<std::string>{});
  EXPECT_EQ(CheckDatabase(ByLowerName(Built(GenerateSample({1, SampleScale::kFull})))),
            std::vector<std::string>{});
}

// A copy of a clean database with one file changed.
DatabaseFiles Damaged(const std::string& name, const std::function<void(std::string&)>& change) {
  // The name must be in lower case; at() throws on an unknown one, so a misspelt case cannot pass
  // by changing nothing.
  DatabaseFiles files = ByLowerName(Built(SourceOf(kRows)));
  change(files.at(name));
  return files;
}

// Each case makes one change to a fresh database and looks for one message. In a flight file the
// header takes 4 bytes and each record 11, so 4 + n is byte n of the first record: 0 is the
// origin, 2 the departure hour, 6 the airline, 7 and 8 the two number parts, 9 the equipment.
TEST(Check, FindsEachKindOfDamage) {
  using Change = std::function<void(std::string&)>;
  // The inner lambda copies the position and the character, as it is called long after this one
  // has returned.
  const auto setByte = [](std::size_t at, char c) { return Change([=](std::string& b) { b[at] = c; }); };
  const std::string swapped = [] {
    DatabaseFiles f = Built(SourceOf(kRows));
    std::string b = f.at("DENVER!!.flt");
    // The header stays, then comes the second record (bytes 15 to 25) and after it the first
    // (bytes 4 to 14), so the count is right and only the order is wrong.
    return b.substr(0, 4) + b.substr(15, 11) + b.substr(4, 11);
  }();
  // The stored value of a pair, as the build writes it.
  const auto storeMiles = [](int a, int b, int miles) {
    return Change([=](std::string& bytes) {
      // Record numbers start at 1 and each value takes two bytes, low byte first.
      const std::size_t at = 2 * static_cast<std::size_t>(data::DistanceRecordNumber(a, b) - 1);
      const auto stored = static_cast<std::uint16_t>(data::StoredFromMiles(miles));
      bytes[at] = static_cast<char>(stored & 0xFF);
      bytes[at + 1] = static_cast<char>(stored >> 8);
    });
  };
  // The reference list is indexed from 0, so 28 and 42 are the cities numbered 29 and 43.
  const std::string greatCircle =
      std::to_string(GreatCircleMiles(ReferenceCities()[28], ReferenceCities()[42]));
  // The cases keep only pointers to these texts, so they must be named variables that live until
  // the loop ends.
  const std::string kOhareDenver9900 =
      "distance.dta: CHICAGO-OHARE - DENVER: 9900 miles stored, " + greatCircle + " by great circle";
  const std::string kOhareDenver0 =
      "distance.dta: CHICAGO-OHARE - DENVER: 0 miles stored, " + greatCircle + " by great circle";
  // The expected text is searched for inside each problem, so it may be just a part of the
  // message.
  struct Case {
    const char* file;
    Change change;
    const char* expected;
  };
  // Some messages follow from the layout. DENVER's file has 4 + 2 * 11 = 26 bytes, so with one
  // fewer there is one record and 10 bytes more. An index record is a start mark, a key, a count
  // and the items; the first citypair record has two items, and a count of 3 moves the expected
  // next start from position 6 to 7. Changing the origin to ATLANTA leaves a valid record, so the
  // fault shows up in citypair.dta instead.
  const Case cases[] = {
      {"denver!!.flt", [](std::string& b) { b.pop_back(); },
       "DENVER!!.flt: the header counts 2 records, the file holds 1 and 10 bytes more"},
      {"denver!!.flt", [](std::string& b) { b[3] = data::EncodeCount(3); },
       "DENVER!!.flt: the header counts 3 records, the file holds 2"},
      {"denver!!.flt", [&](std::string& b) { b = swapped; },
       "DENVER!!.flt: record 2: origin CHICAGO-OHARE after LOS ANGELES-BUR"},
      {"denver!!.flt", setByte(4 + 7, ' '), "DENVER!!.flt: 1 bytes outside the alphabet"},
      {"denver!!.flt", setByte(4 + 6, data::EncodeSymbol(111)),
       "DENVER!!.flt: record 1: airline 111 outside the table"},
      {"denver!!.flt", setByte(4 + 9, data::EncodeSymbol(33)),
       "DENVER!!.flt: record 1: equipment 33 is not a code"},
      {"denver!!.flt", setByte(4, data::EncodeSymbol(19)),
       "DENVER!!.flt: record 1: origin BURBANK is not in its metropolitan form"},
      {"denver!!.flt", setByte(4 + 2, data::EncodeCount(24)),
       "DENVER!!.flt: record 1: an hour outside 0 to 23"},
      {"denver!!.flt", setByte(4 + 7, data::EncodeCount(0)),
       "DENVER!!.flt: record 1: flight number parts 0 and 23"},
      {"newark!!.flt", setByte(4 + 10, data::EncodeSymbol(5)), "NEWARK!!.flt: differs from NEW!Y-NE.flt"},
      {"denver!!.flt", setByte(4, data::EncodeSymbol(9)), "citypair.dta: DENVER: ATLANTA missing"},
      {"citypair.dta", [](std::string& b) { b[2] = data::EncodeSymbol(3); },
       "citypair.dta: position 7 should start a record"},
      {"citypair.dta", [](std::string& b) { b.clear(); }, "citypair.dta: empty"},
      {"airlcity.dta", [](std::string& b) { b[1] = data::EncodeSymbol(200); },
       "airlcity.dta: key 200 outside its table"},
      {"airlequi.dta", [](std::string& b) { b += b.substr(0, 4); }, "has two records"},
      {"equipair.dta", [](std::string& b) { b.erase(0, 1); },
       "equipair.dta: position 1 should start a record"},
      {"distance.dta", [](std::string& b) { b.resize(100); }, "distance.dta: holds 100 bytes, not 40602"},
      {"distance.dta", [](std::string& b) { b[0] = 7; }, "distance.dta: ACAPULCO lies"},
      {"fltdate.dat", [](std::string& b) { b[0] = data::EncodeSymbol(13); },
       "fltdate.dat: a month outside 1 to 12"},
      {"distance.dta", storeMiles(29, 43, 9900), kOhareDenver9900.c_str()},
      {"distance.dta", storeMiles(29, 43, 0), kOhareDenver0.c_str()},
      {"distance.dta", storeMiles(29, 43, 890), "CHICAGO-OHARE - DENVER: 890 miles stored"},
      {"denver!!.flt", [](std::string& b) { b.clear(); },
       "DENVER!!.flt: empty (citypair.dta has a record for it)"},
  };
  for (const Case& c : cases) {
    const DatabaseFiles damaged = Damaged(c.file, c.change);
    // All other files are intact, so the check of the whole database and that of the changed file
    // alone must give identical lists, even where the message names another file.
    const std::vector<std::string> problems = CheckDatabase(damaged);
    // The changed file's part of the check finds the same.
    EXPECT_EQ(CheckDatabaseFile(damaged, c.file), problems) << c.file << ": " << c.expected;
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(c.expected) != std::string::npos;
    });
    // The full list is collected for the failure message, as the one wrong text alone would not
    // show what was found instead.
    std::string all;
    for (const std::string& p : problems) {
      all += "\n  " + p;
    }
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among:" << all;
  }
  DatabaseFiles missing = ByLowerName(Built(SourceOf(kRows)));
  missing.erase("long!bea.flt");
  // The content is a valid flight file without records, so only its name can be at fault.
  missing["stray!!!.flt"] = data::EncodeHeader(0);
  const auto problems = CheckDatabase(missing);
  EXPECT_EQ(CheckDatabaseFile(missing, "stray!!!.flt"),
            std::vector<std::string>{"stray!!!.flt: no city of the table has this flight file"});
  // The second name of a twin is compared under the first.
  const DatabaseFiles metro =
      Damaged("new!y-ne.flt", [](std::string& b) { b[4 + 10] = data::EncodeSymbol(5); });
  EXPECT_EQ(CheckDatabaseFile(metro, "new!y-ne.flt"), CheckDatabase(metro));
  // Two empty lists would be equal as well, so this makes the comparison above mean something.
  EXPECT_NE(CheckDatabase(metro), std::vector<std::string>{});
  for (const char* expected : {"LONG!BEA.flt: missing (citypair.dta has a record for it)",
                               "citypair.dta: LONG BEACH has a record but no flights",
                               "stray!!!.flt: no city of the table has this flight file"}) {
    EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end()) << expected;
  }
  // A distance within the tolerance of the build's rounding passes.
  const std::string greatCircleMiles =
      std::to_string(GreatCircleMiles(ReferenceCities()[28], ReferenceCities()[42]));
  DatabaseFiles nearly = ByLowerName(Built(SourceOf(kRows)));
  // The helper returns a function, which is called at once on the distance file. The value lies
  // exactly on the tolerance, so the limit itself must still pass.
  storeMiles(29, 43, std::stoi(greatCircleMiles) + kDistanceToleranceMiles)(nearly.at("distance.dta"));
  EXPECT_EQ(CheckDatabase(nearly), std::vector<std::string>{});
}

// The whole list is compared, so each damage must give one message and no follow-up ones. Cutting
// to 20 bytes, for example, leaves the header, one record of 11 and 5 bytes more.
TEST(Dump, DamageThatLosesFlightsIsReported) {
  using Change = std::function<void(DatabaseFiles&)>;
  struct Case {
    Change change;
    std::string expected;
  };
  const Case cases[] = {
      {[](DatabaseFiles& f) { f.at("denver!!.flt")[3] = data::EncodeCount(1); },
       "DENVER!!.flt: the header counts 1 records, the file holds 2"},
      {[](DatabaseFiles& f) { f.at("denver!!.flt").resize(4); },
       "DENVER!!.flt: the header counts 2 records, the file holds 0"},
      {[](DatabaseFiles& f) { f.at("denver!!.flt").resize(20); },
       "DENVER!!.flt: the header counts 2 records, the file holds 1 and 5 bytes more"},
      {[](DatabaseFiles& f) { f.erase("denver!!.flt"); },
       "DENVER!!.flt: missing (citypair.dta has a record for it)"},
      {[](DatabaseFiles& f) { f.at("new!y-ne.flt").pop_back(); },
       "NEWARK!!.flt: differs from NEW!Y-NE.flt (one airport, two names)"},
  };
  for (const Case& c : cases) {
    DatabaseFiles files = ByLowerName(Built(SourceOf(kRows)));
    c.change(files);
    std::ostringstream out;
    std::vector<std::string> problems;
    DumpFlights(files, {}, out, problems);
    EXPECT_EQ(problems, std::vector<std::string>{c.expected});
  }
}

TEST(Check, WhatRecordMaintenanceLeavesIsANoteNotAnInconsistency) {
  // Another airline and a later departure on DENVER's first record, as the
  // record editor writes them: the files stay consistent for the guide.
  DatabaseFiles files = ByLowerName(Built(SourceOf(kRows)));
  // This is a reference into the map, so the two changes below alter the database that is checked.
  std::string& denver = files.at("denver!!.flt");
  denver[4 + 6] = data::EncodeSymbol(data::AirlineIndexByCode("DEL"));
  // The first record now leaves at 10:00. The next record has another origin, so no order within
  // an origin is disturbed and this change needs no note of its own.
  denver[4 + 2] = data::EncodeCount(10);
  std::vector<std::string> notes;
  EXPECT_EQ(CheckDatabase(files, &notes), std::vector<std::string>{});
  // The list is captured by reference, so the same lambda also sees the notes of the second check
  // further down.
  const auto noted = [&](const std::string& text) {
    return std::find(notes.begin(), notes.end(), text) != notes.end();
  };
  EXPECT_TRUE(noted("airlcity.dta: airline 42 DEL has flights but no record"));
  EXPECT_TRUE(noted("equipair.dta: equipment 8 D10: DEL missing (the flight files hold it)"));
  // Two flights from one origin, the first now leaving after the second.
  DatabaseFiles reordered =
      ByLowerName(Built(SourceOf("DENVER,BOSTON,,07:00,09:00,UAL,1,D10,\n"
                                 "DENVER,BOSTON,,08:00,10:00,UAL,2,D10,\n")));
  // The first flight moves from 07:00 to 09:00 and so leaves after the second at 08:00, while the
  // grouping by origin stays intact.
  reordered.at("denver!!.flt")[4 + 2] = data::EncodeCount(9);
  EXPECT_EQ(CheckDatabase(reordered, &notes), std::vector<std::string>{});
  EXPECT_TRUE(noted("DENVER!!.flt: record 2 leaves before an earlier record from BOSTON"))
      << ::testing::PrintToString(notes);
}

// The position just after the last whole record that ends at or before
// limit bytes: a cut there leaves every record the file holds whole.
std::size_t RecordBoundaryBefore(const std::string& bytes, data::IndexKind kind, std::size_t limit) {
  const data::IndexFile file = data::DecodeIndexFile(bytes);
  std::size_t end = 0;
  for (std::size_t p = 1; p <= file.Size();) {
    const std::size_t next = data::NextRecordPosition(file, p, kind);
    if (next - 1 > limit) {
      break;
    }
    end = next - 1;
    p = next;
  }
  return end;
}

// Index files cut at a record boundary read as files with fewer records;
// the check finds them by what maintenance can never change (it writes no
// index file): airlcity.dta and airlequi.dta name the same airlines, and
// equipair.dta is airlequi.dta read the other way.
TEST(Check, IndexFilesCutAtARecordBoundaryAreInconsistent) {
  SampleOptions options;
  options.scale = SampleScale::kFull;
  const DatabaseFiles whole = ByLowerName(Built(GenerateSample(options)));
  ASSERT_EQ(CheckDatabase(whole), std::vector<std::string>{});
  const struct {
    const char* file;
    data::IndexKind kind;
    std::size_t limit;  // 0: half the file
    const char* expected;
  } cases[] = {
      {"airlcity.dta", data::IndexKind::kAirlineCity, 0, "airlcity.dta: no cities for "},
      {"airlequi.dta", data::IndexKind::kAirlineEquipment, 288, "airlequi.dta: no aircraft for "},
      {"equipair.dta", data::IndexKind::kEquipmentAirline, 0, "equipair.dta: "},
  };
  for (const auto& c : cases) {
    DatabaseFiles cut = whole;
    std::string& bytes = cut.at(c.file);
    const std::size_t end = RecordBoundaryBefore(bytes, c.kind, c.limit == 0 ? bytes.size() / 2 : c.limit);
    ASSERT_GT(end, 0U) << c.file;
    ASSERT_LT(end, bytes.size()) << c.file;
    bytes.resize(end);
    const std::vector<std::string> problems = CheckDatabase(cut);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.rfind(c.expected, 0) == 0 && p.find("cut short") != std::string::npos;
    });
    EXPECT_TRUE(found) << c.file << " cut to " << end << ": " << ::testing::PrintToString(problems);
  }
}

TEST(Check, AFlightFileTheGuideReadsAsNoFlightsIsNoInconsistency) {
  // No file, or the zero-length file the guide's open leaves behind, for a
  // city without flights; and flight numbers up to 9899, as the file holds.
  DatabaseFiles files = ByLowerName(Built(SourceOf(kRows)));
  files.erase("acapulco.flt");
  files.at("yuma!!!!.flt").clear();
  // Both names of this twin go, so neither file contradicts the other.
  files.erase("ontario!.flt");
  files.erase("los!a-on.flt");
  std::string& denver = files.at("denver!!.flt");
  // The parts 98 and 99 give 9899. That is the highest number the record can hold, since 99 in the
  // hundreds part stands for a number below 100.
  denver[4 + 7] = data::EncodeCount(98);
  denver[4 + 8] = data::EncodeCount(99);
  std::vector<std::string> notes;
  EXPECT_EQ(CheckDatabase(files, &notes), std::vector<std::string>{});
  EXPECT_NE(
      std::find(notes.begin(), notes.end(),
                "DENVER!!.flt: record 1: flight number 9899 is above what the record editor takes (8999)"),
      notes.end())
      << ::testing::PrintToString(notes);
  std::ostringstream out;
  std::vector<std::string> problems;
  // Dumping a city whose file has zero length must be silent too: no flights are lost, as the city
  // has none.
  DumpFlights(files, {.city = data::CityIndexByName("YUMA")}, out, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  // One name of a twin without its file while the other has flights is lost data.
  files.erase("los!a-lg.flt");
  EXPECT_NE(CheckDatabase(files), std::vector<std::string>{});
}

TEST(Check, GarbageFilesAreReportedBriefly) {
  DatabaseFiles files = ByLowerName(Built(SourceOf(kRows)));
  std::string garbage(50000, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) {
    // The pattern is the same on each run and goes through all values from 0 to 250, so it mixes
    // valid and invalid symbols.
    garbage[i] = static_cast<char>(i * 7919 % 251);
  }
  for (auto& [name, bytes] : files) {
    bytes = garbage;
  }
  const auto problems = CheckDatabase(files);
  EXPECT_FALSE(problems.empty());
  // With some 200 files of 50000 bytes each, a report for every bad byte would run into the
  // millions; the bound demands that they are summed up.
  EXPECT_LT(problems.size(), 5000u);
}

TEST(Check, LayoutsTheSearchesReadAlikeAreNoInconsistency) {
  // DENVER's records from BOSTON, OHARE twice, MIDWAY, JFK and LGA, as built.
  const DatabaseFiles built =
      ByLowerName(Built(SourceOf("DENVER,BOSTON,,06:00,08:00,UAL,1,D10,\n"
                                 "DENVER,CHICAGO-OHARE,,07:00,08:00,UAL,2,D10,\n"
                                 "DENVER,CHICAGO-OHARE,,12:00,13:00,UAL,3,D10,\n"
                                 "DENVER,CHICAGO-MIDWAY,,08:00,09:00,UAL,4,D10,\n"
                                 "DENVER,NEW YORK-JFK,,09:00,11:00,UAL,5,D10,\n"
                                 "DENVER,NEW YORK-LGA,,10:00,12:00,UAL,6,D10,\n")));
  // The list gives the old record numbers, counted from 1, in their new order. Records are copied
  // from the untouched database, so a slot already overwritten cannot be read back by mistake.
  const auto reordered = [&](std::initializer_list<int> order) {
    DatabaseFiles files = built;
    const std::string& was = built.at("denver!!.flt");
    std::string& now = files.at("denver!!.flt");
    std::size_t at = 4;
    for (const int k : order) {
      now.replace(at, 11, was, 4 + 11 * static_cast<std::size_t>(k - 1), 11);
      at += 11;
    }
    return files;
  };
  // One metropolitan area's groups in another order: the searches read on
  // past the other airports of the area.
  std::vector<std::string> notes;
  // MIDWAY now stands before the two OHARE records and LGA before JFK. Each airport's own records
  // remain together, which is what keeps this acceptable.
  EXPECT_EQ(CheckDatabase(reordered({1, 4, 2, 3, 6, 5}), &notes), std::vector<std::string>{});
  // A group split in two stays a fault, inside an area as well.
  const std::vector<std::string> split = CheckDatabase(reordered({1, 2, 4, 3, 5, 6}));
  EXPECT_NE(
      std::find(split.begin(), split.end(),
                "DENVER!!.flt: record 4: origin CHICAGO-OHARE after CHICAGO-MIDWAY (records are grouped by "
                "origin in ascending order)"),
      split.end())
      << ::testing::PrintToString(split);

  // DENVER's citypair list in another order is a note; a city listed twice
  // (the search would take it twice) is a fault.
  const auto denverList = [&](const std::function<void(std::string&, std::size_t, std::size_t)>& change) {
    // Finds DENVER's record by its start mark 218 and key 43. The byte after them is the number of
    // items and the items follow, so the change receives the position of the first item and their
    // count.
    DatabaseFiles files = built;
    std::string& b = files.at("citypair.dta");
    const std::size_t p = b.find(std::string{data::EncodeSymbol(218), data::EncodeSymbol(43)});
    EXPECT_NE(p, std::string::npos);
    change(b, p + 3, static_cast<std::size_t>(data::SymbolValue(static_cast<std::uint8_t>(b[p + 2]))));
    return files;
  };
  // Emptied so that a note from the reordered records cannot satisfy the search below.
  notes.clear();
  const DatabaseFiles reversed = denverList([](std::string& b, std::size_t at, std::size_t n) {
    std::reverse(b.begin() + at, b.begin() + at + n);
  });
  EXPECT_EQ(CheckDatabase(reversed, &notes), std::vector<std::string>{});
  EXPECT_NE(std::find(notes.begin(), notes.end(), "citypair.dta: DENVER: items not in ascending order"),
            notes.end())
      << ::testing::PrintToString(notes);
  // The last item is overwritten by the first, BOSTON's 17, and the count stays right. The city
  // that stood last is now gone from the list, so the search below asks only that the duplicate is
  // among the problems.
  const DatabaseFiles twice =
      denverList([](std::string& b, std::size_t at, std::size_t n) { b[at + n - 1] = b[at]; });
  const std::vector<std::string> problems = CheckDatabase(twice);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "citypair.dta: DENVER: item 17 listed twice"),
            problems.end())
      << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace tq::tools
