// Start-up of the guide. The screen manager already holds the window file;
// everything here is read from small files in the current directory and
// from the emulated BIOS data area.
#include "app/startup.h"

#include "channel/command.h"
#include "channel/lock_status.h"
#include "platform/machine.h"

namespace tq::app {

namespace {

// The first byte of a file in the current directory, created empty when
// missing; empty when there is none.
std::string FirstByte(platform::FileSystem& files, const char* name) {
  auto file = files.Open(name);
  if (!file) {
    return {};
  }
  return file->Read(0, 1);
}

void SetDefaults(state::State& state) {
  state.timeType = state::TimeType::kDeparture;
  state.print = state::PrintState{};
  state.chosenFlightLines = {};
  state.menuAnswer.clear();
  state.programName.clear();
}

}  // namespace

bool ColourAdapter(std::uint8_t egaInfo, std::uint8_t equipment) {
  if (egaInfo != 0) {
    return true;
  }
  return (equipment & 0x30) != 0x30;
}

void StartUp(state::State& state) {
  const std::string mono = FirstByte(state.machine.files, "mono.inf");
  state.display = mono == "1" ? state::DisplayMode::kMono : state::DisplayMode::kColour;
  state.displayModeChar = mono.empty() ? '0' : mono[0];

  channel::SendCommand(state.machine,
                       state.display == state::DisplayMode::kMono ? "s=borderm/" : "s=border/");

  // Only a missing or empty date file means drive B: one that cannot be
  // read is reported when loading, by its reason.
  state.dataOnDriveB = FirstByte(state.machine.files, "fltdate.dat").empty();
  if (const auto here = state.machine.files.Resolve("fltdate.dat")) {
    if (const auto reason = platform::UnreadableReason(*here)) {
      state.unreadableFile = here->string() + ": " + *reason;
      state.dataOnDriveB = false;
    }
  }
  state.dataPrefix = state.dataOnDriveB ? "B:" : "";

  // Drive B: is only read, as the launcher reads it: a database missing
  // there is reported when loading, with nothing made in its place.
  for (int i = 0; i < 4; ++i) {
    const std::string name = state.dataPrefix + kIndexFileNames[i];
    state.openIndexFiles[static_cast<std::size_t>(i)] =
        state.dataOnDriveB ? state.machine.files.OpenExisting(name) : state.machine.files.Open(name);
  }

  SetDefaults(state);

  state.colourAdapter = ColourAdapter(state.machine.BiosByte(platform::bios::kEgaInfo),
                                      state.machine.BiosByte(platform::bios::kEquipment));

  channel::LockStatus(state.machine);
  channel::SendCommand(state.machine, "~L=ed/");
}

}  // namespace tq::app
