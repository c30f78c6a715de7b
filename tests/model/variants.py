#!/usr/bin/env python3
"""Databases laid out as another writer might lay them out, still valid.

tqdata writes one layout of the flight and index files; a database prepared
elsewhere may differ wherever the formats leave room. This tool copies a
database made by `tqdata sample` into such variants, each change alone and a
few combined, and checks tqfind on each against the search model. Where the
change cannot alter an answer (record order the readers allow, unused index
entries, deleted records, letter case of names, the distance encoding) it
also requires tqfind's --json output to be the same as on the unmodified
database.

  variants.py --bin BUILD/bin [--scale small|full]... [--seed N] [--queries N]
              [--work DIR] [--keep] [--jobs N] [--only NAME]... [--list]

Exit status 0 when nothing differs, 1 otherwise, 77 without tqfind/tqdata.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cross_check  # noqa: E402
import search_model as model  # noqa: E402

ZERO = model.ALPHABET[0]
MARKER = 218
MAX_RECORDS = 9999
LISTED = 15  # connections the results list shows at most
# Origins whose groups the stop rule lets appear in any order among
# themselves: reading for one of them goes on past the others.
METRO_RANGES = ((29, 30), (38, 39), (74, 75), (96, 97, 98, 99), (127, 128, 129), (165, 166),
                (192, 193))
RANGE_OF = {c: r for r in METRO_RANGES for c in r}
# Cities an index list may name: no -ALL entry, twins in metropolitan form.
LISTED_CITIES = [c for c in range(1, 202)
                 if c not in model.ALL_CITIES and c not in model.TWIN_TO_METRO]
EQUIPMENT = [e for e in range(1, 92) if model.EQUIPMENT_CODES[e - 1][:3] != 'zzz']


# ---------------------------------------------------------------------------
# Reading and writing the files
# ---------------------------------------------------------------------------

def enc(values):
    return bytes(model.ALPHABET[v - 1] for v in values)


def dec(data):
    return [model.value(b) for b in data]


def find(directory, name):
    """The directory entry matching a name in any letter case."""
    for entry in os.listdir(directory):
        if entry.lower() == name.lower():
            return os.path.join(directory, entry)
    return os.path.join(directory, name)


def read_flights(path):
    data = open(path, 'rb').read()
    n = 0
    for i in range(4):
        n = 10 * n + model.count(data[i])
    return [bytearray(data[4 + 11 * k:15 + 11 * k]) for k in range(n)]


def write_flights(path, records):
    assert len(records) <= MAX_RECORDS
    n = len(records)
    header = enc([n // 1000 + 1, n // 100 % 10 + 1, n // 10 % 10 + 1, n % 10 + 1])
    with open(path, 'wb') as f:
        f.write(header + b''.join(bytes(r) for r in records))


def origin(record):
    return model.value(record[0])


def flight_cities(directory):
    """Cities with a flight file, twins' metropolitan entries left out (the
    two files of a twin are written together)."""
    out = []
    for city in range(1, 202):
        if city in model.METRO_TO_OWN:
            continue
        if os.path.exists(find(directory, model.flight_file_name(model.CITY_TABLE[city - 1]))):
            out.append(city)
    return out


def names_of(city):
    cities = {city}
    if city in model.TWIN_TO_METRO:
        cities.add(model.TWIN_TO_METRO[city])
    return [model.flight_file_name(model.CITY_TABLE[c - 1]) for c in sorted(cities)]


def rewrite_flights(directory, change):
    """change(city, records) -> new records, for every flight file; both
    files of a twin airport get the same result."""
    for city in flight_cities(directory):
        records = change(city, read_flights(find(directory, names_of(city)[0])))
        if records is None:
            continue
        for name in names_of(city):
            write_flights(find(directory, name), records)


def read_index(path, first_count):
    """[(key, items)] of an index file; first_count is 0 for citypair (count
    = value) and 1 for the other three (count = value - 1)."""
    values = dec(open(path, 'rb').read())
    out, p = [], 0
    while p + 2 < len(values):
        assert values[p] == MARKER, path
        key, n = values[p + 1], values[p + 2] - first_count
        out.append((key, list(values[p + 3:p + 3 + n])))
        p += 3 + n
    return out


def write_index(path, records, first_count):
    values = []
    for key, items in records:
        if first_count == 0 and not items:
            continue  # a citypair count cannot say "none": the record goes
        values += [MARKER, key, len(items) + first_count] + items
    with open(path, 'wb') as f:
        f.write(enc(values))


# ---------------------------------------------------------------------------
# The changes, each (directory, rng) -> None, applied to a copy
# ---------------------------------------------------------------------------

def groups(records):
    """Records split into runs of one origin, in file order."""
    out = []
    for r in records:
        if out and origin(out[-1][0]) == origin(r):
            out[-1].append(r)
        else:
            out.append([r])
    return out


def metro_order(directory, rng):
    """The groups of one metropolitan area's airports in another order."""
    def change(_city, records):
        out, pending = [], []
        for g in groups(records) + [None]:
            if g is not None and origin(g[0]) in RANGE_OF and (
                    not pending or RANGE_OF[origin(g[0])] is RANGE_OF[origin(pending[0][0])]):
                pending.append(g)
                continue
            if len(pending) > 1:
                pending.reverse() if rng.random() < 0.5 else rng.shuffle(pending)
            out += [r for p in pending for r in p]
            pending = []
            if g is not None and origin(g[0]) in RANGE_OF:
                pending = [g]
            elif g is not None:
                out += g
        return out
    rewrite_flights(directory, change)


