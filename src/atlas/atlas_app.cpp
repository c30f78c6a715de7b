// The route map's loop: draw, wait for a key (following terminal resizes
// meanwhile), act. A city is typed as in the query form: the first letters
// are enough, the first city of the table that begins with them wins.
#include "atlas/atlas_app.h"

#include <algorithm>
#include <cctype>

#include "atlas/windows.h"
#include "data/tables.h"
#include "form/name_match.h"
#include "lists/list_window.h"
#include "map/projection.h"

namespace tq::atlas {

namespace {

constexpr int kNameWidth = data::kCityNameWidth;
constexpr int kResizeLookMs = 200;
constexpr lists::Rect kCityRect{2, 62, 23, 79};

constexpr const char* kCityNotFound = "CITY NOT FOUND - REENTER";
constexpr const char* kNoFlights = " HAS NO FLIGHTS IN THIS DATABASE";
constexpr const char* kAllArea = " IS AN AREA - CHOOSE ONE OF ITS AIRPORTS";
constexpr const char* kSameCity = "FROM AND TO ARE THE SAME CITY";
constexpr const char* kUnreadable = "CANNOT READ ";

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return std::string(text);
}

bool NameCharacter(char ch) {
  return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == ' ' || ch == '-' || ch == '.' ||
         ch == '\'' || ch == '/';
}

class AtlasRun {
 public:
  AtlasRun(platform::Machine& machine, RouteData& data, const AtlasSetup& setup)
      : machine_(machine),
        data_(data),
        setup_(setup),
        outlines_(ProjectOutlines(setup.outlines)),
        view_(1, 1) {
    cities_ = data.Cities();
    // Names of the busiest airports are placed first.
    std::stable_sort(cities_.begin(), cities_.end(),
                     [&](int a, int b) { return data_.PairCount(a) > data_.PairCount(b); });
    if (!setup.outlineError.empty()) {
      standing_ = "NO MAP OUTLINES: " + setup.outlineError;
    }
    state_.message = standing_;
    Relayout();
    view_.Reset();
    machine_.keyboard.SetBeforeWait([this] { Show(); });
  }
  ~AtlasRun() {
    machine_.keyboard.SetBeforeWait([this] { machine_.Present(); });
  }
  AtlasRun(const AtlasRun&) = delete;
  AtlasRun& operator=(const AtlasRun&) = delete;

  AtlasEnd Run() {
    for (;;) {
      while (!machine_.keyboard.WaitForKey(kResizeLookMs)) {
      }
      const KeyAction key = ActionOf(machine_.keyboard.ReadKey(), state_.typing && !state_.menuBar);
      dirty_ = true;
      if (state_.menuBar ? MenuKey(key) : key.action == Action::kLeave) {
        return AtlasEnd::kLeft;
      }
      if (!state_.menuBar) {
        Act(key);
      }
    }
  }

 private:
  // Follows the terminal's size; draws and shows the screen.
  void Show() {
    const auto size = machine_.display.CellSize();
    const bool resized = std::max(size.rows, platform::kRows) != layout_.rows ||
                         std::max(size.cols, platform::kCols) != layout_.cols;
    if (resized) {
      Relayout();
    }
    if (resized || dirty_) {
      DrawScreen(grid_, layout_, view_, outlines_, cities_, state_, setup_.look);
      dirty_ = false;
    }
    machine_.display.PresentCells(grid_);
  }

  void Relayout() {
    const auto size = machine_.display.CellSize();
    // Below 80 x 25 the platform's notice shows; the map keeps that size.
    layout_ = LayoutFor(std::max(size.rows, platform::kRows), std::max(size.cols, platform::kCols),
                        state_.from != 0);
    view_.Resize(layout_.mapCols * 2, layout_.mapRows * 4);
  }

  void Act(const KeyAction& key) {
    if (state_.help) {
      state_.help = false;
      return;
    }
    if (key.action != Action::kNone) {
      const std::string unreadable = UnreadableMessage();
      state_.message = unreadable.empty() ? standing_ : unreadable;
    }
    switch (key.action) {
      case Action::kCharacter:
        return Type(key.ch);
      case Action::kBackspace:
        if (state_.typing && !state_.typed.empty()) {
          state_.typed.pop_back();
        }
        return;
      case Action::kEnter:
        return Enter();
      case Action::kTab:
        return Tab();
      case Action::kDelete:
        return Clear();
      case Action::kHelp:
        state_.help = true;
        return;
      case Action::kCityList:
        return CityList();
      case Action::kMenu:
        state_.menuBar = 0;
        return;
      case Action::kNextCity:
      case Action::kPreviousCity:
        return MoveChoice(key.action == Action::kNextCity ? 1 : -1);
      default:
        return Move(key.action);
    }
  }

