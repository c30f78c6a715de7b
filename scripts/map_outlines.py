#!/usr/bin/env python3
"""Makes resources/atlas.map, the map program's outlines, from two npm
packages of public-domain map data (TopoJSON):

  world-atlas (Natural Earth):  land-50m.json, countries-50m.json
  us-atlas (US Census Bureau):  states-10m.json

    cd SCRATCH && npm pack world-atlas@2.0.2 us-atlas@3.0.1
    mkdir world-atlas us-atlas
    tar xzf world-atlas-2.0.2.tgz -C world-atlas && tar xzf us-atlas-3.0.1.tgz -C us-atlas
    scripts/map_outlines.py --world SCRATCH/world-atlas/package --us SCRATCH/us-atlas/package \
        > resources/atlas.map

A test makes the file again and compares it byte for byte when
TQ_MAP_PACKAGES=SCRATCH is set (ctest -R MapOutlines).

The output is the same bytes for the same packages: only integers are
written, in the packages' own order.

Lines of the output (after the # comments):
  C lat lon dlat dlon ...   a land outline (closed ring)
  B lat lon dlat dlon ...   a border between two countries
  S lat lon dlat dlon ...   a line between two US states
in hundredths of a degree (south and west negative): the first point as
it is, every further point as its difference from the one before.
"""

import argparse
import json
import os
import sys

# Everything the map can show, with room to spare: the region of the
# database's cities from Hawaii and Alaska to the Caribbean.
CLIP_LAT = (5.0, 75.0)
CLIP_LON = (-180.0, -50.0)
# What a terminal can show: a dot of the whole map is about a fifth of a
# degree, of the closest view a fortieth.
TOLERANCE = 0.03
SCALE = 100  # hundredths of a degree


def package_version(folder):
    with open(os.path.join(folder, "package.json"), encoding="utf-8") as f:
        return json.load(f)["version"]


