// The route map's colours: the inks of the canvas and the roles of the
// text around it, for a colour display and a monochrome one (attributes
// only: bright, underline, reverse), in one table each.
#pragma once

#include <array>
#include <cstdint>

#include "atlas/map_screen.h"
#include "map/canvas.h"

namespace tq::atlas {

// Inks, weakest first: a cell shows the strongest drawn into it.
enum InkRole : map::Ink {
  kNoInk,
  kStateInk,
  kBorderInk,
  kLandInk,
  kFrameInk,
  kRouteInk,
  kViaInk,
  kNonStopInk,
  kChosenInk,
  kInkCount
};

enum class Role {
  kBar,
  kField,
  kPanel,
  kHeading,
  kPanelBar,
  kCity,
  kRouteCity,
  kChosenCity,
  kLabel,
  kChosenLabel,
  kMessage,
  kHelp,
  kMenuBar,
  kCount
};

// Colours of the colour display, then the monochrome one (attributes only).
inline constexpr std::array<std::array<std::uint8_t, kInkCount>, 2> kInkAttr = {{
    {0x07, 0x08, 0x06, 0x02, 0x08, 0x0E, 0x0D, 0x0B, 0x0F},
    {0x07, 0x07, 0x07, 0x07, 0x07, 0x0F, 0x01, 0x0F, 0x0F},
}};
inline constexpr std::array<std::array<std::uint8_t, static_cast<int>(Role::kCount)>, 2> kRoleAttr = {{
    {0x1F, 0x1E, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x0C, 0x07, 0x0F, 0x4F, 0x1F, 0x0E},
    {0x70, 0x70, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x70, 0x70, 0x07},
}};

// The attribute of a role on the display in use.
inline std::uint8_t Attr(const Look& look, Role role) {
  return kRoleAttr[look.mono ? 1 : 0][static_cast<std::size_t>(role)];
}
// The attributes of the inks on the display in use.
inline const std::array<std::uint8_t, kInkCount>& InkAttrs(const Look& look) {
  return kInkAttr[look.mono ? 1 : 0];
}

}  // namespace tq::atlas