  // A key in the open menu: the bar moves, a letter goes to its item,
  // Enter takes it, Esc closes the menu. True when Exit was taken.
  bool MenuKey(const KeyAction& key) {
    int& bar = *state_.menuBar;
    switch (key.action) {
      case Action::kPanUp:
      case Action::kPreviousCity:
        bar = (bar + kMenuCount - 1) % kMenuCount;
        return false;
      case Action::kPanDown:
      case Action::kNextCity:
        bar = (bar + 1) % kMenuCount;
        return false;
      case Action::kCharacter:
        if (const auto item = MenuItemOfLetter(key.ch)) {
          bar = static_cast<int>(*item);
        }
        return false;
      case Action::kLeave:
      case Action::kMenu:
        state_.menuBar.reset();
        return false;
      case Action::kEnter:
        break;
      default:
        return false;
    }
    const MenuItem item = MenuItemAt(bar);
    state_.menuBar.reset();
    switch (item) {
      case MenuItem::kCities:
        CityList();
        return false;
      case MenuItem::kWholeMap:
        view_.Reset();
        return false;
      case MenuItem::kKeys:
        state_.help = true;
        return false;
      case MenuItem::kExit:
        break;
    }
    return true;
  }

  void Move(Action action) {
    switch (action) {
      case Action::kPanLeft:
        return view_.Pan(-1, 0);
      case Action::kPanRight:
        return view_.Pan(1, 0);
      case Action::kPanUp:
        return view_.Pan(0, -1);
      case Action::kPanDown:
        return view_.Pan(0, 1);
      case Action::kZoomIn:
        return view_.Zoom(1);
      case Action::kZoomOut:
        return view_.Zoom(-1);
      case Action::kWholeMap:
        return view_.Reset();
      default:
        return;
    }
  }

