// The index files of the loaded database: read and decoded, and read again
// before a search when the database was replaced under the guide (rebuilt
// into its folder, copied over), so that the search never mixes the old
// index with the new flight files.
#pragma once

#include <optional>
#include <string>

#include "state/state.h"

namespace tq::state {

// The four index files of the data location, decoded and with their
// identities; nullopt when one is empty or cannot be read (failed names it).
std::optional<LoadedData> ReadIndexFiles(const State& state, std::string& failed);
// Symbol values of a file's bytes, from position 1 (element 0 unused).
std::vector<int> DecodeIndexBytes(const std::string& bytes);
// The identities of the four index files as they stand now.
std::array<platform::FileIdentity, 4> IndexFileIdentities(const State& state);
// When an index file is no longer the one loaded: loads the four again and
// forgets the last results (they came from the old database). True when it
// loaded them; a new set that cannot be read leaves the old one.
bool ReloadIfReplaced(State& state);

}  // namespace tq::state
