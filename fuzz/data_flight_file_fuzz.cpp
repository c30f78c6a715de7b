// Flight-file reader on arbitrary bytes: header, every record and past the
// end, the fields looked up in the built-in tables, and file names made from
// arbitrary 16-character names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/flight_file.h"
#include "data/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tq::data::FlightFile file = tq::data::ParseFlightFile(bytes);
  if (file.records.size() > size / tq::data::kFlightRecordSize) __builtin_trap();
  const int last = static_cast<int>(file.records.size()) + 2;
  for (int k = 0; k <= last; ++k) {
    const tq::data::FlightRecord r = tq::data::RecordAt(bytes, k);
    (void)tq::data::CityName(r.origin);
    (void)tq::data::FrequencyEntry(r.frequency);
    (void)tq::data::AirlineEntry(r.airline);
    (void)tq::data::EquipmentCode(r.equipment);
    (void)tq::data::FlightNumber(r);
    (void)tq::data::IsDeleted(r);
    (void)tq::data::InMetroGroup(r.origin);
    (void)tq::data::MetroAllInfo(r.origin);
    (void)tq::data::NormaliseToSide(r.origin);
    (void)tq::data::NormaliseFromSide(r.origin);
  }
  const std::string_view name = bytes.substr(0, 16);
  (void)tq::data::FlightFileName(name, ".flt", false);
  (void)tq::data::FlightFileName(name, ".flt", true);
  return 0;
}
