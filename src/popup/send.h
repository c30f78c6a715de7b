// Sending a command to the screen manager: the caller's text is normalised
// in place ("/" appended, then "~" put in front, each only when missing) and
// written one character at a time through BIOS 10h/09h at the cursor.
#pragma once

#include <string>

#include "platform/machine.h"

namespace tq::popup {

// Normalises command in place as described above (no I/O).
void NormaliseCommand(std::string& command);
// Normalises command and writes it through machine.WriteCharAttr with
// attribute 07h; the screen manager acts on it when "/" arrives.
void SendCommand(platform::Machine& machine, std::string& command);
// The same for a temporary text.
void SendCommandText(platform::Machine& machine, std::string command);

}  // namespace tq::popup