def load(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return json.load(f)


def decode_arcs(topology):
    """Each arc as a list of (lon, lat), undoing quantisation and deltas."""
    transform = topology.get("transform")
    arcs = []
    for arc in topology["arcs"]:
        points = []
        x = y = 0
        for position in arc:
            if transform:
                x += position[0]
                y += position[1]
                sx, sy = transform["scale"]
                tx, ty = transform["translate"]
                points.append((x * sx + tx, y * sy + ty))
            else:
                points.append((position[0], position[1]))
        arcs.append(points)
    return arcs


def rings_of(geometry):
    """Rings (lists of arc indexes) of a Polygon or MultiPolygon."""
    kind = geometry.get("type")
    if kind == "Polygon":
        return list(geometry["arcs"])
    if kind == "MultiPolygon":
        return [ring for polygon in geometry["arcs"] for ring in polygon]
    return []


def ring_points(ring, arcs):
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def shared_arcs(topology, object_name):
    """Arcs that two different shapes of the object use: their borders."""
    users = {}
    for number, geometry in enumerate(topology["objects"][object_name]["geometries"]):
        for ring in rings_of(geometry):
            for index in ring:
                users.setdefault(index if index >= 0 else ~index, set()).add(number)
    return sorted(index for index, who in users.items() if len(who) >= 2)


def inside(point):
    lon, lat = point
    return CLIP_LON[0] <= lon <= CLIP_LON[1] and CLIP_LAT[0] <= lat <= CLIP_LAT[1]


def clip_edge(points, keep, cut):
    """One edge of Sutherland-Hodgman: keeps the ring closed along the edge."""
    out = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        if keep(current):
            if not keep(previous):
                out.append(cut(previous, current))
            out.append(current)
        elif keep(previous):
            out.append(cut(previous, current))
    return out


def cut_at(axis, value):
    def cut(a, b):
        t = (value - a[axis]) / (b[axis] - a[axis])
        other = 1 - axis
        point = [0.0, 0.0]
        point[axis] = value
        point[other] = a[other] + t * (b[other] - a[other])
        return (point[0], point[1])

    return cut


def clip_ring(points):
    """A land ring clipped to the region, still closed (its new edges lie
    outside every part of the map, so they are never drawn)."""
    if points and points[0] == points[-1]:
        points = points[:-1]
    edges = [
        (lambda p: p[0] >= CLIP_LON[0], cut_at(0, CLIP_LON[0])),
        (lambda p: p[0] <= CLIP_LON[1], cut_at(0, CLIP_LON[1])),
        (lambda p: p[1] >= CLIP_LAT[0], cut_at(1, CLIP_LAT[0])),
        (lambda p: p[1] <= CLIP_LAT[1], cut_at(1, CLIP_LAT[1])),
    ]
    for keep, cut in edges:
        if not points:
            break
        points = clip_edge(points, keep, cut)
    return points


def clip_line(points):
    """The runs of a line that lie inside the region."""
    runs, run = [], []
    for point in points:
        if inside(point):
            run.append(point)
        elif run:
            runs.append(run)
            run = []
    if run:
        runs.append(run)
    return runs


def simplify(points):
    """Douglas-Peucker with the terminal's tolerance (finer for a small
    island, so that it keeps a shape to hold its airport); the ends stay."""
    if len(points) < 3:
        return list(points)
    size = max(max(p[0] for p in points) - min(p[0] for p in points),
               max(p[1] for p in points) - min(p[1] for p in points))
    tolerance = min(TOLERANCE, size / 10)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        ax, ay = points[first]
        bx, by = points[last]
        dx, dy = bx - ax, by - ay
        length = (dx * dx + dy * dy) ** 0.5
        farthest, distance = -1, tolerance
        for i in range(first + 1, last):
            px, py = points[i]
            if length == 0:
                d = ((px - ax) ** 2 + (py - ay) ** 2) ** 0.5
            else:
                d = abs(dy * (px - ax) - dx * (py - ay)) / length
            if d > distance:
                farthest, distance = i, d
        if farthest >= 0:
            keep[farthest] = True
            stack.append((first, farthest))
            stack.append((farthest, last))
    return [p for p, k in zip(points, keep) if k]


def rounded(points):
    out = []
    for lon, lat in points:
        p = (round(lat * SCALE), round(lon * SCALE))
        if not out or out[-1] != p:
            out.append(p)
    return out


def encode(kind, points):
    numbers = [points[0][0], points[0][1]]
    for (lat0, lon0), (lat1, lon1) in zip(points, points[1:]):
        numbers += [lat1 - lat0, lon1 - lon0]
    return kind + " " + " ".join(str(n) for n in numbers)


def land_lines(world):
    topology = load(world, "land-50m.json")
    arcs = decode_arcs(topology)
    lines = []
    for geometry in topology["objects"]["land"]["geometries"]:
        for ring in rings_of(geometry):
            points = rounded(simplify(clip_ring(ring_points(ring, arcs))))
            # A ring that shrank below a triangle is too small to see.
            if len(points) >= 3:
                lines.append(encode("C", points))
    return lines


def border_lines(folder, name, object_name, kind):
    topology = load(folder, name)
    arcs = decode_arcs(topology)
    lines = []
    for index in shared_arcs(topology, object_name):
        for run in clip_line(arcs[index]):
            points = rounded(simplify(run))
            if len(points) >= 2:
                lines.append(encode(kind, points))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--world", required=True, help="the world-atlas package folder")
    parser.add_argument("--us", required=True, help="the us-atlas package folder")
    args = parser.parse_args()
    world_version = package_version(args.world)
    us_version = package_version(args.us)
    out = [
        "# TQ map outlines, made by scripts/map_outlines.py; do not edit.",
        f"# Land and country borders: Natural Earth 1:50m, npm package world-atlas {world_version}.",
        f"# US state lines: US Census Bureau cartographic boundaries 1:10m, npm package us-atlas {us_version}.",
        "# Both are in the public domain (Natural Earth: public domain; US Census Bureau: a work of",
        "# the US government). The packages, which carry them as TopoJSON, are under the ISC",
        "# licence: Copyright 2013-2019 Michael Bostock.",
        "# Points in hundredths of a degree (south and west negative), then differences.",
    ]
    out += land_lines(args.world)
    out += border_lines(args.world, "countries-50m.json", "countries", "B")
    out += border_lines(args.us, "states-10m.json", "states", "S")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
