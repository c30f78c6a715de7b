// The route map's windows around the map: the top line with the FROM and
// TO fields, the bottom line with the keys or a message, the keys window
// (F1) and the menu (F10).
#include "atlas/windows.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "atlas/looks.h"
#include "data/tables.h"

namespace tq::atlas {

namespace {

constexpr int kNameWidth = data::kCityNameWidth;
constexpr int kFromCol = 23, kToCol = 47;  // the fields' text
constexpr int kMenuTop = 2, kMenuLeft = 2;

constexpr const char* kTitle = " TQ ROUTE MAPS";
constexpr const char* kKeys = " F1-Keys F2-Cities F10-Menu Tab-From/To Arrows-Pan +/-Zoom Home-Map Esc-Leave";
constexpr std::array<const char*, 13> kHelpLines = {
    "Type a city, Enter: its routes    ", "F2          the list of cities    ",
    "Tab         between FROM and TO   ", "PgDn, PgUp  next, previous city   ",
    "Enter       route to that city    ", "Del         leave FROM or TO empty",
    "Arrows      move the map          ", "+ and -     zoom in and out       ",
    "Home        the whole map         ", "F10         the menu              ",
    "Esc         leave the map         ", "                                  ",
    "     Any key closes this window   ",
};

struct MenuEntry {
  MenuItem item;
  const char* text;  // its first letter (after the blank) chooses it
};
constexpr std::array<MenuEntry, kMenuCount> kMenuItems = {{
    {MenuItem::kCities, " Cities          F2 "},
    {MenuItem::kWholeMap, " Whole map     Home "},
    {MenuItem::kKeys, " Keys            F1 "},
    {MenuItem::kExit, " Exit           Esc "},
}};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A frame of box characters (or ASCII) filled with blanks, a title on top.
void DrawBox(platform::CellGrid& grid, int top, int left, int height, int width, std::string_view title,
             std::uint8_t attr, const Look& look) {
  grid.Fill(top, left, top + height - 1, left + width - 1, attr);
  const char32_t h = look.unicode ? U'\u2500' : U'-', v = look.unicode ? U'\u2502' : U'|';
  for (int c = left; c < left + width; ++c) {
    grid.Put(top, c, h, attr);
    grid.Put(top + height - 1, c, h, attr);
  }
  for (int r = top; r < top + height; ++r) {
    grid.Put(r, left, v, attr);
    grid.Put(r, left + width - 1, v, attr);
  }
  const std::array<char32_t, 4> corners =
      look.unicode ? std::array<char32_t, 4>{U'\u250C', U'\u2510', U'\u2514', U'\u2518'}
                   : std::array<char32_t, 4>{U'+', U'+', U'+', U'+'};
  grid.Put(top, left, corners[0], attr);
  grid.Put(top, left + width - 1, corners[1], attr);
  grid.Put(top + height - 1, left, corners[2], attr);
  grid.Put(top + height - 1, left + width - 1, corners[3], attr);
  grid.Text(top, left + (width - static_cast<int>(title.size())) / 2, title, attr);
}

std::string FieldText(const ScreenState& state, Field field) {
  if (state.typing && state.field == field) {
    return Padded(state.typed, kNameWidth);
  }
  const int city = field == Field::kFrom ? state.from : state.to;
  return Padded(city != 0 ? std::string(data::CityName(city)) : std::string(), kNameWidth);
}

}  // namespace

void DrawBars(platform::CellGrid& grid, const Layout& layout, const ScreenState& state, const Look& look) {
  const std::uint8_t bar = Attr(look, Role::kBar);
  grid.Fill(1, 1, 1, layout.cols, bar);
  grid.Text(1, 1, kTitle, bar);
  grid.Text(1, kFromCol - 6, "FROM:", bar);
  grid.Text(1, kToCol - 4, "TO:", bar);
  grid.Text(1, kFromCol, FieldText(state, Field::kFrom), Attr(look, Role::kField));
  grid.Text(1, kToCol, FieldText(state, Field::kTo), Attr(look, Role::kField));
  const bool message = !state.message.empty();
  grid.Fill(layout.rows, 1, layout.rows, layout.cols, message ? Attr(look, Role::kMessage) : bar);
  grid.Text(layout.rows, 1, message ? " " + state.message : std::string(kKeys),
            message ? Attr(look, Role::kMessage) : bar);
  grid.cursorVisible = state.typing;
  grid.cursorRow = 1;
  grid.cursorCol = (state.field == Field::kFrom ? kFromCol : kToCol) +
                   std::min(static_cast<int>(state.typed.size()), kNameWidth - 1);
}

void DrawHelp(platform::CellGrid& grid, const Layout& layout, const Look& look) {
  const int width = 38;
  const int height = static_cast<int>(kHelpLines.size()) + 2;
  const int top = std::max(2, (layout.rows - height) / 2);
  const int left = std::max(1, (layout.cols - width) / 2);
  const std::uint8_t attr = Attr(look, Role::kHelp);
  DrawBox(grid, top, left, height, width, " KEYS ", attr, look);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    grid.Text(top + 1 + static_cast<int>(i), left + 2, kHelpLines[i], attr);
  }
}

void DrawMenu(platform::CellGrid& grid, int bar, const Look& look) {
  const int width = 22;
  const int height = static_cast<int>(kMenuItems.size()) + 2;
  const std::uint8_t attr = Attr(look, Role::kHelp);
  DrawBox(grid, kMenuTop, kMenuLeft, height, width, " MENU ", attr, look);
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
    const bool chosen = static_cast<int>(i) == bar;
    grid.Text(kMenuTop + 1 + static_cast<int>(i), kMenuLeft + 1, kMenuItems[i].text,
              chosen ? Attr(look, Role::kMenuBar) : attr);
  }
}

std::optional<MenuItem> MenuItemOfLetter(char letter) {
  for (const MenuEntry& entry : kMenuItems) {
    if (std::toupper(static_cast<unsigned char>(letter)) == entry.text[1]) {
      return entry.item;
    }
  }
  return std::nullopt;
}

MenuItem MenuItemAt(int bar) {
  return kMenuItems[static_cast<std::size_t>(std::clamp(bar, 0, kMenuCount - 1))].item;
}

}  // namespace tq::atlas
