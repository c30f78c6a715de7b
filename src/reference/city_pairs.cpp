// CITY PAIRS, MILEAGE and ROUTES of the F5 menu. Each refusal is an error
// window and the end of the command. The distance file is opened for the
// command and read one record per pair, never loaded. ROUTES chooses its
// cities with the one-stop search's mileage limit, widening bands and
// metropolitan rule, and walks the city-pair data as the search does.
#include "reference/city_pairs.h"

#include <algorithm>
#include <optional>

#include "channel/command.h"
#include "data/distance.h"
#include "data/tables.h"
#include "lists/guide_lists.h"
#include "lists/results_window.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "search/mileage_limit.h"

namespace tq::reference {
namespace {

constexpr int kLineWidth = 76;
constexpr int kCellsPerLine = 4;
constexpr int kCellWidth = 19;
constexpr int kListTop = 12, kListLeft = 2, kListRight = 79, kListLowest = 23;
constexpr int kStatusWidth = 78;

constexpr const char* kToNotFound = "   TOCITY NOT FOUND - REENTER ";
constexpr const char* kToAllInCityPairs = "TOCITY CANNOT BE -ALL - REENTER";
constexpr const char* kCityNotFound = "    CITY NOT FOUND - REENTER";
constexpr const char* kFromNotFound = " FROMCITY NOT FOUND - REENTER";
constexpr const char* kToAll = "TOCITY CANNOT BE -ALL-REENTER";
constexpr const char* kFromAll = " FROMCITY CANNOT BE -ALL-REENTER";
constexpr const char* kPairsTitleTail = " HAS DIRECT FLIGHTS FROM THESE CITIES";
constexpr const char* kRoutesTitle = "ONE-STOP CITIES FOR ABOVE CITY PAIR";
constexpr const char* kNoRoutes = "NO ONE-STOP CITIES FOUND";

bool InTable(int city) { return city >= 1 && city <= data::kCityCount; }

std::string Status(int leadingBlanks, std::string_view words) {
  std::string text = std::string(static_cast<std::size_t>(leadingBlanks), ' ') + std::string(words);
  text.resize(kStatusWidth, ' ');
  return text;
}

// The distance file, opened for one command, read a record at a time.
class DistanceFile {
 public:
  explicit DistanceFile(const platform::FileSystem& files) : file_(files.Open(data::kDistanceFileName)) {}
  int Miles(int a, int b) const { return file_ ? data::DistanceBetween(*file_, a, b) : 0; }

 private:
  std::optional<platform::DataFile> file_;
};

// A list of lines in the window below the form, for reference only; Alt-P
// prints it like every other list.
void ShowLines(state::State& state, state::Rooms& rooms, const std::vector<std::string>& lines,
               std::string_view title) {
  search::ItemTable items;
  for (const std::string& line : lines) {
    items.push_back({line, search::LineType::kFixed});
  }
  lists::Rect rect{kListTop, kListLeft, std::min(kListTop + 1 + static_cast<int>(lines.size()), kListLowest),
                   kListRight};
  lists::ShowList({state.machine, state.display, state.lists, rooms}, items, title, rect);
}

}  // namespace

void PrintMileage(platform::TextScreen& screen, int miles) {
  state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kField);
  screen.Locate(7, 45);
  screen.Print(std::string(11, ' '));
  screen.Locate(7, 45);
  screen.Print(" " + std::to_string(miles) + " MILES");
}

std::vector<std::string> CityCellLines(const std::vector<int>& cities) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < cities.size(); i += kCellsPerLine) {
    std::string line;
    for (std::size_t j = i; j < i + kCellsPerLine; ++j) {
      line +=
          j < cities.size() ? "   " + std::string(data::CityName(cities[j])) : std::string(kCellWidth, ' ');
    }
    line.resize(kLineWidth, ' ');
    lines.push_back(line);
  }
  return lines;
}

std::string CityPairsTitle(std::string_view toText) {
  std::string name(toText.substr(0, std::min<std::size_t>(toText.size(), data::kCityNameWidth)));
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ' ' && (i + 1 == name.size() || name[i + 1] == ' ')) {
      name.resize(i);
      break;
    }
  }
  return name + kPairsTitleTail;
}

void ShowCityPairs(state::State& state, state::Rooms& rooms) {
  state.lists.statusText = Status(26, "For Reference Only");
  const int to = state.form.toIndex;
  if (!InTable(to)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kToNotFound);
  }
  if (data::IsAllCity(to)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kToAllInCityPairs);
  }
  const std::vector<std::string> lines = CityCellLines(data::ItemsOf(
      state::LoadedIndex(state.data, state::IndexFile::kCityPair), to, data::IndexKind::kCityPair));
  // A city without flights has nothing to show.
  if (lines.empty()) {
    return;
  }
  ShowLines(state, rooms, lines, CityPairsTitle(state.machine.screen.RowText(3, 39, data::kCityNameWidth)));
}

void ShowMileage(platform::Machine& machine, bool& errorWindowOpen, const state::FormValues& form) {
  const int to = form.toIndex;
  const int from = form.fromIndex;
  if (!InTable(to) || !InTable(from)) {
    return channel::ShowError(machine, errorWindowOpen, kCityNotFound);
  }
  const int miles = to == from ? 0 : DistanceFile(machine.files).Miles(to, from);
  PrintMileage(machine.screen, miles);
}

void ShowRoutes(state::State& state, state::Rooms& rooms) {
  auto& screen = state.machine.screen;
  state::UseColour(screen, state.display, state::ColourRole::kMessage);
  screen.Locate(25, 2);
  screen.Print(Status(33, "Please Wait").substr(0, kStatusWidth - 1));
  state.machine.Present();
  state.lists.statusText = Status(30, "For Reference Only");
  const int to = data::NormaliseToSide(state.form.toIndex);
  const int from = data::NormaliseFromSide(state.form.fromIndex);
  if (!InTable(to)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kToNotFound);
  }
  if (!InTable(from)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kFromNotFound);
  }
  if (data::IsAllCity(to)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kToAll);
  }
  if (data::IsAllCity(from)) {
    return channel::ShowError(state.machine, state.errorWindowOpen, kFromAll);
  }
  const DistanceFile distance(state.machine.files);
  const RoutesResult routes =
      FindRoutes(to, from, state::LoadedIndex(state.data, state::IndexFile::kCityPair),
                 [&](int a, int b) { return distance.Miles(a, b); });
  std::vector<std::string> lines = CityCellLines(routes.cities);
  if (lines.empty()) {
    std::string none = std::string(26, ' ') + kNoRoutes;
    none.resize(kLineWidth, ' ');
    lines.push_back(none);
  }
  ShowLines(state, rooms, lines, kRoutesTitle);
}

}  // namespace tq::reference
