// The flight results list's text. Connections are put in a fixed order by
// an exchange sort with halving gaps (kept exactly, since its tie order is
// what the traveller sees), then grouped to the front by preferred airlines
// and preferred cities. The list holds the non-stop section, then the
// one-stop section, each with a one-line placeholder when it is empty.
#include "search/results_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "data/symbols.h"
#include "search/flight_lines.h"
#include "search/gap_sort.h"

namespace tq::search {
namespace {

// Characters 1, 14, 6 and 7 of a connection: destination, origin, arrival
// hour and minute at the destination.
constexpr std::size_t kKeyOffsets[] = {0, 13, 5, 6};
constexpr std::size_t kFirstLegAirline = 7;
constexpr std::size_t kSecondLegAirline = 19;
constexpr std::size_t kConnectingCity = 1;

unsigned char ByteAt(const std::string& entry, std::size_t offset) {
  return offset < entry.size() ? static_cast<unsigned char>(entry[offset]) : 0;
}

bool KeyGreater(const std::string& a, const std::string& b) {
  for (std::size_t offset : kKeyOffsets) {
    if (ByteAt(a, offset) != ByteAt(b, offset)) {
      return ByteAt(a, offset) > ByteAt(b, offset);
    }
  }
  return false;
}

// The symbols of three table indexes; an empty preference is a byte that
// matches no symbol.
std::array<unsigned char, 3> Symbols(const std::array<int, 3>& indexes) {
  std::array<unsigned char, 3> out{};
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    out[i] =
        indexes[i] == 0 ? kNoAlternativeByte : static_cast<unsigned char>(data::EncodeSymbol(indexes[i]));
  }
  return out;
}

bool AnySet(const std::array<int, 3>& indexes) {
  return std::any_of(indexes.begin(), indexes.end(), [](int i) { return i != 0; });
}

template <typename Match>
void MoveToFront(std::vector<std::string>& connections, Match match) {
  std::stable_partition(connections.begin(), connections.end(), match);
}

std::string Padded(std::string_view words, int before) {
  std::string out(before, ' ');
  out += words;
  out.resize(kLineWidth, ' ');
  return out;
}

std::string Dashes(int pairs) {
  std::string out;
  for (int i = 0; i < pairs; ++i) {
    out += " -";
  }
  return out;
}

const std::string& NonStopHeading() {
  static const std::string line = Padded("NON-STOPS", 32);
  return line;
}
const std::string& OneStopHeading() {
  static const std::string line = Dashes(15) + "  ONE-STOPS" + Dashes(17) + " ";
  return line;
}
const std::string& Separator() {
  static const std::string line = Dashes(38);
  return line;
}
const std::string& AlternativesMark() {
  static const std::string line = Padded("#", 35);
  return line;
}

std::string NonePlaceholder(bool noneAtAnyTime) {
  return noneAtAnyTime ? Padded("NONE AT ANY TIME", 29) : Padded("NONE FOR TIME PERIOD", 27);
}

void AddNonStops(ItemTable& items, const SearchResults& results) {
  items.push_back({NonStopHeading(), LineType::kFixed});
  if (results.nonStops.empty()) {
    items.push_back({NonePlaceholder(results.nonStopNone), LineType::kNonStop});
    return;
  }
  for (const std::string& entry : results.nonStops) {
    items.push_back({ResultLine(1, entry), LineType::kNonStop});
  }
}

void AddConnection(ItemTable& items, const std::string& entry, const ListOptions& options) {
  auto part = [&](int p, LineType type) {
    items.push_back({ConnectionLine(1, p, entry, options.arrivalTimes), type});
  };
  part(1, LineType::kFirstOfPair);
  part(2, LineType::kSecondOfPair);
  if (!options.alternatives) {
    return;
  }
  items.push_back({AlternativesMark(), LineType::kFixed});
  part(3, LineType::kFirstOfPair);
  part(4, LineType::kSecondOfPair);
}

void AddConnections(ItemTable& items, const SearchResults& results, const ListOptions& options,
                    std::size_t limit) {
  items.push_back({OneStopHeading(), LineType::kFixed});
  const std::size_t listed = std::min<std::size_t>(results.connections.size(), limit);
  if (listed == 0) {
    const std::string placeholder =
        options.nonStopOnly ? Padded("NONE REQUESTED", 30) : NonePlaceholder(results.connectionNone);
    items.push_back({placeholder, LineType::kFirstOfPair});
    items.push_back({Separator(), LineType::kSecondOfPair});
    return;
  }
  for (std::size_t c = 0; c < listed; ++c) {
    if (c > 0) {
      items.push_back({Separator(), LineType::kFixed});
    }
    AddConnection(items, results.connections[c], options);
  }
}

}  // namespace

void SortConnections(std::vector<std::string>& connections) { GapHalvingSort(connections, KeyGreater); }

void GroupByAirlines(std::vector<std::string>& connections, const std::array<int, 3>& airlines) {
  if (!AnySet(airlines)) {
    return;
  }
  const auto symbols = Symbols(airlines);
  MoveToFront(connections, [&](const std::string& entry) {
    return std::any_of(symbols.begin(), symbols.end(), [&](unsigned char s) {
      return ByteAt(entry, kFirstLegAirline) == s || ByteAt(entry, kSecondLegAirline) == s;
    });
  });
}

void GroupByCities(std::vector<std::string>& connections, const std::array<int, 3>& cities) {
  if (!AnySet(cities)) {
    return;
  }
  const auto symbols = Symbols(cities);
  MoveToFront(connections, [&](const std::string& entry) {
    return std::any_of(symbols.begin(), symbols.end(),
                       [&](unsigned char s) { return ByteAt(entry, kConnectingCity) == s; });
  });
}

void OrderConnections(std::vector<std::string>& connections, const ListOptions& options) {
  SortConnections(connections);
  GroupByAirlines(connections, options.preferredAirlines);
  GroupByCities(connections, options.preferredCities);
}

ResultsList BuildResultsList(SearchResults& results, const ListOptions& options, std::size_t limit) {
  OrderConnections(results.connections, options);
  ResultsList list;
  AddNonStops(list.items, results);
  AddConnections(list.items, results, options, limit);
  const int m = static_cast<int>(list.items.size());
  list.bottom = m <= kResultsShownEntries ? m + 13 : 24;
  list.shownEntries = std::min(m, kResultsShownEntries);
  list.title = ResultsHeading();
  list.statusText = Padded("Here are Flights You Have Selected", 23);
  list.statusText.resize(78, ' ');
  return list;
}

bool IsFlightLine(std::string_view line) { return line.size() >= 2 && line[1] != ' '; }

}  // namespace tq::search
