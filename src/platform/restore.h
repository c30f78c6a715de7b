// Giving the terminal back on every way out: normal end (atexit), SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and crashes restore the saved terminal modes and
// send the reset bytes, then the signal takes its default course. A signal
// that ends the program also removes the one file named for it (a record
// that lives only as long as the run). Also
// notices window size changes (SIGWINCH). Signal handlers cannot be handed
// any state, so this module keeps the one process-wide copy of it; only one
// terminal can be open at a time.
#pragma once

#include <termios.h>

#include <string_view>

namespace tq::platform::restore {

// Takes over the signals for the terminal whose modes are read now from
// the descriptors (those that are terminals). False when a terminal is
// already open.
bool Install(int inputFd, int outputFd);
// Gives the signals back to their previous handlers.
void Uninstall();
// Bytes that leave the terminal's screen mode (at most 255 are kept).
void SetResetBytes(std::string_view bytes);
// Armed: the terminal is in screen mode and must be restored on the way out.
void SetArmed(bool armed);
// Restores now; async-signal-safe.
void RestoreNow();
// The file a signal that ends the program removes (empty: none). Paths
// longer than 4095 bytes are not kept. A normal end leaves it alone.
void SetRemoveOnSignal(std::string_view path);
// Ends the program at the user's word where it cannot go on (the notice of
// a terminal too small): the saved modes back, the signal's file removed,
// then status 0, or as Ctrl-C would have ended it (SIGINT) when
// interrupted. The caller has sent its own reset bytes.
[[noreturn]] void LeaveNow(bool interrupted);
// True once after each window size change.
bool TakeResize();
// Readable after a window size change, so a wait wakes up; -1 if none.
int WakeFd();
// Empties the wake-up descriptor.
void DrainWake();

}  // namespace tq::platform::restore
