// The printer check that runs before every printed line: waits while the
// printer is not ready, showing "PRINTER PROBLEM", until it is or a key is
// pressed.
#pragma once

#include "platform/machine.h"

namespace tq::printing {

enum class PrinterStatus {
  kReady,    // print on
  kAborted,  // a key ended the wait: the printout stops
};

// Asks the printer layer for its status; while it is not ready the message
// is sent again every 0.1 second, and a key waiting is read, dropped and
// ends the wait. The message is closed once if it was shown.
PrinterStatus PrinterCheck(platform::Machine& machine);

}  // namespace tq::printing
