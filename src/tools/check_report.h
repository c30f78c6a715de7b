// The problem list a database check builds, and the helpers its parts share.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/symbols.h"
#include "data/tables.h"
#include "tools/check.h"
#include "tools/text.h"

namespace tq::tools::check_parts {

constexpr int kMaxPerTopic = 12;

using ItemMap = std::map<int, std::set<int>>;

class Report {
 public:
  // Adds a problem under a topic (usually a file name), capped per topic.
  void Add(const std::string& topic, const std::string& text) {
    const int n = ++counts_[topic];
    if (n <= kMaxPerTopic) {
      problems_.push_back(topic + ": " + text);
    }
  }
  // Adds a note: what record maintenance leaves by design (a changed time
  // out of order, reference lists that no longer match a changed airline or
  // aircraft). The guide's searches do not depend on it.
  void Note(const std::string& topic, const std::string& text) {
    if (++noteCounts_[topic] <= kMaxPerTopic) {
      notes_.push_back(topic + ": " + text);
    }
  }
  std::vector<std::string> Finish(std::vector<std::string>* notes) {
    for (const auto& [topic, n] : counts_) {
      if (n > kMaxPerTopic) {
        problems_.push_back(topic + ": " + std::to_string(n - kMaxPerTopic) + " more problems");
      }
    }
    if (notes != nullptr) {
      for (const auto& [topic, n] : noteCounts_) {
        if (n > kMaxPerTopic) {
          notes_.push_back(topic + ": " + std::to_string(n - kMaxPerTopic) + " more notes");
        }
      }
      *notes = std::move(notes_);
    }
    return std::move(problems_);
  }

 private:
  std::vector<std::string> problems_, notes_;
  std::map<std::string, int> counts_, noteCounts_;
};

inline const std::string* Find(const DatabaseFiles& files, std::string_view name) {
  const auto it = files.find(LowerName(name));
  return it == files.end() ? nullptr : &it->second;
}

inline std::string Name(int city) {
  std::string n(data::CityName(city));
  while (!n.empty() && n.back() == ' ') {
    n.pop_back();
  }
  return n.empty() ? Cat({"#", std::to_string(city)}) : n;
}

// Counts the bytes of a file outside the alphabet, naming the first.
inline void CheckAlphabet(const std::string& topic, std::string_view bytes, Report& report) {
  std::size_t outside = 0, first = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (data::SymbolValue(static_cast<std::uint8_t>(bytes[i])) == 0 && outside++ == 0) {
      first = i;
    }
  }
  if (outside > 0) {
    report.Add(topic, std::to_string(outside) + " bytes outside the alphabet (first at offset " +
                          std::to_string(first) + ")");
  }
}

}  // namespace tq::tools::check_parts
