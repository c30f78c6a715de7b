// The virtual back end: keys come from a script; nothing is drawn.
#include "platform/virtual.h"

#include <stdexcept>

namespace tq::platform {

void ScriptKeys::Add(std::string_view script) {
  std::string error;
  auto keys = ParseKeyScript(script, &error);
  if (!keys) {
    throw std::invalid_argument("bad key script: " + error);
  }
  for (auto& key : *keys) {
    keys_.push_back(std::move(key));
  }
}

std::optional<Key> ScriptKeys::Next(int timeoutMs) {
  if (keys_.empty()) {
    if (timeoutMs == 0) {
      return std::nullopt;
    }
    throw ScriptEnded();
  }
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace tq::platform
