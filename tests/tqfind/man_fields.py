#!/usr/bin/env python3
"""tqfind(1) against tqfind's answers: every field the JSON OUTPUT section
documents appears in an answer of tests/tqfind/expected (the answers the
tqfind tests compare whole), every field an answer holds is documented, each
exactly once in its object's subsection, the page's example is one of those
answers, and the CSV columns are the documented fields."""
import json
import pathlib
import re
import sys

TOP = pathlib.Path(__file__).resolve().parents[2]
SUBSECTIONS = {"The answer": "answer", "The query": "query", "Flights": "flight",
               "Connections": "connection", "Alternatives": "alternative", "Errors": "error"}


def section(lines, title):
    start = lines.index(".SH " + title)
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(".SH "))
    return lines[start + 1:end]


def documented(lines):
    """Field names of each subsection: the .B line after each .TP."""
    fields, current, problems = {}, None, []
    for i, line in enumerate(lines):
        if line.startswith(".SS "):
            current = SUBSECTIONS.get(line[4:])
            if current:
                fields.setdefault(current, [])
        elif line == ".TP" and current and lines[i + 1].startswith(".B "):
            fields[current].append(lines[i + 1][3:].strip())
    for kind, names in fields.items():
        for name in set(names):
            if names.count(name) > 1:
                problems.append(f"{kind}: {name} documented {names.count(name)} times")
    return {k: set(v) for k, v in fields.items()}, problems


def seen_keys(doc, seen):
    def add(kind, obj):
        seen.setdefault(kind, set()).update(obj.keys())

    if "error" in doc:
        add("errorTop", doc)
        add("error", doc["error"])
        return
    add("answer", doc)
    add("query", doc["query"])
    for f in doc["nonStops"]:
        add("flight", f)
    for c in doc["connections"]:
        add("connection", c)
        for leg in c["legs"]:
            add("flight", leg)
        for alt in (c["shortAlternative"], c["nextAlternative"]):
            if alt is not None:
                add("alternativeObject", alt)


def roff_text(lines):
    text = "\n".join(lines)
    return text.replace("\\-", "-").replace("\\&", "").replace("\\e", "\\")


def main():
    lines = (TOP / "man/tqfind.1").read_text().split("\n")
    json_lines = section(lines, "JSON OUTPUT")
    docs, problems = documented(json_lines)
    expected = TOP / "tests/tqfind/expected"
    seen = {}
    for path in sorted(expected.glob("*.json")):
        seen_keys(json.loads(path.read_text()), seen)

    def compare(what, doc_fields, answer_fields):
        for name in sorted(doc_fields - answer_fields):
            problems.append(f"{what}: {name} is documented but in no answer")
        for name in sorted(answer_fields - doc_fields):
            problems.append(f"{what}: {name} is in an answer but not documented")

    for kind in ("answer", "query", "flight", "connection"):
        compare(kind, docs.get(kind, set()), seen.get(kind, set()))
    compare("alternative", docs.get("flight", set()) | docs.get("alternative", set()),
            seen.get("alternativeObject", set()))
    compare("error", docs.get("error", set()) - {"error"}, seen.get("error", set()))
    compare("error document", {"schema", "error"} & (docs["answer"] | docs["error"]), seen.get("errorTop", set()))

    # The page's example is an answer as tqfind writes it.
    nf = json_lines.index(".SS Example")
    start = json_lines.index(".nf", nf) + 1
    end = json_lines.index(".fi", start)
    example = roff_text(json_lines[start:end]) + "\n"
    if example != (expected / "through_flight.json").read_text():
        problems.append("the example is not tests/tqfind/expected/through_flight.json")

    csv_docs, _ = documented([".SS Alternatives"] + section(lines, "CSV OUTPUT"))
    header = set((expected / "plane_change.csv").read_text().split("\n")[0].split(","))
    columns = docs["flight"] | {"connectingCity", "connectingCityCode", "through", "connectMinutes"} | \
        csv_docs.get("alternative", set())
    compare("CSV", columns, header)

    for p in problems:
        print(p)
    print("tqfind(1) fields:", "ok" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
