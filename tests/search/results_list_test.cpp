// The results list's text: the connection order and its tie order, the
// preferred-airline and preferred-city grouping, the fifteen-connection
// limit, the fixed lines and placeholders with their line types, the entry
// count and the window's rectangle.
#include "search/results_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "search/flight_lines.h"

namespace tq::search {
namespace {

constexpr int kDenver = 43, kChicago = 29, kBoston = 17, kAtlanta = 9, kDallas = 38, kSeattle = 173;
constexpr int kUnited = 104, kDelta = 42, kAmerican = 1, kContinental = 37;
const std::string kNoAlternative(12, static_cast<char>(0xFE));

std::string Leg(int to, int from, int arriveHour, int arriveMinute, int airline, int number) {
  data::FlightRecord r;
  r.origin = from;
  r.departHour = arriveHour > 0 ? arriveHour - 1 : 0;
  r.arriveHour = arriveHour;
  r.arriveMinute = arriveMinute;
  r.airline = airline;
  std::tie(r.numberHundreds, r.numberUnits) = data::FlightNumberParts(number);
  r.equipment = 8;
  return data::EncodeSymbol(to) + data::EncodeRecord(r);
}

struct Connection {
  int to = kDenver, via = kChicago, from = kBoston;
  int arriveHour = 10, arriveMinute = 0;
  int airline1 = kUnited, airline2 = kUnited;
  int id = 1;  // flight number of the first leg, to tell entries apart
  bool alternatives = false;
};

std::string Make(const Connection& c) {
  const std::string into = Leg(c.to, c.via, c.arriveHour, c.arriveMinute, c.airline1, c.id);
  const std::string out = Leg(c.via, c.from, 7, 0, c.airline2, 900);
  if (!c.alternatives) {
    return into + out + kNoAlternative + kNoAlternative;
  }
  return into + out + Leg(c.to, c.via, 11, 0, c.airline1, 800) + Leg(c.via, c.from, 8, 0, c.airline2, 801);
}

// The flight number of the first leg.
int Id(const std::string& entry) {
  return data::FlightNumber(data::DecodeRecord(std::string_view(entry).substr(1)));
}

std::vector<int> Ids(const std::vector<std::string>& entries) {
  std::vector<int> ids;
  ids.reserve(entries.size());
  for (const auto& e : entries) {
    ids.push_back(Id(e));
  }
  return ids;
}

std::string Texts(const ItemTable& items) {
  std::string out;
  for (const ListItem& item : items) {
    out += std::string(LineTypeText(item.type)) + "|" + item.text + "\n";
  }
  return out;
}

ListOptions Options(bool nonStopOnly, bool alternatives) {
  ListOptions o;
  o.nonStopOnly = nonStopOnly;
  o.alternatives = alternatives;
  return o;
}

const std::string kNonStopHeading = std::string(32, ' ') + "NON-STOPS" + std::string(35, ' ');
const std::string kOneStopHeading =
    " - - - - - - - - - - - - - - -  ONE-STOPS - - - - - - - - - - - - - - - - - ";
const std::string kSeparator = " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
const std::string kMark = std::string(35, ' ') + "#" + std::string(40, ' ');
const std::string kNoneAtAnyTime = std::string(29, ' ') + "NONE AT ANY TIME" + std::string(31, ' ');
const std::string kNoneForPeriod = std::string(27, ' ') + "NONE FOR TIME PERIOD" + std::string(29, ' ');
const std::string kNoneRequested = std::string(30, ' ') + "NONE REQUESTED" + std::string(32, ' ');

TEST(ResultsList, FixedLinesAreSeventySixCharacters) {
  for (const std::string* line : {&kNonStopHeading, &kOneStopHeading, &kSeparator, &kMark, &kNoneAtAnyTime,
                                  &kNoneForPeriod, &kNoneRequested}) {
    EXPECT_EQ(line->size(), 76u) << *line;
  }
}

TEST(ResultsList, EmptySectionsGetTheirPlaceholders) {
  struct Case {
    const char* what;
    bool nonStopNone, connectionNone, nonStopOnly;
    std::string nonStopLine, oneStopLine;
  };
  const std::vector<Case> cases = {
      {"nothing at any time", true, true, false, kNoneAtAnyTime, kNoneAtAnyTime},
      {"nothing in the window", false, false, false, kNoneForPeriod, kNoneForPeriod},
      {"mixed flags", true, false, false, kNoneAtAnyTime, kNoneForPeriod},
      {"non-stops only requested", false, true, true, kNoneForPeriod, kNoneRequested},
  };
  for (const Case& c : cases) {
    SearchResults results;
    results.nonStopNone = c.nonStopNone;
    results.connectionNone = c.connectionNone;
    const ResultsList list = BuildResultsList(results, Options(c.nonStopOnly, false));
    const ItemTable expected = {{kNonStopHeading, LineType::kFixed},
                                {c.nonStopLine, LineType::kNonStop},
                                {kOneStopHeading, LineType::kFixed},
                                {c.oneStopLine, LineType::kFirstOfPair},
                                {kSeparator, LineType::kSecondOfPair}};
    EXPECT_EQ(Texts(list.items), Texts(expected)) << c.what;
    EXPECT_EQ(list.top, 12);
    EXPECT_EQ(list.left, 2);
    EXPECT_EQ(list.bottom, 18) << c.what;
    EXPECT_EQ(list.right, 79);
    EXPECT_EQ(list.shownEntries, 5);
    EXPECT_FALSE(IsFlightLine(list.items[1].text)) << c.what;
    EXPECT_FALSE(IsFlightLine(list.items[3].text)) << c.what;
  }
}

TEST(ResultsList, NonStopsAndConnectionsWithAndWithoutAlternatives) {
  SearchResults results;
  results.nonStops = {Leg(kDenver, kBoston, 9, 0, kUnited, 11), Leg(kDenver, kBoston, 8, 0, kDelta, 12)};
  Connection first;
  first.alternatives = true;
  Connection second;
  second.arriveHour = 12;
  second.id = 2;
  results.connections = {Make(second), Make(first)};

  for (bool alternatives : {false, true}) {
    SearchResults copy = results;
    ListOptions options = Options(false, alternatives);
    const ResultsList list = BuildResultsList(copy, options);
    ItemTable expected = {{kNonStopHeading, LineType::kFixed},
                          {ResultLine(1, results.nonStops[0]), LineType::kNonStop},
                          {ResultLine(1, results.nonStops[1]), LineType::kNonStop},
                          {kOneStopHeading, LineType::kFixed}};
    for (const std::string& entry : {Make(first), Make(second)}) {
      if (entry != Make(first)) {
        expected.push_back({kSeparator, LineType::kFixed});
      }
      expected.push_back({ConnectionLine(1, 1, entry, false), LineType::kFirstOfPair});
      expected.push_back({ConnectionLine(1, 2, entry, false), LineType::kSecondOfPair});
      if (!alternatives) {
        continue;
      }
      expected.push_back({kMark, LineType::kFixed});
      expected.push_back({ConnectionLine(1, 3, entry, false), LineType::kFirstOfPair});
      expected.push_back({ConnectionLine(1, 4, entry, false), LineType::kSecondOfPair});
    }
    EXPECT_EQ(Texts(list.items), Texts(expected)) << alternatives;
    EXPECT_TRUE(IsFlightLine(list.items[1].text));
    EXPECT_TRUE(IsFlightLine(list.items[4].text));
  }
  // The second connection's missing alternatives show as message lines.
  SearchResults copy = results;
  const ResultsList list = BuildResultsList(copy, Options(false, true));
  EXPECT_NE(list.items[13].text.find("NO SHORT/LATE CONNECT"), std::string::npos);
  EXPECT_NE(list.items[14].text.find("NO NEXT CONNECT"), std::string::npos);
  EXPECT_FALSE(IsFlightLine(list.items[13].text));
}

TEST(ResultsList, EntryCountAndWindowRows) {
  struct Case {
    int nonStops, connections;
    bool alternatives;
    int entries, bottom, shown;
  };
  // m = 2 + max(N, 1) + (2 when C = 0, else L x min(C, 15) - 1).
  const std::vector<Case> cases = {
      {0, 0, false, 5, 18, 5},   {3, 0, true, 7, 20, 7},    {1, 1, false, 5, 18, 5},
      {1, 1, true, 8, 21, 8},    {6, 0, false, 10, 23, 10}, {7, 0, false, 11, 24, 11},
      {8, 0, false, 12, 24, 11}, {0, 3, false, 11, 24, 11}, {2, 20, false, 48, 24, 11},
      {2, 20, true, 93, 24, 11}, {0, 15, true, 92, 24, 11}, {40, 16, false, 86, 24, 11},
  };
  for (const Case& c : cases) {
    SearchResults results;
    for (int i = 0; i < c.nonStops; ++i) {
      results.nonStops.push_back(Leg(kDenver, kBoston, 9, i, kUnited, i + 1));
    }
    for (int i = 0; i < c.connections; ++i) {
      Connection conn;
      conn.arriveMinute = i;
      conn.id = i + 1;
      conn.alternatives = c.alternatives;
      results.connections.push_back(Make(conn));
    }
    const ResultsList list = BuildResultsList(results, Options(false, c.alternatives));
    EXPECT_EQ(static_cast<int>(list.items.size()), c.entries) << c.nonStops << " " << c.connections;
    EXPECT_EQ(list.bottom, c.bottom) << c.nonStops << " " << c.connections;
    EXPECT_EQ(list.shownEntries, c.shown) << c.nonStops << " " << c.connections;
  }
}

TEST(ResultsList, TwentyConnectionsListFifteenTheLastWithFiveLines) {
  SearchResults results;
  for (int i = 20; i >= 1; --i) {
    Connection conn;
    conn.arriveMinute = i;
    conn.id = i;
    conn.alternatives = true;
    results.connections.push_back(Make(conn));
  }
  const ResultsList list = BuildResultsList(results, Options(false, true));
  ASSERT_EQ(list.items.size(), 2u + 1u + 6u * 15u - 1u);
  EXPECT_EQ(results.connections.size(), 20u);  // all kept, in the list's order
  EXPECT_EQ(Id(results.connections[0]), 1);
  EXPECT_EQ(Id(results.connections[14]), 15);
  const ItemTable tail(list.items.end() - 5, list.items.end());
  EXPECT_EQ(tail[0].text, ConnectionLine(1, 1, results.connections[14], false));
  EXPECT_EQ(tail[1].type, LineType::kSecondOfPair);
  EXPECT_EQ(tail[2].text, kMark);
  EXPECT_EQ(tail[4].text, ConnectionLine(1, 4, results.connections[14], false));
  EXPECT_EQ(tail[4].type, LineType::kSecondOfPair);
}

TEST(ResultsList, SortKeyIsDestinationOriginThenArrival) {
  struct Case {
    const char* what;
    std::vector<Connection> connections;
    std::vector<int> order;
  };
  auto c = [](int to, int from, int hour, int minute, int id) {
    Connection conn;
    conn.to = to;
    conn.from = from;
    conn.arriveHour = hour;
    conn.arriveMinute = minute;
    conn.id = id;
    return conn;
  };
  const std::vector<Case> cases = {
      {"arrival time",
       {c(kDenver, kBoston, 11, 0, 1), c(kDenver, kBoston, 9, 30, 2), c(kDenver, kBoston, 9, 5, 3)},
       {3, 2, 1}},
      {"origin before arrival",
       {c(kDenver, kBoston, 6, 0, 1), c(kDenver, kAtlanta, 22, 0, 2), c(kDenver, kBoston, 5, 0, 3)},
       {2, 3, 1}},
      {"destination first (twin TO airports)",
       {c(kDallas, kAtlanta, 6, 0, 1), c(kChicago, kSeattle, 23, 0, 2), c(kDallas, kAtlanta, 5, 0, 3)},
       {2, 3, 1}},
      // Equal keys: the pass with gap 2 swaps 1 and 3, so 3 stands before 2;
      // a stable sort would give 2, 3, 4.
      {"tie order of the exact procedure",
       {c(kDenver, kBoston, 12, 0, 1), c(kDenver, kBoston, 9, 0, 2), c(kDenver, kBoston, 9, 0, 3),
        c(kDenver, kBoston, 9, 0, 4)},
       {3, 2, 4, 1}},
  };
  for (const Case& test : cases) {
    std::vector<std::string> entries;
    for (const Connection& conn : test.connections) {
      entries.push_back(Make(conn));
    }
    SortConnections(entries);
    EXPECT_EQ(Ids(entries), test.order) << test.what;
  }
}

TEST(ResultsList, SortOrdersAnyInputByKey) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      Connection conn;
      conn.to = random() % 2 ? kDenver : kDallas;
      conn.from = random() % 2 ? kBoston : kAtlanta;
      conn.arriveHour = static_cast<int>(random() % 3);
      conn.arriveMinute = static_cast<int>(random() % 2);
      conn.id = i + 1;
      entries.push_back(Make(conn));
    }
    SortConnections(entries);
    auto key = [](const std::string& e) { return std::string{e[0], e[13], e[5], e[6]}; };
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const std::string a = key(entries[i - 1]), b = key(entries[i]);
      EXPECT_FALSE(std::lexicographical_compare(
          b.begin(), b.end(), a.begin(), a.end(),
          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); }))
          << "round " << round << " at " << i;
    }
  }
}