def deleted_copy(record, rng):
    r = bytearray(record)
    r[2:6] = bytes([ZERO] * 4)
    r[1] = model.ALPHABET[rng.randrange(162)]
    r[6] = model.ALPHABET[rng.randrange(110)]
    return r


def deleted(directory, rng, share=0.25):
    """Deleted records (all four times 0) inside the groups, and whole
    groups of deleted records from origins that have no live flight."""
    def change(city, records):
        out = []
        for r in records:
            if rng.random() < share / 2:
                out.append(deleted_copy(r, rng))
            out.append(r)
            if rng.random() < share / 2:
                out.append(deleted_copy(r, rng))
        if records and rng.random() < 0.5:
            o = rng.choice([c for c in LISTED_CITIES if c not in (city, model.metro_form(city))])
            lone = bytearray(records[0])
            lone[0] = model.ALPHABET[o - 1]
            at = next((i for i, r in enumerate(out) if origin(r) >= o), len(out))
            if at == len(out) or origin(out[at]) != o:
                out[at:at] = [deleted_copy(lone, rng), deleted_copy(lone, rng)]
        return out[:MAX_RECORDS]
    rewrite_flights(directory, change)


def ties(directory, rng):
    """Within a group, records leaving at the same time in another order
    (still in time order)."""
    def change(_city, records):
        out = []
        for g in groups(records):
            runs = []
            for r in g:
                key = (r[2], r[3])
                if runs and runs[-1][0] == key:
                    runs[-1][1].append(r)
                else:
                    runs.append((key, [r]))
            for _key, run in runs:
                rng.shuffle(run)
                out += run
        return out
    rewrite_flights(directory, change)


def upper_case(directory, _rng, everything=False):
    """Flight file names (and, with everything, all names) in capitals."""
    for entry in os.listdir(directory):
        if entry.lower().endswith('.flt') or everything:
            os.rename(os.path.join(directory, entry), os.path.join(directory, entry.upper()))


def mixed_case(directory, rng):
    for entry in os.listdir(directory):
        new = ''.join(c.upper() if rng.random() < 0.5 else c.lower() for c in entry)
        os.rename(os.path.join(directory, entry), os.path.join(directory, new))


def add_items(records, pool, most, cap, rng):
    """Up to most items from pool put into each record's list at random
    places, none twice, the list kept within cap items."""
    for _key, items in records:
        for _ in range(rng.randint(0, most)):
            v = rng.choice(pool)
            if v not in items and len(items) < cap:
                items.insert(rng.randint(0, len(items)), v)


