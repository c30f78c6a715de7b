// The calendar window (F4): one month as a grid of weeks with today's day
// highlighted; the arrows change the month or the year, Scroll Lock moves
// the window, Space hides it, Esc or Enter closes it. Nothing is chosen.
#pragma once

#include <string_view>

#include "dates/dates.h"
#include "lists/list_window.h"
#include "platform/machine.h"

namespace tq::reference {

// Shows the calendar for today's month in rect (written back where the
// window ends up), with title and status text, saving and restoring the
// screen under it through buffers.
void CalendarWindow(platform::Machine& machine, const lists::ListColours& colours, std::string_view title,
                    lists::Rect& rect, lists::ScreenBuffers& buffers, std::string_view status,
                    const dates::Date& today);

}  // namespace tq::reference
