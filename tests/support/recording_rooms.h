// A stand-in for the higher rooms a lower room opens through state::Rooms:
// it opens nothing, notes every call, and hands back the entry a test gave
// it, so that a room's tests link only that room.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "search/list_item.h"
#include "state/rooms.h"

namespace tq::testing {

class RecordingRooms : public state::Rooms {
 public:
  struct Call {
    std::string room;  // "FunctionKeyWindow", "MiscReferenceMenu", ...
    std::optional<platform::Key> key;
    state::SelectKey selectKey;  // FunctionKeyWindow only
  };

  // The entry the next function-key window hands back (empty: none).
  void Pick(std::string entry) { pick_ = std::move(entry); }

  std::string FunctionKeyWindow(platform::Key key, const state::SelectKey& selectKey, bool&) override {
    return Note("FunctionKeyWindow", key, selectKey);
  }
  void MiscReferenceMenu(platform::Key key) override { Note("MiscReferenceMenu", key, {}); }
  std::string EquipmentListWindow(platform::Key key) override { return Note("EquipmentListWindow", key, {}); }
  void PrintMenu(int, const std::vector<search::ListItem>&, int, std::string_view, int) override {
    calls.push_back({"PrintMenu", std::nullopt, std::nullopt});
  }
  void FlightEditor(const std::string&, int, bool, int, std::vector<std::string>&, int) override {
    calls.push_back({"FlightEditor", std::nullopt, std::nullopt});
  }

  std::vector<Call> calls;

 private:
  std::string Note(std::string room, platform::Key key, const state::SelectKey& selectKey) {
    calls.push_back({std::move(room), key, selectKey});
    return std::exchange(pick_, {});
  }
  std::string pick_;
};

}  // namespace tq::testing