def index_extra(directory, rng):
    """Airline and equipment index entries that no flight uses, and records
    for keys that fly nothing."""
    for name, top_key, top_item in (('airlcity.dta', 110, 201), ('airlequi.dta', 110, 91),
                                    ('equipair.dta', 91, 110)):
        path = find(directory, name)
        records = read_index(path, 1)
        pool = {201: LISTED_CITIES, 91: EQUIPMENT}.get(top_item, range(1, top_item + 1))
        keys = EQUIPMENT if top_key == 91 else range(1, top_key + 1)
        add_items(records, pool, 3, 216, rng)
        used = {k for k, _ in records}
        spare = [k for k in keys if k not in used]
        for k in rng.sample(spare, min(5, len(spare))):
            records.insert(rng.randint(0, len(records)),
                           (k, rng.sample(pool, rng.randint(0, 4))))
        write_index(path, records, 1)


def citypair_order(directory, rng):
    """Citypair records and their lists in another order."""
    path = find(directory, 'citypair.dta')
    records = read_index(path, 0)
    for _key, items in records:
        rng.shuffle(items)
    rng.shuffle(records)
    write_index(path, records, 0)


def citypair_extra(directory, rng):
    """Citypair lists naming cities that have no flight in the key's file,
    and records for cities whose file is empty or missing."""
    path = find(directory, 'citypair.dta')
    records = read_index(path, 0)
    add_items(records, LISTED_CITIES, 2, 217, rng)
    used = {k for k, _ in records}
    spare = [k for k in LISTED_CITIES if k not in used]
    for k in rng.sample(spare, min(4, len(spare))):
        records.append((k, rng.sample(LISTED_CITIES, rng.randint(1, 5))))
    write_index(path, records, 0)


def busy_cities(directory, rng, n):
    """n cities with flights, chosen by the seed, twins and -ALL left out."""
    cities = [c for c in flight_cities(directory)
              if c not in model.TWIN_TO_METRO and read_flights(
                  find(directory, names_of(c)[0]))]
    return rng.sample(cities, min(n, len(cities)))


def empty_and_missing(directory, rng, keep_citypair=False):
    """One city's file with 0 records and another's file gone; their
    citypair records go too (kept with keep_citypair)."""
    empty, gone = busy_cities(directory, rng, 2)
    write_flights(find(directory, names_of(empty)[0]), [])
    os.remove(find(directory, names_of(gone)[0]))
    if not keep_citypair:
        path = find(directory, 'citypair.dta')
        write_index(path, [(k, i) for k, i in read_index(path, 0) if k not in (empty, gone)], 0)


def zero_byte(directory, rng):
    """One city's flight file of no bytes at all, its citypair record kept."""
    (city,) = busy_cities(directory, rng, 1)
    open(find(directory, names_of(city)[0]), 'wb').close()


def largest(directory, rng):
    """One busy city's file padded with deleted records to the largest
    count the header can hold."""
    (city,) = busy_cities(directory, rng, 1)
    path = find(directory, names_of(city)[0])
    records = read_flights(path)
    gs = groups(records)
    while sum(map(len, gs)) < MAX_RECORDS:
        g = rng.choice(gs)
        g.insert(rng.randint(0, len(g)), deleted_copy(g[0], rng))
    write_flights(path, [r for g in gs for r in g])


