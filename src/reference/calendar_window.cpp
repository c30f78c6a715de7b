// The calendar window. It draws its own eight lines (not a list: there is no
// bar), highlights today's day number when today's month is shown, and
// keeps to January 1980 through December 2099.
#include "reference/calendar_window.h"

#include <string>

#include "dates/calendar.h"

namespace tq::reference {

namespace {

using lists::ListKey;
using lists::Rect;

constexpr int kFirstYear = 1980, kLastYear = 2099;
constexpr int kStatusRow = 25, kStatusColumn = 2;
constexpr Rect kStatusRect{kStatusRow, 1, kStatusRow, platform::kCols};
constexpr lists::Colour kStatusColours{14, 0};

class Calendar {
 public:
  Calendar(platform::Machine& machine, const lists::ListColours& colours, std::string_view title,
           lists::ScreenBuffers& buffers, std::string_view status, const dates::Date& today)
      : machine_(machine),
        colours_(colours),
        title_(title),
        buffers_(buffers),
        status_(status),
        today_(today),
        year_(today.year),
        month_(today.month) {}

  void Run(Rect& rect) {
    auto& screen = machine_.screen;
    lists::SaveScreenRect(screen, rect, buffers_[0], buffers_[1]);
    lists::SaveScreenRect(screen, kStatusRect, buffers_[0], buffers_[1]);
    lists::DrawFrame(screen, rect, title_, lists::FrameStyle::kBox, colours_.window, false);
    grid_ = dates::MonthLines(year_, month_, today_);
    Show(rect);
    while (Key(rect)) {
    }
    lists::RestoreScreenRect(screen, rect, buffers_[0], buffers_[1]);
    lists::RestoreScreenRect(screen, kStatusRect, buffers_[0], buffers_[1]);
  }

 private:
  // The month's lines and today's highlight, then the status line.
  void Show(const Rect& rect) {
    DrawLines(rect);
    Highlight(rect);
    lists::WriteAt(machine_.screen, kStatusRow, kStatusColumn, colours_.bar, status_);
  }
  void DrawLines(const Rect& rect) {
    auto& screen = machine_.screen;
    const int rows = rect.bottom - rect.top - 1;
    for (int q = 1; q <= rows && q <= dates::kCalendarLines; ++q) {
      lists::WriteAt(screen, rect.top + q, rect.left + 1, colours_.window,
                     grid_.lines[static_cast<std::size_t>(q - 1)]);
    }
    screen.Locate(1, 1);
  }
  void Highlight(const Rect& rect) {
    if (grid_.todayLine == 0) {
      return;
    }
    std::string day = std::to_string(today_.day);
    day.insert(0, 2 - day.size(), ' ');
    lists::WriteAt(machine_.screen, rect.top + grid_.todayLine, rect.left + 1 + 4 * grid_.todayColumn - 3,
                   colours_.bar, day);
    machine_.screen.Locate(1, 1);
  }
  // Steps the shown month by months (and years); false when out of range.
  bool Step(int months) {
    const int at = year_ * 12 + (month_ - 1) + months;
    if (at < kFirstYear * 12 || at > kLastYear * 12 + 11) {
      return false;
    }
    year_ = at / 12;
    month_ = at % 12 + 1;
    grid_ = dates::MonthLines(year_, month_, today_);
    return true;
  }
  void Move(Rect& rect) {
    lists::OwnWindowMove how;
    how.title = title_;
    how.frame = colours_.window;
    how.prompt = colours_.bar;
    how.fillAttr = 0;
    how.contents = [this](const Rect& r) { DrawLines(r); };
    how.moved = [this](const Rect& r) { Highlight(r); };
    lists::MoveOwnWindow(machine_, rect, buffers_, how);
  }
  // One key; false when the window is finished.
  bool Key(Rect& rect) {
    bool escaped = false;
    switch (lists::ReadListKey(machine_.keyboard)) {
      case ListKey::kScrollLock:
        Move(rect);
        break;
      case ListKey::kUp:
        Changed(rect, Step(1));
        break;
      case ListKey::kDown:
        Changed(rect, Step(-1));
        break;
      case ListKey::kRight:
        Changed(rect, year_ < kLastYear && Step(12));
        break;
      case ListKey::kLeft:
        Changed(rect, year_ > kFirstYear && Step(-12));
        break;
      case ListKey::kEsc:
      case ListKey::kEnter:
        return false;
      case ListKey::kSpace:
        escaped = lists::HideWindow(machine_, rect, buffers_);
        break;
      default:
        break;
    }
    lists::WriteAt(machine_.screen, kStatusRow, kStatusColumn, kStatusColours, status_);
    return !escaped;
  }
  void Changed(const Rect& rect, bool changed) {
    if (changed) {
      Show(rect);
    }
  }

  platform::Machine& machine_;
  const lists::ListColours& colours_;
  std::string_view title_;
  lists::ScreenBuffers& buffers_;
  std::string_view status_;
  dates::Date today_;
  int year_, month_;
  dates::MonthGrid grid_;
};

}  // namespace

void CalendarWindow(platform::Machine& machine, const lists::ListColours& colours, std::string_view title,
                    lists::Rect& rect, lists::ScreenBuffers& buffers, std::string_view status,
                    const dates::Date& today) {
  Calendar(machine, colours, title, buffers, status, today).Run(rect);
}

}  // namespace tq::reference
