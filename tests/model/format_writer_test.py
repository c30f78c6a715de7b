#!/usr/bin/env python3
"""The second writer's databases read by tqdata check and tqfind.

format_writer.py lays out a small set of flights in several layouts; each
database must check clean and give tqfind the answers worked out by hand
from the flights below, the same in every layout. The writer's own bytes
are first held against the worked examples of the formats.

  format_writer_test.py --bin BUILD/bin

Exit status 0 when all hold, 1 otherwise, 77 without tqfind/tqdata.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import format_writer as fw  # noqa: E402

TODAY = "12-22-2026"  # a Tuesday

FLIGHTS = {
    "period": "12-02", "year": 27,
    "flights": [
        {"from": "BOSTON", "to": "DENVER", "leave": "07:00", "arrive": "09:32",
         "airline": "UAL", "flight": 223, "equipment": "D10", "meal": "B"},
        {"from": "BOS", "to": "DEN", "days": "X7", "leave": "14:10",
         "arrive": "16:45", "airline": "CON", "flight": 1215,
         "equipment": "733"},
        {"from": "BOSTON", "to": "CHICAGO-OHARE", "leave": "06:00",
         "arrive": "07:40", "airline": "UAL", "flight": 5, "equipment": "727",
         "meal": "S"},
        {"from": "CHICAGO-OHARE", "to": "DENVER", "leave": "09:00",
         "arrive": "10:20", "airline": "UAL", "flight": 411,
         "equipment": "757", "meal": "L"},
        {"from": "DENVER", "to": "BURBANK", "days": "135", "leave": "12:00",
         "arrive": "13:05", "airline": "CON", "flight": 87,
         "equipment": "#75", "meal": "D"},
        {"from": "LOS ANGELES-BUR", "to": "DENVER", "leave": "08:00",
         "arrive": "11:10", "airline": "#9", "flight": 1, "equipment": "DC9"},
        {"from": "BOSTON", "to": "DENVER", "deleted": True, "airline": "EAL",
         "flight": 8999, "equipment": "SA2"},
        {"from": "CHICAGO-MIDWAY", "to": "DENVER", "leave": "10:00",
         "arrive": "11:30", "airline": "MID", "flight": 10, "equipment": "DC9"},
        {"from": "BOSTON", "to": "NEWARK", "leave": "07:00", "arrive": "08:10",
         "airline": "CON", "flight": 500, "equipment": "733"},
        {"from": "NEWARK", "to": "PHILADELPHIA", "leave": "09:30",
         "arrive": "10:15", "airline": "CON", "flight": 501,
         "equipment": "733"},
    ],
    "through": [
        {"airline": "UAL", "flight": 100, "days": "X67", "equipment": "757",
         "meal": "L", "stops": [["BOS", None, "08:00"],
                                ["DEN", "10:30", "11:15"],
                                ["SEA", "12:40", None]]},
    ],
}

LAYOUTS = [
    "",
    "arrival-order,keys-descending,items-descending,empty-records,"
    "zero-length-files,hundreds",
    "items-as-met,all-files,mono",
]

# (arguments, expected non-stops as (from, leave, airline, flight), or a
# check of the whole answer)
QUERIES = [
    (["--to", "DENVER", "--from", "BOSTON", "--date", "12-23", "--time", "6A"],
     [("BOSTON", "07:00", "UAL", 223), ("BOSTON", "08:00", "UAL", 100),
      ("BOSTON", "14:10", "CON", 1215)]),
    # Saturday: the through flight runs except on days 6 and 7.
    (["--to", "SEATTLE", "--from", "BOSTON", "--date", "12-26", "--time", "6A"],
     []),
    (["--to", "SEATTLE", "--from", "BOSTON", "--date", "12-24", "--time", "6A"],
     [("BOSTON", "08:00", "UAL", 100)]),
    (["--to", "SEATTLE", "--from", "DENVER", "--date", "12-24", "--time", "10A"],
     [("DENVER", "11:15", "UAL", 100)]),
    # Days 1, 3 and 5 only; a twin's either name finds its file.
    (["--to", "BURBANK", "--from", "DENVER", "--date", "12-23", "--time", "11A"],
     [("DENVER", "12:00", "CON", 87)]),
    (["--to", "LOS ANGELES-BUR", "--from", "DENVER", "--date", "12-23",
      "--time", "11A"], [("DENVER", "12:00", "CON", 87)]),
    (["--to", "BURBANK", "--from", "DENVER", "--date", "12-22", "--time", "11A"],
     []),
    (["--to", "DENVER", "--from", "BURBANK", "--date", "12-23", "--time", "7A"],
     [("LOS ANGELES-BUR", "08:00", "AIR", 1)]),
    # The airports of an area: OHARE's group, then MIDWAY's.
    (["--to", "DENVER", "--from", "CHICAGO-ALL", "--date", "12-23", "--time",
      "8A"], [("CHICAGO-OHARE", "09:00", "UAL", 411),
              ("CHICAGO-MIDWAY", "10:00", "MID", 10)]),
    (["--to", "PHILADELPHIA", "--from", "NEWARK", "--date", "12-23", "--time",
      "9A"], [("NEW YORK-NEWARK", "09:30", "CON", 501)]),
]

# (arguments, the two legs of one expected connection as (from, airline,
# flight), the leg into TO first)
CONNECTIONS = [
    (["--to", "DENVER", "--from", "BOSTON", "--date", "12-23", "--time", "6A"],
     [("CHICAGO-OHARE", "UAL", 411), ("BOSTON", "UAL", 5)]),
    # A twin airport connects under its metropolitan name.
    (["--to", "PHILADELPHIA", "--from", "BOSTON", "--date", "12-23", "--time",
      "6A"], [("NEW YORK-NEWARK", "CON", 501), ("BOSTON", "CON", 500)]),
]


def expect(cond, text, failures):
    if not cond:
        failures.append(text)


def check_writer_bytes(failures):
    """The writer against the worked examples of the formats."""
    names = {"ST. LOUIS": "SAINT!LO.flt", "FT. WAYNE": "FORT!WAY.flt",
             "SAN ANTONIO": "SAN!ANTO.flt", "MIDLAND/ODESSA": "MIDLAND!.flt",
             "LOS ANGELES-LAX": "LOS!A-LA.flt", "CHICAGO-OHARE": "CHICA-OH.flt",
             "NEW YORK-JFK": "NEW!Y-JF.flt", "BURBANK": "BURBANK!.flt",
             "ONTARIO CA": "ONTARIO!.flt", "DENVER": "DENVER!!.flt"}
    for name, want in names.items():
        got = fw.flight_file_name(name)
        expect(got == want, f"file name of {name}: {got}, not {want}", failures)
    for pair, want in [((1, 1), 1), ((1, 201), 201), ((2, 2), 202),
                       ((201, 201), 20301), ((5, 3), fw.distance_record(3, 5))]:
        got = fw.distance_record(*pair)
        expect(got == want, f"distance record {pair}: {got}, not {want}",
               failures)
    values = lambda b: [x - 0x20 for x in b]  # noqa: E731
    got = values(fw.index_file({12: [5, 9]}, 0, []))
    expect(got == [218, 12, 2, 5, 9], f"citypair example: {got}", failures)
    got = values(fw.index_file({3: [5, 9]}, 1, []))
    expect(got == [218, 3, 3, 5, 9], f"airlcity example: {got}", failures)
    for n, want in [(5, (99, 5)), (1234, (12, 34)), (45, (99, 45)),
                    (8999, (89, 99))]:
        expect(fw.flight_parts(n) == want, f"flight {n} parts", failures)
    for pos, text in [(1, ""), (9, "X1"), (58, "123"), (162, "4567")]:
        expect(fw.FREQUENCIES[pos - 1] == text, f"frequency {pos}", failures)


def run(cmd, env=None):
    return subprocess.run(cmd, capture_output=True, text=True, env=env,
                          timeout=60)


def check_layout(bins, layout, work, failures):
    out = os.path.join(work, "db" + str(abs(hash(layout))))
    files = fw.build(FLIGHTS, [v for v in layout.split(",") if v])
    fw.write(files, out)
    where = f"layout '{layout or 'default'}'"
    r = run([os.path.join(bins, "tqdata"), "check", out])
    expect(r.returncode == 0, f"{where}: tqdata check: {r.stdout}{r.stderr}",
           failures)
    env = dict(os.environ, TQ_TODAY=TODAY)
    answers = []
    for args, want in QUERIES:
        r = run([os.path.join(bins, "tqfind"), "--data", out, "--json"] + args,
                env)
        if r.returncode != 0:
            failures.append(f"{where}: tqfind {args}: {r.stderr}")
            continue
        answer = json.loads(r.stdout)
        got = [(f["from"], f["departure"][11:16], f["airline"], f["flight"])
               for f in answer["nonStops"]]
        expect(got == want, f"{where}: tqfind {args}: {got}, not {want}",
               failures)
        answers.append(r.stdout)
    for args, want in CONNECTIONS:
        r = run([os.path.join(bins, "tqfind"), "--data", out, "--json",
                 "--one-stop", "--plane-change"] + args, env)
        answer = json.loads(r.stdout) if r.returncode == 0 else {}
        legs = [[(leg["from"], leg["airline"], leg["flight"])
                 for leg in reversed(c["legs"])]
                for c in answer.get("connections", [])]
        expect(want in legs, f"{where}: {args}: no connection {want} in "
               f"{r.stdout[:600]}{r.stderr}", failures)
        answers.append(r.stdout)
    # The miles as stored, from the writer's own great circle.
    tables = fw.Tables()
    miles = fw.great_circle(tables.position(17), tables.position(43))
    r = run([os.path.join(bins, "tqfind"), "--data", out, "--json"] +
            QUERIES[0][0], env)
    got = json.loads(r.stdout).get("miles") if r.returncode == 0 else None
    expect(got == miles, f"{where}: miles {got}, not {miles}", failures)
    return answers


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--bin", required=True)
    a = p.parse_args(argv)
    failures = []
    check_writer_bytes(failures)
    if not all(os.access(os.path.join(a.bin, b), os.X_OK)
               for b in ("tqdata", "tqfind")):
        print("tqdata or tqfind not built: skipped")
        return 77
    with tempfile.TemporaryDirectory() as work:
        answers = [check_layout(a.bin, layout, work, failures)
                   for layout in LAYOUTS]
    for layout, other in zip(LAYOUTS[1:], answers[1:]):
        expect(other == answers[0],
               f"layout '{layout}' answers differ from the default", failures)
    for f in failures:
        print("FAIL:", f)
    print(f"{len(LAYOUTS)} layouts, {len(QUERIES) + len(CONNECTIONS)} "
          "queries each: "
          f"{'ok' if not failures else str(len(failures)) + ' failures'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