def largest_live(directory, rng):
    """One busy city's file filled to the largest count with live flights:
    more flights from its origins, each group kept in departure order."""
    (city,) = busy_cities(directory, rng, 1)
    path = find(directory, names_of(city)[0])
    gs = groups(read_flights(path))
    while sum(map(len, gs)) < MAX_RECORDS:
        g = rng.choice(gs)
        r = bytearray(rng.choice(g))
        dep = rng.randrange(5 * 60, 23 * 60 + 30)
        arr = dep + rng.randrange(40, 400)
        r[1] = model.ALPHABET[rng.randrange(162)]
        r[2:6] = bytes(model.ALPHABET[x] for x in (dep // 60, dep % 60, arr // 60 % 24, arr % 60))
        r[7] = model.ALPHABET[rng.randrange(1, 90)]  # flights 100 to 8999
        r[8] = model.ALPHABET[rng.randrange(100)]
        g.append(r)
    for g in gs:
        g.sort(key=lambda r: (r[2], r[3]))
    write_flights(path, [r for g in gs for r in g])


def distance_hundreds(directory, _rng):
    """Whole hundreds of miles written in the short form (v below 100 means
    100 v), the other way the distance file may hold them."""
    path = find(directory, 'distance.dta')
    data = bytearray(open(path, 'rb').read())
    for r in range(len(data) // 2):
        v = int.from_bytes(data[2 * r:2 * r + 2], 'little', signed=True)
        miles = 100 * v if v < 100 else v - 100
        if miles % 100 == 0 and miles < 10000:
            data[2 * r:2 * r + 2] = (miles // 100).to_bytes(2, 'little', signed=True)
    open(path, 'wb').write(data)


# name: (changes, whether --json must equal the unmodified database's, how)
# how: 'same' identical, 'sorted' identical once the connections are sorted
# (the search appends them in citypair list order and the list's sort leaves
# ties in that order), None the answers may change (tqfind against the model only).
VARIANTS = {
    'metro-order': ([metro_order], 'same'),
    'deleted': ([deleted], 'same'),
    'upper-flt': ([upper_case], 'same'),
    'upper-all': ([lambda d, r: upper_case(d, r, everything=True)], 'same'),
    'mixed-case': ([mixed_case], 'same'),
    'index-extra': ([index_extra], 'same'),
    'distance-hundreds': ([distance_hundreds], 'same'),
    'largest': ([largest], 'same'),
    'citypair-order': ([citypair_order], 'sorted'),
    'ties': ([ties], None),
    'citypair-extra': ([citypair_extra], None),
    'empty-missing': ([empty_and_missing], None),
    'empty-listed': ([lambda d, r: empty_and_missing(d, r, keep_citypair=True)], None),
    'zero-byte': ([zero_byte], None),
    'largest-live': ([largest_live], None),
    'combined-same': ([deleted, metro_order, index_extra, distance_hundreds, largest,
                       mixed_case], 'same'),
    'combined-sorted': ([deleted, metro_order, citypair_order, index_extra, upper_case],
                        'sorted'),
    'combined-all': ([deleted, ties, metro_order, citypair_extra, citypair_order,
                      empty_and_missing, index_extra, distance_hundreds, upper_case], None),
}


def make_variant(source, work, name, seed):
    d = os.path.join(work, f'{os.path.basename(source)}-{name}')
    shutil.rmtree(d, ignore_errors=True)
    shutil.copytree(source, d)
    rng = random.Random(f'{seed}-{name}')
    for change in VARIANTS[name][0]:
        change(d, rng)
    return d


# ---------------------------------------------------------------------------
# The check
# ---------------------------------------------------------------------------

def normalised(text, how):
    doc = json.loads(text)
    if how == 'sorted':
        listed = doc['connections']
        if doc['connectionsFound'] > LISTED:
            # The list keeps the first fifteen after a sort whose ties fall
            # as the search found them, so only the sort keys of those
            # fifteen are fixed: destination, origin, arrival.
            listed = [(c['legs'][1]['to'], c['legs'][0]['from'],
                       c['legs'][1]['arrival']) for c in listed]
        doc['connections'] = sorted(listed, key=lambda c: json.dumps(c, sort_keys=True))
    return doc


def targeted(gen, n):
    """Queries whose FROM or connecting city is an airport of a
    metropolitan area, where the readers must look past other origins."""
    rng = gen.rng
    routes = [(to, o, None) for to in gen.served for o in {r.origin for r in gen.records(to)}
              if o in RANGE_OF]
    routes += [(to, frm, via) for to, via, frm in gen.paths
               if via in RANGE_OF or model.metro_form(frm) in RANGE_OF]
    out = []
    for _ in range(n if routes else 0):
        to, frm, via = rng.choice(routes)
        arrive = rng.random() < 0.45
        area = via is None and rng.random() < 0.3  # FROM its -ALL entry, all members read
        args = ['--to', gen.city_text(to),
                '--from', gen.city_text(RANGE_OF[frm][-1] + 1 if area else frm)]
        args += gen.when(gen.anchor(to, frm, via, arrive), arrive)
        args += ['--arrive'] if arrive else []
        if area:
            args += rng.choice([[], ['--prefer-airline', gen.rng.choice(model.AIRLINE_TABLE)[:3]]])
        else:
            args += gen.options(to, frm, via)
        if via is not None and '--one-stop' not in args:
            args.append('--one-stop')
        out.append(cross_check.Query(gen.dir, args, rng.choice(cross_check.TODAYS)))
    return out


def check(args, tqfind, source, work, rng):
    differences = []
    counted = {}
    gen = cross_check.Generator(source, rng)
    base = [gen.query() for _ in range(args.queries)] + targeted(gen, args.queries // 2)
    for q in base:
        q.args = q.args + ['--json']
    names = args.only or list(VARIANTS)
    variants = {name: make_variant(source, work, name, args.seed) for name in names}
    jobs = [(None, q) for q in base]
    for name, d in variants.items():
        jobs += [(name, cross_check.Query(d, q.args, q.today)) for q in base]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda j: cross_check.run_tqfind(tqfind, j[1]), jobs))
    original = results[:len(base)]
    for (name, q), e in zip(jobs, results):
        if name is None:
            continue
        i = counted[name] = counted.get(name, 0) + 1
        m = cross_check.run_model(q)
        if not cross_check.same(e, m):
            differences.append(f'[{name}] engine and model differ\n' + cross_check.describe(q, e, m))
        how = VARIANTS[name][1]
        o = original[i - 1]
        if how and (o[0] != e[0] or (e[0] == 0 and normalised(o[1], how) != normalised(e[1], how))):
            differences.append(f'[{name}] answer changed from the unmodified database\n'
                               + cross_check.describe(q, e, o).replace('model:', 'before:'))
    return len(jobs) - len(base), differences, sum(1 for e in original if e[0] == 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--bin', help='directory holding tqfind and tqdata (all but --list)')
    ap.add_argument('--scale', action='append', choices=('small', 'full'))
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--queries', type=int, default=60, help='queries per variant and sample')
    ap.add_argument('--work', help='directory for the databases (default a temporary one)')
    ap.add_argument('--keep', action='store_true', help='keep the temporary databases')
    ap.add_argument('--jobs', type=int, default=3)
    ap.add_argument('--only', action='append', choices=sorted(VARIANTS), help='one variant')
    ap.add_argument('--list', action='store_true', help='list the variants and stop')
    ap.add_argument('--max-shown', type=int, default=20)
    args = ap.parse_args()
    if args.list:
        for name, (changes, how) in VARIANTS.items():
            print(f'{name:18} {how or "model":7} ' + ' + '.join(
                (c.__doc__ or 'see source').split('\n')[0] if len(changes) == 1 else c.__name__
                for c in changes))
        return 0
    if not args.bin:
        ap.error('the following arguments are required: --bin')
    tqfind = os.path.join(args.bin, 'tqfind')
    tqdata = os.path.join(args.bin, 'tqdata')
    if not (os.access(tqfind, os.X_OK) and os.access(tqdata, os.X_OK)):
        print(f'variants skipped: no tqfind or tqdata in {args.bin}')
        return 77
    work = args.work or tempfile.mkdtemp(prefix='tq-variants-')
    os.makedirs(work, exist_ok=True)
    rng = random.Random(args.seed)
    total, differences = 0, []
    try:
        for scale in args.scale or ['small']:
            source = os.path.join(work, f'{scale}{args.seed}')
            shutil.rmtree(source, ignore_errors=True)
            subprocess.run([tqdata, 'sample', '--scale', scale, '--seed', str(args.seed), source],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            n, found, answered = check(args, tqfind, source, work, rng)
            total += n
            differences += found
            print(f'{scale}: {n} variant queries, {answered} of {n // len(args.only or VARIANTS)} answered on the '
                  f'unmodified database, {len(found)} differences')
        for text in differences[:args.max_shown]:
            print(text)
        by_name = {}
        for text in differences:
            key = text[1:text.index(']')]
            by_name[key] = by_name.get(key, 0) + 1
        print(f'variants: {total} queries, {len(differences)} differences'
              + (' (' + ', '.join(f'{k} {v}' for k, v in sorted(by_name.items())) + ')'
                 if by_name else ''))
        return 1 if differences else 0
    finally:
        if not args.work and not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