  void Type(char ch) {
    if (!state_.typing) {
      state_.typing = true;
      state_.typed.clear();
    }
    if (static_cast<int>(state_.typed.size()) < kNameWidth) {
      state_.typed += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
  }

  // A typed name left with Tab is taken as Enter takes it; one that is no
  // city keeps its field.
  void Tab() {
    const Field left = state_.field;
    if (state_.typing && !state_.typed.empty() && !TakeTyped()) {
      return;
    }
    state_.typing = false;
    state_.field = left == Field::kFrom ? Field::kTo : Field::kFrom;
  }

  // The typed name as the active field's city; false (with the message) when refused.
  bool TakeTyped() {
    const auto found = form::FindName(state_.typed, std::span<const std::string_view>(data::kCityNames),
                                      data::kCityCount, kNameWidth);
    if (!found) {
      state_.message = kCityNotFound;
      return false;
    }
    return Choose(*found);
  }

  void Enter() {
    if (state_.typing) {
      TakeTyped();
      return;
    }
    // Enter on a destination of the panel: the other end of a route.
    const std::vector<int> panel = PanelCities(state_);
    if (!state_.pair && state_.choice < static_cast<int>(panel.size())) {
      state_.field = Field::kTo;
      Choose(panel[static_cast<std::size_t>(state_.choice)]);
    }
  }

  // Sets the active field to a city (typed or from the list) and shows its
  // routes; false (with the message) when the city cannot be chosen.
  bool Choose(int city) {
    const std::string name = Trimmed(data::CityName(city));
    if (data::IsAllCity(city)) {
      state_.message = name + kAllArea;
      return false;
    }
    city = data::NormaliseToSide(city);
    if (std::find(data_.Cities().begin(), data_.Cities().end(), city) == data_.Cities().end()) {
      state_.message = name + kNoFlights;
      return false;
    }
    const int other = state_.field == Field::kFrom ? state_.to : state_.from;
    if (city == other) {
      state_.message = kSameCity;
      return false;
    }
    state_.typing = false;
    state_.typed.clear();
    (state_.field == Field::kFrom ? state_.from : state_.to) = city;
    if (state_.from == 0) {
      state_.field = Field::kFrom;  // a TO alone waits for its FROM
    }
    Refresh();
    return true;
  }

  void Clear() {
    if (state_.typing) {
      state_.typing = false;
      state_.typed.clear();
      return;
    }
    (state_.field == Field::kFrom ? state_.from : state_.to) = 0;
    Refresh();
  }

  // The routes of the chosen cities, read anew.
  void Refresh() {
    state_.routes.reset();
    state_.pair.reset();
    state_.choice = 0;
    state_.panelTop = 0;
    if (state_.from != 0 && state_.to != 0) {
      state_.pair = data_.Between(state_.from, state_.to);
    } else if (state_.from != 0) {
      state_.routes = data_.RoutesOf(state_.from);
    }
    if (const std::string unreadable = UnreadableMessage(); !unreadable.empty()) {
      state_.message = unreadable;
    }
    Relayout();
    KeepInSight(state_.from);
  }

  std::string UnreadableMessage() {
    const std::string file = data_.TakeUnreadable();
    return file.empty() ? std::string() : kUnreadable + file;
  }

  // A chosen city out of the view brings the view to it.
  void KeepInSight(int city) {
    const auto placed = CityPlace(city);
    if (placed && !view_.Shows(view_.ToDots(placed->at))) {
      view_.CentreOn(placed->at);
    }
  }

  void MoveChoice(int step) {
    const int count = static_cast<int>(PanelCities(state_).size());
    if (count == 0) {
      return;
    }
    state_.choice = std::clamp(state_.choice + step, 0, count - 1);
    const int rows = PanelRows(layout_, state_);
    state_.panelTop = std::clamp(state_.panelTop, state_.choice - rows + 1, state_.choice);
  }

  // F2: the guide's city list, on the text screen, for the active field.
  void CityList() {
    search::ItemTable items;
    for (std::string_view name : data::kCityNames) {
      items.push_back({std::string(name), search::LineType::kFixed});
    }
    lists::ListSettings settings;
    settings.title = "CITIES";
    settings.status =
        std::string(state_.field == Field::kFrom ? "Select FROM City From List" : "Select TO City From List");
    settings.status.resize(78, ' ');
    machine_.screen = platform::TextScreen();
    machine_.keyboard.SetBeforeWait([this] { machine_.Present(); });
    lists::Rect rect = kCityRect;
    const lists::ListChoice choice =
        lists::ListWindow(machine_, items, rect, listWindow_, buffers_, settings);
    machine_.keyboard.SetBeforeWait([this] { Show(); });
    if (choice.Chosen() && choice.index1 >= 1) {
      Choose(choice.index1);
    }
  }

  platform::Machine& machine_;
  RouteData& data_;
  const AtlasSetup& setup_;
  std::vector<ProjectedOutline> outlines_;
  std::vector<int> cities_;
  Layout layout_;
  map::View view_;
  ScreenState state_;
  platform::CellGrid grid_;
  lists::WindowState listWindow_;
  lists::ScreenBuffers buffers_;
  bool dirty_ = true;     // the grid must be drawn again
  std::string standing_;  // said while nothing else is (no outlines)
};

}  // namespace

KeyAction ActionOf(const platform::Key& key, bool typing) {
  if (const std::optional<char> typed = key.Character()) {
    const char ch = *typed;
    switch (ch) {
      case '\x1b':
      case '\x03':  // Ctrl-C, which the terminal delivers as a key
        return {Action::kLeave};
      case '\r':
      case '\n':
        return {Action::kEnter};
      case '\t':
        return {Action::kTab};
      case '\b':
      case '\x7f':
        return {Action::kBackspace};
      case '+':
        return {Action::kZoomIn};
      case '-':
        if (!typing) {
          return {Action::kZoomOut};
        }
        break;
      default:
        break;
    }
    if (NameCharacter(ch) && (typing || ch != ' ')) {
      return {Action::kCharacter, ch};
    }
    return {};
  }
  switch (key.Scan()) {
    case platform::scan::kF1:
      return {Action::kHelp};
    case platform::scan::kF2:
      return {Action::kCityList};
    case platform::scan::kF10:
      return {Action::kMenu};
    case platform::scan::kLeft:
      return {Action::kPanLeft};
    case platform::scan::kRight:
      return {Action::kPanRight};
    case platform::scan::kUp:
      return {Action::kPanUp};
    case platform::scan::kDown:
      return {Action::kPanDown};
    case platform::scan::kHome:
      return {Action::kWholeMap};
    case platform::scan::kPgDn:
      return {Action::kNextCity};
    case platform::scan::kPgUp:
      return {Action::kPreviousCity};
    case platform::scan::kDel:
      return {Action::kDelete};
    case platform::scan::kShiftTab:
      return {Action::kTab};
    default:
      return {};
  }
}

AtlasEnd RunAtlas(platform::Machine& machine, RouteData& data, const AtlasSetup& setup) {
  AtlasRun run(machine, data, setup);
  return run.Run();
}

}  // namespace tq::atlas
