#!/usr/bin/env python3
"""A second writer of the flight database, kept apart from tqdata.

It turns a small description of flights (JSON) into a complete database
folder, byte by byte: one flight file per city served, the four index
files, distance.dta and fltdate.dat. It shares no code with the guide or
its tools, so a layout that both sides misread shows up when the guide
reads what this writes.

Where the layout leaves room (order of records inside an origin group,
order of index records and items, empty records, files for cities without
flights, whole-hundred distances, through flights) --variant picks another
choice another writer could make.

Description, every key but "flights" optional:

  {"period": "11-02", "year": 26,
   "flights": [{"from": "BOS", "to": "DENVER", "days": "X7",
                "leave": "07:00", "arrive": "09:32", "airline": "UAL",
                "flight": 223, "equipment": "D10", "meal": "B",
                "deleted": false}],
   "through": [{"airline": "UAL", "flight": 100, "days": "", "equipment":
                "757", "meal": "L", "stops": [["BOS", null, "08:00"],
                ["DEN", "10:30", "11:15"], ["SEA", "12:40", null]]}],
   "distances": {"BOS DEN": 1754}}

A flights.csv (the columns tqdata dump writes: to, from, days, leave,
arrive, airline, flight, equipment, meal; 00:00 to 00:00 is a deleted
record) serves as well, with --period and --year.

Cities by table name, by airport code (cities.csv) or as "#N"; airlines
and equipment by code or "#N" (a bare code is its first position); days
as a day text of the frequency table ("" every day, "X7", "135"); times
24-hour HH:MM.
"""

import argparse
import csv
import itertools
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

# 218 symbols from "!" upward; a byte's value is its position.
ALPHABET = bytes(range(0x21, 0x21 + 218))
MARKER = 218
N_CITIES = 201

METRO_TWIN = {19: 97, 94: 99, 135: 98, 123: 129, 132: 166}
OWN_TWIN = {v: k for k, v in METRO_TWIN.items()}
ALL_ENTRIES = {31, 40, 76, 100, 130, 167, 194}

FIXED_BASES = {
    "CHARLESTON SC": "CHARLEST", "CHARLESTON WV": "CHARLESW",
    "PORTLAND ME": "PORTLANM", "PORTLAND OR": "PORTLANO",
    "SPRINGFIELD IL": "SPRINGFI", "SPRINGFIELD MO": "SPRINGFM",
    "ST. LOUIS": "SAINT!LO", "ST. THOMAS VI": "SAINT!TH",
    "FT. LAUDERDALE": "FORT!LAU", "FT. WAYNE": "FORT!WAY",
}

MEALS = {"": 1, " ": 1, "B": 2, "L": 3, "D": 4, "S": 5}

EQUIPMENT = (
    "zzz AB3 B11 CNJ DC8 DC9 D1M D10 D8S D9S D95 F28 L10 L15 M80 SSC 146 "
    "310 707 72M 72S 727 73M 73S 733 737 74L 74M 747 757 763 767 zzz zzz "
    "ATR BEC BE1 BE9 CD2 CVR DHT DH7 DH8 DO8 EMB EM2 FK7 F27 GRS HS7 J31 "
    "LOE LOM NDE ND2 PA1 SF3 SH3 SH6 SWM YS1 zzz zzz S58 S61 WLH BH2 S76 "
    "zzz zzz DHB zzz zzz ACD BEC BNI BNT CNA CVR DC3 GRA GRM PAG PAN SA2 "
    "zzz zzz CNA DHO DHP PAG").split()

VARIANTS = {
    "arrival-order": "records of one origin in arrival-time order",
    "keys-descending": "index records in descending key order",
    "items-descending": "index items in descending order",
    "items-as-met": "index items in the order the flights name them",
    "empty-records": "airline and equipment records with no items",
    "all-files": "an empty flight file (count 0000) for every city",
    "zero-length-files": "a zero-length flight file for every other city",
    "twin-key-own": "a twin's citypair record under its own number only",
    "hundreds": "whole hundreds of miles stored as hundreds (v < 100)",
    "legs-only": "through flights as their single legs only",
    "mono": "also MONO.INF (colour)",
}


class DescriptionError(Exception):
    pass


def load_tables():
    with open(os.path.join(DATA, "cities.csv"), newline="") as f:
        cities = list(csv.DictReader(f))
    with open(os.path.join(DATA, "airlines.csv"), newline="") as f:
        airlines = list(csv.DictReader(f))
    assert len(cities) == N_CITIES and len(airlines) == 110
    assert len(EQUIPMENT) == 91
    return cities, airlines


