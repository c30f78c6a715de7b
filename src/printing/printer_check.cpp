// The printer check. The status comes from the printer layer (ready when the
// destination can be written), asked at once: a ready printer costs no
// wait, and the 0.1-second pause paces only the waiting while it is not.
#include "printing/printer_check.h"

#include <string>

#include "channel/command.h"

namespace tq::printing {

namespace {

constexpr const char* kProblem = "~W=Error1,NOWAIT,TXT1=          PRINTER PROBLEM/";
constexpr int kPollMs = 100;

}  // namespace

PrinterStatus PrinterCheck(platform::Machine& machine) {
  PrinterStatus status = PrinterStatus::kReady;
  bool shown = false;
  while (!machine.printer.Ready()) {
    channel::SendCommand(machine, std::string(kProblem));
    shown = true;
    if (machine.keyboard.KeyWaiting()) {
      machine.keyboard.ReadKey();
      status = PrinterStatus::kAborted;
      break;
    }
    machine.Pause(kPollMs);
  }
  if (shown) {
    channel::CloseLastWindow(machine);
  }
  return status;
}

}  // namespace tq::printing