TEST(ResultsList, PreferredAirlinesThenPreferredCitiesMoveToTheFront) {
  // Arrival order 1 .. 6 after the sort.
  auto c = [](int hour, int via, int airline1, int airline2) {
    Connection conn;
    conn.arriveHour = hour;
    conn.id = hour;
    conn.via = via;
    conn.airline1 = airline1;
    conn.airline2 = airline2;
    return conn;
  };
  const std::vector<Connection> connections = {
      c(6, kAtlanta, kDelta, kDelta),     c(5, kChicago, kUnited, kAmerican),
      c(4, kAtlanta, kUnited, kUnited),   c(3, kChicago, kContinental, kUnited),
      c(2, kAtlanta, kAmerican, kUnited), c(1, kChicago, kUnited, kUnited)};
  struct Case {
    const char* what;
    std::array<int, 3> airlines, cities;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {"no preferences", {0, 0, 0}, {0, 0, 0}, {1, 2, 3, 4, 5, 6}},
      {"airline on either leg", {kAmerican, 0, 0}, {0, 0, 0}, {2, 5, 1, 3, 4, 6}},
      {"any of three airlines", {0, kContinental, kDelta}, {0, 0, 0}, {3, 6, 1, 2, 4, 5}},
      {"connecting city", {0, 0, 0}, {0, kAtlanta, 0}, {2, 4, 6, 1, 3, 5}},
      {"cities decide, each group in airline order", {kAmerican, 0, 0}, {kAtlanta, 0, 0}, {2, 4, 6, 5, 1, 3}},
      {"a preferred city nobody connects through", {0, 0, 0}, {kSeattle, 0, 0}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& test : cases) {
    SearchResults results;
    for (const Connection& conn : connections) {
      results.connections.push_back(Make(conn));
    }
    ListOptions options = Options(false, false);
    options.preferredAirlines = test.airlines;
    options.preferredCities = test.cities;
    const ResultsList list = BuildResultsList(results, options);
    EXPECT_EQ(Ids(results.connections), test.order) << test.what;
    EXPECT_EQ(list.items[3].text, ConnectionLine(1, 1, results.connections[0], false)) << test.what;
  }
}

TEST(ResultsList, TitleStatusTextAndPrintTitle) {
  SearchResults results;
  const ResultsList list = BuildResultsList(results, Options(false, false));
  EXPECT_EQ(list.title, ResultsHeading());
  EXPECT_EQ(list.statusText,
            std::string(23, ' ') + "Here are Flights You Have Selected" + std::string(21, ' '));
  EXPECT_EQ(list.statusText.size(), 78u);
  EXPECT_TRUE(list.boxTitle);
}

TEST(ResultsList, ChosenLinesThatArePlaced) {
  EXPECT_TRUE(IsFlightLine(" DENVER"));
  EXPECT_FALSE(IsFlightLine(""));
  EXPECT_FALSE(IsFlightLine("  "));
  EXPECT_FALSE(IsFlightLine(kNoneRequested));
  EXPECT_FALSE(IsFlightLine(std::string(19, ' ') + "NO SHORT/LATE CONNECT FOR ABOVE FLIGHT"));
}

}  // namespace
}  // namespace tq::search