def frequency_table():
    """The 162 day texts in table order."""
    days = "1234567"
    texts = [""]
    texts += list(days)
    texts += ["X" + d for d in days]
    for size in (2, 3):
        combos = ["".join(c) for c in itertools.combinations(days, size)]
        texts += combos + ["X" + c for c in combos]
    texts += ["".join(c) for c in itertools.combinations(days, 4)]
    assert len(texts) == 162
    return texts


FREQUENCIES = frequency_table()


def flight_file_name(name):
    """File name of a city's flight file from its unpadded table name."""
    if name in FIXED_BASES:
        return FIXED_BASES[name] + ".flt"
    s = name.ljust(16)[:16].replace(" ", "!")
    s = s.replace(".", "!", 1).replace("/", "!", 1)
    dash = s.find("-")
    base = s[:5] + s[dash:dash + 3] if dash >= 0 else s[:8]
    return base + ".flt"


def distance_record(a, b):
    lo, hi = min(a, b), max(a, b)
    n = N_CITIES
    return n * (n + 1) // 2 - (n - lo + 2) * (n - lo + 1) // 2 + hi - lo + 1


def sym(value):
    if not 1 <= value <= 218:
        raise DescriptionError(f"value {value} has no symbol")
    return ALPHABET[value - 1]


def numbered(text, top):
    """The table position of a "#N" text, N from 1 to top, or None."""
    if text.startswith("#") and text[1:].isdigit() and 1 <= int(text[1:]) <= top:
        return int(text[1:])
    return None


class Tables:
    def __init__(self):
        self.cities, self.airlines = load_tables()
        self.names = {c["name"]: int(c["index"]) for c in self.cities}
        self.codes = {}
        for c in self.cities:
            self.codes.setdefault(c["code"], int(c["index"]))
        self.airline_codes = {}
        for a in self.airlines:
            self.airline_codes.setdefault(a["code"], int(a["index"]))

    def city(self, text):
        t = str(text).strip().upper()
        if (n := numbered(t, 201)) is not None:
            return n
        if t in self.names:
            return self.names[t]
        if t in self.codes:
            return self.codes[t]
        raise DescriptionError(f"no such city: {text!r}")

    def airline(self, text):
        t = str(text).strip().upper()
        if (n := numbered(t, 110)) is not None:
            return n
        if t in self.airline_codes:
            return self.airline_codes[t]
        raise DescriptionError(f"no such airline: {text!r}")

    def equipment(self, text):
        t = str(text).strip().upper()
        if (n := numbered(t, 91)) is not None:
            if EQUIPMENT[n - 1] == "zzz":
                raise DescriptionError(f"equipment {text!r} is a filler")
            return n
        if t != "ZZZ" and t in EQUIPMENT:
            return EQUIPMENT.index(t) + 1
        raise DescriptionError(f"no such equipment: {text!r}")

    def position(self, index):
        c = self.cities[index - 1]
        return float(c["lat"]), float(c["lon"])


def parse_time(text, what):
    try:
        h, m = str(text).split(":")
        h, m = int(h), int(m)
    except ValueError:
        raise DescriptionError(f"{what}: time {text!r} is not HH:MM")
    if not (0 <= h <= 23 and 0 <= m <= 59):
        raise DescriptionError(f"{what}: time {text!r} out of range")
    return h, m


