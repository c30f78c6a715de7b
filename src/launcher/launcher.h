// The launcher: runs once before the guide. It loads the window file into the
// screen manager, records the display mode, shows the logo, checks the date
// and the database period, and hands over with a key macro (or unloads the
// screen manager when the user leaves).
#pragma once

#include <string>

#include "data/dbdate.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace tq::launcher {

enum class LaunchEnd {
  kHandedOver,          // "M={Ctrl-2}/" sent: the guide is to run next
  kLeft,                // the user left; "popup u=" was run
  kDateNotSet,          // the PC's date was never set; nothing after the message ran
  kDateFileUnreadable,  // "fltdate.dat" is there but cannot be read; shown, then ended
};

// A file that is there but cannot be read.
struct UnreadableFile {
  std::string path;    // as the system names it
  std::string reason;  // the system's reason: "Permission denied"
};

struct LaunchResult {
  LaunchEnd end = LaunchEnd::kLeft;
  UnreadableFile unreadable;  // with kDateFileUnreadable
};

// Runs the launcher's steps on the machine (a screen manager installed on it
// receives the commands). commandTail: empty for a colour display; noColour
// asks for the monochrome display as a command tail does.
LaunchResult RunLauncher(platform::Machine& machine, const std::string& commandTail, bool noColour = false);

// Whether the NO_COLOR setting (nullptr when unset) asks for no colours: it
// does when it holds anything.
bool NoColourWanted(const char* setting);
// The command tail of a command line: its arguments as one text, blank
// separated (empty ones add nothing).
std::string CommandTail(int argc, const char* const* argv);

// "JAN" .. "DEC" for 1 to 12; empty for any other value.
std::string MonthName(int month);

// The full year of a year value of "fltdate.dat": its last two digits, 80 to
// 99 in the 1900s, 00 to 79 in the 2000s.
int FullYear(int yearValue);

// The period line: "JAN - MAR 1989 FLIGHTS".
std::string PeriodLine(const data::DatabasePeriod& period);

// True when today lies more than one month after the database's last month.
bool OutOfDate(const data::DatabasePeriod& period, const dates::Date& today);

}  // namespace tq::launcher
