#!/usr/bin/env python3
"""Writes src/data/reference_data.cpp from data/cities.csv, data/airlines.csv
and data/equipment.csv: the airport facts of the city table, the airline
designators and the equipment descriptions, in table order.

    scripts/reference_data.py > src/data/reference_data.cpp
"""
import csv
import pathlib
import sys

top = pathlib.Path(__file__).resolve().parent.parent


def rows(name):
    with open(top / "data" / name, newline="") as f:
        return list(csv.DictReader(f))


def main():
    out = sys.stdout
    out.write("// Generated once from data/cities.csv, data/airlines.csv and data/equipment.csv\n")
    out.write("// (the shared reference data); tests/data/tables_test.cpp compares them.\n")
    out.write('#include "data/reference_data.h"\n\nnamespace tq::data {\n\n')
    out.write("const std::array<CityFacts, kCityCount> kCityFacts = {{\n")
    for r in rows("cities.csv"):
        metro = r["metro"] or "0"
        out.write(f'    {{"{r["code"]}", {float(r["lat"]):.4f}, {float(r["lon"]):.4f}, {metro}, {r["utc"]}}},\n')
    out.write("}};\n\n")
    out.write("const std::array<std::string_view, kAirlineCount> kAirlineDesignators = {\n")
    designators = [f'"{r["designator"]}"' for r in rows("airlines.csv")]
    for i in range(0, len(designators), 10):
        out.write("    " + ", ".join(designators[i:i + 10]) + ",\n")
    out.write("};\n\n")
    out.write("const std::array<EquipmentDescription, kEquipmentDescriptionCount> kEquipmentDescriptions = {{\n")
    for r in rows("equipment.csv"):
        out.write(f'    {{"{r["code"]}", "{r["description"]}", "{r["category"]}"}},\n')
    out.write("}};\n\n}  // namespace tq::data\n")


if __name__ == "__main__":
    main()