def flight_parts(number):
    n = int(number)
    if not 1 <= n <= 9899:
        raise DescriptionError(f"flight number {number} cannot be stored")
    return (99, n) if n < 100 else (n // 100, n % 100)


class Flight:
    """One leg as it stands in the destination's file."""

    def __init__(self, tables, entry, what):
        self.dest = tables.city(entry["to"])
        self.origin = tables.city(entry["from"])
        for c in (self.dest, self.origin):
            if c in ALL_ENTRIES:
                raise DescriptionError(f"{what}: an -ALL city has no flights")
        if self.dest in (self.origin, METRO_TWIN.get(self.origin),
                         OWN_TWIN.get(self.origin)):
            raise DescriptionError(f"{what}: a flight to where it starts")
        days = str(entry.get("days", "")).strip().upper()
        if days not in FREQUENCIES:
            raise DescriptionError(f"{what}: no such day text {days!r}")
        self.freq = FREQUENCIES.index(days) + 1
        self.deleted = bool(entry.get("deleted", False))
        if self.deleted:
            self.leave, self.arrive = (0, 0), (0, 0)
        else:
            self.leave = parse_time(entry["leave"], what)
            self.arrive = parse_time(entry["arrive"], what)
            if self.leave == (0, 0) and self.arrive == (0, 0):
                raise DescriptionError(f"{what}: 00:00 to 00:00 is a deleted "
                                       "record; say \"deleted\": true")
        self.airline = tables.airline(entry["airline"])
        self.number = flight_parts(entry["flight"])
        self.equipment = tables.equipment(entry["equipment"])
        meal = str(entry.get("meal", "") or "").upper()
        if meal not in MEALS:
            raise DescriptionError(f"{what}: no such meal {meal!r}")
        self.meal = MEALS[meal]

    def stored_origin(self):
        # Records name a twin airport by its metropolitan entry.
        return METRO_TWIN.get(self.origin, self.origin)

    def record(self):
        return bytes([
            sym(self.stored_origin()), sym(self.freq),
            sym(self.leave[0] + 1), sym(self.leave[1] + 1),
            sym(self.arrive[0] + 1), sym(self.arrive[1] + 1),
            sym(self.airline), sym(self.number[0] + 1),
            sym(self.number[1] + 1), sym(self.equipment), sym(self.meal)])


def through_legs(entry, legs_only):
    stops = entry["stops"]
    if len(stops) < 2:
        raise DescriptionError("a through flight needs two stops")
    common = {k: entry[k] for k in ("airline", "flight", "equipment")}
    common["days"] = entry.get("days", "")
    common["meal"] = entry.get("meal", "")
    pairs = ([(i, i + 1) for i in range(len(stops) - 1)] if legs_only else
             itertools.combinations(range(len(stops)), 2))
    for i, j in pairs:
        yield dict(common, **{"from": stops[i][0], "to": stops[j][0],
                              "leave": stops[i][2], "arrive": stops[j][1]})


def read_description(tables, desc, variants):
    flights = []
    for n, entry in enumerate(desc.get("flights", []), 1):
        flights.append(Flight(tables, entry, f"flight {n}"))
    for n, entry in enumerate(desc.get("through", []), 1):
        for leg in through_legs(entry, "legs-only" in variants):
            flights.append(Flight(tables, leg, f"through flight {n}"))
    if not flights:
        raise DescriptionError("no flights")
    return flights


def file_cities(dest):
    """The files a flight to dest goes into: both files of a twin."""
    own = OWN_TWIN.get(dest, dest)
    return [own, METRO_TWIN[own]] if own in METRO_TWIN else [dest]


def flight_files(tables, flights, variants):
    by_city = {}
    for f in flights:
        for c in file_cities(f.dest):
            by_city.setdefault(c, []).append(f)
    timing = ((lambda f: (f.arrive, f.leave)) if "arrival-order" in variants
              else (lambda f: (f.leave, f.arrive)))
    files = {}
    for index in range(1, N_CITIES + 1):
        name = tables.cities[index - 1]["name"]
        group = sorted(by_city.get(index, []),
                       key=lambda f: (f.stored_origin(), timing(f)))
        if len(group) > 9999:
            raise DescriptionError(f"{name}: more than 9999 flights")
        if group or ("all-files" in variants and index not in ALL_ENTRIES):
            head = bytes(sym(int(d) + 1) for d in f"{len(group):04d}")
            files[flight_file_name(name)] = head + b"".join(
                f.record() for f in group)
        elif "zero-length-files" in variants and index not in ALL_ENTRIES:
            files[flight_file_name(name)] = b""
    return files


def ordered(items, variants):
    if "items-as-met" in variants:
        return list(dict.fromkeys(items))
    return sorted(set(items), reverse="items-descending" in variants)


def index_file(lists, count_offset, variants, empty_keys=()):
    keys = set(lists) | set(empty_keys)
    out = bytearray()
    for key in sorted(keys, reverse="keys-descending" in variants):
        items = ordered(lists.get(key, []), variants)
        out += bytes([sym(MARKER), sym(key), sym(len(items) + count_offset)])
        out += bytes(sym(i) for i in items)
    return bytes(out)


def index_files(flights, variants):
    live = [f for f in flights if not f.deleted]
    citypair, airlcity, airlequi, equipair = {}, {}, {}, {}
    for f in live:
        own = OWN_TWIN.get(f.dest, f.dest)
        keys = [own] + ([METRO_TWIN[own]] if own in METRO_TWIN and
                        "twin-key-own" not in variants else [])
        for k in keys:
            citypair.setdefault(k, []).append(f.stored_origin())
        served = airlcity.setdefault(f.airline, [])
        served += [OWN_TWIN.get(f.origin, f.origin),
                   OWN_TWIN.get(f.dest, f.dest)]
        airlequi.setdefault(f.airline, []).append(f.equipment)
        equipair.setdefault(f.equipment, []).append(f.airline)
    empty = "empty-records" in variants
    return {
        "citypair.dta": index_file(citypair, 0, variants),
        "airlcity.dta": index_file(airlcity, 1, variants,
                                   range(1, 111) if empty else ()),
        "airlequi.dta": index_file(airlequi, 1, variants,
                                   range(1, 111) if empty else ()),
        "equipair.dta": index_file(
            equipair, 1, variants,
            [i for i in range(1, 92) if EQUIPMENT[i - 1] != "zzz"]
            if empty else ()),
    }


def great_circle(p, q):
    la1, lo1, la2, lo2 = map(math.radians, (*p, *q))
    h = (math.sin((la2 - la1) / 2) ** 2 +
         math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2)
    return round(2 * 3958.8 * math.asin(min(1.0, math.sqrt(h))))


def distance_file(tables, overrides, variants):
    miles = {}
    for text, m in overrides.items():
        a, b = (tables.city(t) for t in text.split(maxsplit=1))
        miles[(min(a, b), max(a, b))] = int(m)
    out = bytearray(2 * distance_record(N_CITIES, N_CITIES))
    for lo in range(1, N_CITIES + 1):
        for hi in range(lo, N_CITIES + 1):
            m = miles.get((lo, hi))
            if m is None:
                m = great_circle(tables.position(lo), tables.position(hi))
            if "hundreds" in variants and m % 100 == 0 and m < 10000:
                v = m // 100
            elif m + 100 <= 32767:
                v = m + 100
            else:
                raise DescriptionError(f"{m} miles cannot be stored")
            r = distance_record(lo, hi)
            out[2 * (r - 1):2 * r] = v.to_bytes(2, "little", signed=True)
    return bytes(out)


def date_file(desc):
    first, last = (int(x) for x in str(desc.get("period", "01-12")).split("-"))
    year = int(desc.get("year", 26)) % 100
    if not (1 <= first <= 12 and 1 <= last <= 12):
        raise DescriptionError("period months are 1 to 12")
    if year == 0:
        raise DescriptionError("year 00 has no symbol")
    return bytes([sym(first), sym(last), sym(year)])


def build(desc, variants):
    """All files of the database as a name -> bytes map."""
    unknown = set(variants) - set(VARIANTS)
    if unknown:
        raise DescriptionError(f"unknown variant: {', '.join(sorted(unknown))}")
    tables = Tables()
    flights = read_description(tables, desc, variants)
    files = flight_files(tables, flights, variants)
    files.update(index_files(flights, variants))
    files["distance.dta"] = distance_file(tables, desc.get("distances", {}),
                                          variants)
    files["fltdate.dat"] = date_file(desc)
    if "mono" in variants:
        files["MONO.INF"] = b"0"
    return files


def write(files, out):
    os.makedirs(out, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


def read_csv(path, period, year):
    flights = []
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            entry = {k: row[k] for k in ("to", "from", "days", "airline",
                                        "equipment", "meal")}
            entry["flight"] = int(row["flight"])
            if row["leave"] == row["arrive"] == "00:00":
                entry["deleted"] = True
            else:
                entry["leave"], entry["arrive"] = row["leave"], row["arrive"]
            flights.append(entry)
    return {"period": period, "year": year, "flights": flights}


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("description",
                   help="JSON description of the flights, or a flights.csv")
    p.add_argument("out", help="folder to write the database into")
    p.add_argument("--variant", default="",
                   help="comma-separated layout choices: " +
                   "; ".join(f"{k}: {v}" for k, v in VARIANTS.items()))
    p.add_argument("--period", default="01-12", help="for a flights.csv")
    p.add_argument("--year", type=int, default=26, help="for a flights.csv")
    a = p.parse_args(argv)
    variants = [v for v in a.variant.split(",") if v]
    try:
        if a.description.endswith(".csv"):
            desc = read_csv(a.description, a.period, a.year)
        else:
            with open(a.description) as f:
                desc = json.load(f)
        files = build(desc, variants)
    except (OSError, ValueError, KeyError, DescriptionError) as e:
        print(f"format_writer: {a.description}: {e}", file=sys.stderr)
        return 2
    write(files, a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
