// Identities are compared by device, inode, size and modification time:
// a rebuild puts new files in place (new inodes), a copy over the old ones
// changes their times.
#include "state/database_files.h"

#include "data/symbols.h"
#include "platform/machine.h"

namespace tq::state {
namespace {

constexpr std::array<data::IndexKind, 4> kLoadOrder = {
    data::IndexKind::kCityPair, data::IndexKind::kAirlineCity, data::IndexKind::kAirlineEquipment,
    data::IndexKind::kEquipmentAirline};

std::optional<std::filesystem::path> IndexPath(const State& state, std::size_t i) {
  return state.machine.files.Resolve(state.dataPrefix + std::string(data::IndexFileName(kLoadOrder[i])));
}

}  // namespace

std::vector<int> DecodeIndexBytes(const std::string& bytes) {
  std::vector<int> values(bytes.size() + 1, 0);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    values[i + 1] = data::SymbolValue(static_cast<std::uint8_t>(bytes[i]));
  }
  return values;
}

std::array<platform::FileIdentity, 4> IndexFileIdentities(const State& state) {
  std::array<platform::FileIdentity, 4> identities;
  for (std::size_t i = 0; i < identities.size(); ++i) {
    if (const auto path = IndexPath(state, i)) {
      identities[i] = platform::IdentityOf(*path);
    }
  }
  return identities;
}

std::optional<LoadedData> ReadIndexFiles(const State& state, std::string& failed) {
  LoadedData loaded;
  for (std::size_t i = 0; i < kLoadOrder.size(); ++i) {
    const auto path = IndexPath(state, i);
    loaded.identities[i] = path ? platform::IdentityOf(*path) : platform::FileIdentity{};
    const std::string bytes = path ? platform::ReadWholeFile(*path).value_or("") : std::string();
    if (bytes.empty()) {
      failed = path ? path->string() : std::string(data::IndexFileName(kLoadOrder[i]));
      return std::nullopt;
    }
    loaded.indexFiles[i] = DecodeIndexBytes(bytes);
  }
  return loaded;
}

bool ReloadIfReplaced(State& state) {
  if (!state.data || IndexFileIdentities(state) == state.data->identities) {
    return false;
  }
  std::string failed;
  auto fresh = ReadIndexFiles(state, failed);
  if (!fresh) {
    return false;
  }
  state.data = std::move(*fresh);
  state.lastSearch.reset();
  state.flightsChanged = true;
  return true;
}

}  // namespace tq::state
