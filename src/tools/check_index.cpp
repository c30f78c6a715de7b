#include "tools/check_index.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "tools/text.h"

namespace tq::tools::check_parts {
namespace {

namespace d = tq::data;

bool KeyInTable(d::IndexKind kind, int key) {
  switch (kind) {
    case d::IndexKind::kCityPair:
      return key >= 1 && key <= d::kCityCount && !d::IsAllCity(key);
    case d::IndexKind::kAirlineCity:
    case d::IndexKind::kAirlineEquipment:
      return key >= 1 && key <= d::kAirlineCount;
    case d::IndexKind::kEquipmentAirline:
      return d::IsEquipmentCode(key);
  }
  return false;
}

bool ItemInTable(d::IndexKind kind, int item) {
  switch (kind) {
    case d::IndexKind::kCityPair:
    case d::IndexKind::kAirlineCity:
      return item >= 1 && item <= d::kCityCount && !d::IsAllCity(item);
    case d::IndexKind::kAirlineEquipment:
      return d::IsEquipmentCode(item);
    case d::IndexKind::kEquipmentAirline:
      return item >= 1 && item <= d::kAirlineCount;
  }
  return false;
}

std::string KeyName(d::IndexKind kind, int key) {
  if (kind == d::IndexKind::kCityPair) {
    return Name(key);
  }
  if (kind == d::IndexKind::kEquipmentAirline) {
    return Cat({"equipment ", std::to_string(key)}) + " " + std::string(d::EquipmentCode(key));
  }
  return Cat({"airline ", std::to_string(key)}) + " " + std::string(d::AirlineCode(key));
}

// Walks the records of an index file; the items it could read, by key.
ItemMap WalkIndexFile(d::IndexKind kind, const std::string& bytes, Report& report) {
  const std::string topic(d::IndexFileName(kind));
  ItemMap found;
  CheckAlphabet(topic, bytes, report);
  const d::IndexFile file = d::DecodeIndexFile(bytes);
  int lastKey = 0;
  for (std::size_t p = 1; p <= file.Size();) {
    if (file.At(p) != d::kMarkerValue) {
      report.Add(topic, Cat({"position ", std::to_string(p)}) +
                            " should start a record (marker 218) but holds " + std::to_string(file.At(p)));
      break;
    }
    const int key = file.At(p + 1);
    const std::size_t next = d::NextRecordPosition(file, p, kind);
    if (next - 1 > file.Size() || p + 2 > file.Size()) {
      report.Add(topic, Cat({"the record at position ", std::to_string(p)}) + " runs past the end");
    }
    if (!KeyInTable(kind, key)) {
      report.Add(topic, Cat({"key ", std::to_string(key)}) + " outside its table");
    }
    if (found.count(key)) {
      report.Add(topic, KeyName(kind, key) + " has two records");
    }
    if (key <= lastKey && !found.count(key)) {
      // The readers find a record wherever it stands.
      report.Note(topic, "records not in ascending order of key at " + KeyName(kind, key));
    }
    lastKey = std::max(lastKey, key);
    const std::vector<int> items = d::Items(file, p, kind);
    if (kind == d::IndexKind::kCityPair && items.empty()) {
      report.Add(topic, KeyName(kind, key) + " has a record of no items");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!ItemInTable(kind, items[i])) {
        report.Add(topic, KeyName(kind, key) + ": item " + std::to_string(items[i]) + " outside its table");
      }
      if (std::count(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i), items[i]) != 0) {
        report.Add(topic, KeyName(kind, key) + ": item " + std::to_string(items[i]) + " listed twice");
      } else if (i > 0 && items[i] < items[i - 1]) {
        // Any order reads the same; a search takes the cities in list order.
        report.Note(topic, KeyName(kind, key) + ": items not in ascending order");
      }
    }
    found[key].insert(items.begin(), items.end());
    p = next;
  }
  return found;
}

std::string ItemName(d::IndexKind kind, int item) {
  if (kind == d::IndexKind::kCityPair || kind == d::IndexKind::kAirlineCity) {
    return Name(item);
  }
  if (kind == d::IndexKind::kAirlineEquipment) {
    return std::string(d::EquipmentCode(item));
  }
  return std::string(d::AirlineCode(item));
}

