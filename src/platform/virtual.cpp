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
  for (const Key& key : *keys) {
    keys_.push_back({key, 0, {}});
  }
}

std::optional<Key> ScriptKeys::Next(int timeoutMs) {
  for (;;) {
    if (keys_.empty()) {
      if (timeoutMs == 0) {
        return std::nullopt;
      }
      throw ScriptEnded();
    }
    Entry& front = keys_.front();
    if (front.action) {
      const std::function<void()> action = std::move(front.action);
      keys_.pop_front();
      action();
      continue;
    }
    if (front.idleLooks > 0) {
      if (timeoutMs == 0) {
        --front.idleLooks;
        return std::nullopt;
      }
      keys_.pop_front();
      continue;
    }
    if (!front.key) {
      keys_.pop_front();  // an idle entry used up
      continue;
    }
    Key key = *front.key;
    keys_.pop_front();
    return key;
  }
}

}  // namespace tq::platform