void CompareItems(d::IndexKind kind, const ItemMap& actual, const ItemMap& expected, Report& report) {
  const std::string topic(d::IndexFileName(kind));
  // The city pairs follow the origins, which record maintenance never
  // changes; the other lists follow airlines and aircraft, which it does.
  const auto add = [&](const std::string& text) {
    if (kind == d::IndexKind::kCityPair) {
      report.Add(topic, text);
    } else {
      report.Note(topic, text);
    }
  };
  std::set<int> keys;
  for (const auto& [k, v] : actual) {
    keys.insert(k);
  }
  for (const auto& [k, v] : expected) {
    keys.insert(k);
  }
  for (int key : keys) {
    const auto a = actual.find(key);
    const auto e = expected.find(key);
    if (e == expected.end() || e->second.empty()) {
      if (a != actual.end() && !a->second.empty()) {
        add(KeyName(kind, key) + " has a record but no flights");
      }
      continue;
    }
    if (a == actual.end()) {
      add(KeyName(kind, key) + " has flights but no record");
      continue;
    }
    for (int item : e->second) {
      if (!a->second.count(item)) {
        add(KeyName(kind, key) + ": " + ItemName(kind, item) + " missing (the flight files hold it)");
      }
    }
    for (int item : a->second) {
      if (!e->second.count(item)) {
        add(KeyName(kind, key) + ": " + ItemName(kind, item) + " listed but no flight has it");
      }
    }
  }
}

// The keys of an index whose records list items.
std::set<int> KeysWithItems(const ItemMap& index) {
  std::set<int> keys;
  for (const auto& [key, items] : index) {
    if (!items.empty()) {
      keys.insert(key);
    }
  }
  return keys;
}

// What record maintenance can never change, as it writes no index file:
// the airlines of airlcity.dta are those of airlequi.dta, and equipair.dta
// is airlequi.dta read the other way. A file cut short (at a record
// boundary, so that every record it holds is whole) breaks one of them.
void CompareIndexFiles(const DatabaseFiles& files, const std::map<d::IndexKind, ItemMap>& read,
                       Report& report) {
  const auto size = [&](d::IndexKind kind) {
    return std::to_string(Find(files, d::IndexFileName(kind))->size());
  };
  const auto lacks = [&](d::IndexKind kind, const std::string& what, d::IndexKind other) {
    report.Add(std::string(d::IndexFileName(kind)), what + ", which " + std::string(d::IndexFileName(other)) +
                                                        " has (the file, of " + size(kind) +
                                                        " bytes, is cut short or damaged)");
  };
  const auto city = read.find(d::IndexKind::kAirlineCity);
  const auto equipment = read.find(d::IndexKind::kAirlineEquipment);
  const auto airlines = read.find(d::IndexKind::kEquipmentAirline);
  if (city != read.end() && equipment != read.end()) {
    const std::set<int> a = KeysWithItems(city->second);
    const std::set<int> b = KeysWithItems(equipment->second);
    for (const int key : b) {
      if (!a.count(key)) {
        lacks(d::IndexKind::kAirlineCity, "no cities for " + KeyName(d::IndexKind::kAirlineCity, key),
              d::IndexKind::kAirlineEquipment);
      }
    }
    for (const int key : a) {
      if (!b.count(key)) {
        lacks(d::IndexKind::kAirlineEquipment, "no aircraft for " + KeyName(d::IndexKind::kAirlineCity, key),
              d::IndexKind::kAirlineCity);
      }
    }
  }
  if (equipment == read.end() || airlines == read.end()) {
    return;
  }
  for (const auto& [airline, codes] : equipment->second) {
    for (const int code : codes) {
      const auto listed = airlines->second.find(code);
      if (listed == airlines->second.end() || !listed->second.count(airline)) {
        lacks(d::IndexKind::kEquipmentAirline,
              std::string(d::EquipmentCode(code)) + " without " + std::string(d::AirlineCode(airline)),
              d::IndexKind::kAirlineEquipment);
      }
    }
  }
  for (const auto& [code, carriers] : airlines->second) {
    for (const int airline : carriers) {
      const auto listed = equipment->second.find(airline);
      if (listed == equipment->second.end() || !listed->second.count(code)) {
        lacks(d::IndexKind::kAirlineEquipment,
              std::string(d::AirlineCode(airline)) + " without " + std::string(d::EquipmentCode(code)),
              d::IndexKind::kEquipmentAirline);
      }
    }
  }
}

}  // namespace

void CheckIndexFiles(const DatabaseFiles& files, const Expected& expected, Report& report) {
  std::map<d::IndexKind, ItemMap> read;
  for (const d::IndexKind kind : d::kIndexKinds) {
    const std::string topic(d::IndexFileName(kind));
    const std::string* bytes = Find(files, topic);
    if (!bytes) {
      report.Add(topic, "missing");
      continue;
    }
    if (bytes->empty()) {
      report.Add(topic, "empty (the guide stops while loading)");
    }
    const ItemMap& actual = read[kind] = WalkIndexFile(kind, *bytes, report);
    const auto e = expected.items.find(kind);
    CompareItems(kind, actual, e == expected.items.end() ? ItemMap{} : e->second, report);
  }
  CompareIndexFiles(files, read, report);
}

}  // namespace tq::tools::check_parts
