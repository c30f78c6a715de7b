#!/usr/bin/env python3
"""Cross-check of tqfind against the search model.

Builds databases (generated samples and the small hand-made fixtures of
fixtures.py), draws random valid and invalid queries from a seed, runs tqfind
and the model on each and prints every difference with the query and both
outputs. Exit status 0 when there is none, 1 otherwise, 77 when tqfind or
tqdata cannot be found (the test is then skipped).

  cross_check.py --bin BUILD/bin [--mode fast|long] [--seed N] [--queries N]
                 [--work DIR] [--keep] [--db DIR]... [--max-shown N]

fast: one small sample and the fixtures, a few hundred queries (CI).
long: several samples of both scales and the fixtures, thousands of queries.
--db adds an existing database directory to the set.
"""

import argparse
import concurrent.futures
import difflib
import json
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fixtures  # noqa: E402
import model_form  # noqa: E402
import search_model as model  # noqa: E402

TODAY = '12-15-2026'
HERE = os.path.dirname(os.path.abspath(__file__))
CITIES_CSV = os.path.join(HERE, '..', '..', 'data', 'cities.csv')

DAY_TEXTS = ['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY',
             'SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA', 'mon', 'Fri', 'TOM', 'TOD', 'TODAY',
             '2FR', '3MO', '1SA/JAN', 'TU/FEB', '2WE/DEC']
BAD_DAYS = ['XYZ', 'TOX', 'MO/XYZ', 'MO/JA']
TIMES = ['12A', '1A', '2A', '5A', '6A', '7A', '8A', '9A', '10A', '11A', '12P', '1P', '2P', '3P',
         '4P', '5P', '6P', '7P', '8P', '9P', '10P', '11P', '7', '9', '12', 'M', 'N', '07A',
         '20', '10', '8a', '3p']
BAD_TIMES = ['13', 'A', 'P7', '0', '']


TODAYS = ['12-15-2026'] * 6 + ['01-31-2027', '02-28-2027', '02-29-2028', '04-30-2027',
                              '12-31-2026', '12-26-2026', '06-30-2027', '01-01-2027']


# Queries aimed at the form's rarer paths, run on every database set.
BASE = ['--time', '8A', '--day', 'MO']
FORM_CASES = [
    ['--to', 'BOSTON', '--from', 'DENVER', '--time', '8A'],
    ['--to', 'BOSTON', '--from', 'DENVER', '--one-stop', '--prefer-city', 'BURBANK',
     '--avoid-city', 'LOS ANGELES-ALL'] + BASE,
    ['--to', 'BOSTON', '--from', 'DENVER', '--one-stop', '--prefer-city', 'LOS ANGELES-BUR',
     '--avoid-city', 'LOS ANGELES-ALL'] + BASE,
    ['--to', 'SAN FRANCISCO-SF', '--from', 'PHOENIX', '--one-stop', '--plane-change',
     '--interline', '--prefer-city', 'BURBANK', '--prefer-city', 'LOS ANGELES-BUR',
     '--time', '6A', '--day', 'MO'],
    ['--to', 'SAN FRANCISCO-SF', '--from', 'PHOENIX', '--one-stop', '--plane-change',
     '--interline', '--avoid-city', 'BURBANK', '--time', '6A', '--day', 'MO'],
    ['--to', 'SAN FRANCISCO-SF', '--from', 'PHOENIX', '--one-stop', '--plane-change',
     '--interline', '--avoid-city', 'LOS ANGELES-ALL', '--time', '6A', '--day', 'MO'],
    ['--to', 'BURBANK', '--from', 'LOS ANGELES-BUR', '--one-stop'] + BASE,
    ['--to', 'LOS ANGELES-BUR', '--from', 'PHOENIX', '--one-stop', '--time', '6A', '--day', 'MO'],
    ['--to', 'NEWARK', '--from', 'NEW YORK-ALL'] + BASE,
    ['--to', 'MIAMI', '--from', 'NEW YORK-ALL', '--time', '9A', '--day', 'MO'],
    ['--to', 'MIAMI', '--from', 'NEW YORK-ALL', '--time', '12P', '--day', 'MO', '--arrive'],
    ['--to', 'CHICAGO-ALL', '--from', 'DENVER', '--time', '8A', '--day', 'MO'],
    ['--to', 'CHICAGO-ALL', '--from', 'DENVER', '--time', '11A', '--day', 'MO', '--arrive'],
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--one-stop', '--avoid-city', 'CHICAGO-ALL'] + BASE,
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--one-stop', '--prefer-city', 'MIAMI'] + BASE,
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--one-stop', '--prefer-city', 'CHICAGO-MIDWAY']
    + BASE,
    ['--to', 'BOSTON', '--from', 'DENVER', '--prefer-city', 'SAN FRANCISCO-AL'] + BASE,
    ['--to', 'CHICAGO-ALL', '--from', 'DALLAS-ALL'] + BASE,
    ['--to', 'SAN FRANCISCO-AL', '--from', 'DENVER', '--one-stop'] + BASE,
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--day', 'MO', '--time', '1 P'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--day', 'MO', '--time', '010'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--date', '1/1/5', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--date', '2.29.28', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--date', '12 25 26', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--date', '12-25-2026', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--day', '2FR/JAN', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--day', '5FR', '--time', '8A'],
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--one-stop', '--prefer-airline', 'A',
     '--avoid-airline', 'AIR', '--avoid-airline', 'ai'] + BASE,
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--avoid-airline', 'UAL', '--avoid-airline',
     'UA'] + BASE,
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--prefer-city', 'YUMA', '--avoid-city', 'YUMA']
    + BASE,
    ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--avoid-city', 'ATLANTA', '--avoid-city',
     'YUMA', '--avoid-city', 'atlanta'] + BASE,
]


class Query:
    def __init__(self, db, args, today=TODAY):
        self.db = db
        self.args = args
        self.today = today

    def argv(self):
        return ['--data', self.db] + self.args

    def text(self):
        return f'TQ_TODAY={self.today} tqfind ' + ' '.join(shlex.quote(a) for a in self.argv())


class Generator:
    """Random queries over one database, mostly ones that find something."""

    def __init__(self, db_dir, rng):
        self.dir = db_dir
        self.rng = rng
        db = model.Database(db_dir)
        self.db = db
        self.served = [c for c in range(1, 202) if db.citypair_items(c)]
        self.airlines = sorted({r.airline for c in self.served for r in self.records(c)
                                if 1 <= r.airline <= len(model.AIRLINE_TABLE)})
        self.names = model.CITY_TABLE
        self._paths()

    def records(self, city):
        """A city's records as they are, damaged ones too; none for a file that
        cannot be read (queries still go there)."""
        try:
            return self.db.records(city)
        except model.DatabaseError:
            return []

    def city_text(self, city):
        name = self.names[city - 1].rstrip()
        r = self.rng.random()
        if r < 0.15 and len(name) > 5:
            return name[:self.rng.randint(4, len(name) - 1)]
        if r < 0.25:
            return name.lower()
        return name

    def route(self):
        """(to, from, connecting city or None)."""
        rng, db = self.rng, self.db
        r = rng.random()
        via = None
        if r < 0.6 and self.paths:
            pool = self.near_paths if self.near_paths and rng.random() < 0.75 else self.paths
            to, via, frm = rng.choice(pool)
        elif r < 0.85:
            to = rng.choice(self.served)
            frm = rng.choice(db.citypair_items(to))
        else:
            to = rng.choice(self.served)
            frm = rng.choice([31, 40, 76, 100, 130, 167, 194, 19, 94, 135, 123, 132, 97, 98, 99,
                              129, 166] + list(range(1, 202)))
        if rng.random() < 0.05:
            to = rng.choice([31, 40, 76, 100, 130, 167, 194, 19, 97, 123, 129, 132, 166])
        return to, frm, via

    def _paths(self):
        """Every TO <- connecting city <- FROM of the citypair lists, and those
        within the mileage limit."""
        db = self.db
        self.paths, self.near_paths = [], []
        for to in self.served:
            for via in db.citypair_items(to):
                for frm in db.citypair_items(model.own_form(via)) or []:
                    if frm in (to, model.metro_form(to)):
                        continue
                    self.paths.append((to, via, frm))
                    if db.miles(to, via) + db.miles(via, frm) <= \
                            model.mileage_limit(db.miles(to, frm)):
                        self.near_paths.append((to, via, frm))

    def anchor(self, to, frm, via, arrive):
        """A record the query is aimed at: the first leg's departure or the
        last leg's arrival, or the non-stop itself."""
        db = self.db
        if via is None:
            file_city, origin = model.own_form(to), model.metro_form(frm)
        elif arrive:
            file_city, origin = model.own_form(to), via
        else:
            file_city, origin = model.own_form(via), model.metro_form(frm)
        records = [r for r in self.records(file_city) if r.origin == origin and not r.deleted()]
        return self.rng.choice(records) if records else None

    def when(self, anchor, arrive):
        rng = self.rng
        args = []
        day_index = rng.randint(0, 6)
        if anchor is not None and rng.random() < 0.8:
            days = [i for i in range(7) if anchor.operates(model.DAY_BITS[model.DAY_NAMES[i]])]
            day_index = rng.choice(days) if days else day_index
        start = model.datetime.date(2026, 12, 15)
        d = start + model.datetime.timedelta(days=(day_index - model_form.weekday_of(start)) % 7
                                             + 7 * rng.randint(0, 6))
        r = rng.random()
        if r < 0.45:
            form = rng.choice(['%m-%d-%y', '%m/%d/%y', '%m/%d', '%d'])
            text = d.strftime(form)
            if form == '%d' or rng.random() < 0.3:
                text = text.lstrip('0')
            args += ['--date', text]
        elif r < 0.75:
            args += ['--day', rng.choice([model.DAY_NAMES[day_index],
                                          model.DAY_NAMES[day_index][:2]])]
        elif r < 0.95:
            args += ['--day', rng.choice(DAY_TEXTS)]
        elif r < 0.97:
            args += ['--date', '12-25-26', '--day', 'FR']
        elif r < 0.985:
            args += ['--day', rng.choice(BAD_DAYS)]
        else:
            args += ['--date', rng.choice(['2-30-27', '1-2-3-4', '13/1', '31'])]
        if anchor is not None and rng.random() < 0.8:
            t = anchor.arr if arrive else anchor.dep
            hour = (t // 100 + rng.choice([-1, 0, 0, 1, 2] if not arrive else [-1, 0, 1, 1]))
            hour = max(0, min(23, hour))
            args += ['--time', f'{(hour + 11) % 12 + 1}{"A" if hour < 12 else "P"}']
        elif rng.random() < 0.97:
            args += ['--time', rng.choice(TIMES)]
        else:
            args += ['--time', rng.choice(BAD_TIMES)]
        return args

    def options(self, to, frm, via):
        rng, db = self.rng, self.db
        args = []
        all_city = to in model.ALL_CITIES or frm in model.ALL_CITIES
        if rng.random() < (0.9 if via else 0.5) and (not all_city or rng.random() < 0.1):
            args.append('--one-stop')
        if rng.random() < (0.8 if via else 0.5):
            args.append('--plane-change')
            if rng.random() < 0.6:
                args.append('--interline')
        elif rng.random() < 0.1:
            args.append('--interline')
        if rng.random() < 0.5:
            args.append('--alternatives')
        if rng.random() < 0.3:
            args.append('--late')
        used = set()
        for flag in ('--prefer-airline', '--avoid-airline'):
            if rng.random() < 0.2:
                pool = self.airlines or list(range(1, 111))
                for a in rng.sample(pool, min(len(pool), rng.choice([1, 1, 2, 3]))):
                    if a not in used or rng.random() < 0.05:
                        used.add(a)
                        args += [flag, model.AIRLINE_TABLE[a - 1][:3]]
        candidates = db.citypair_items(model.own_form(to)) or []
        used_cities = set()
        for flag in ('--prefer-city', '--avoid-city'):
            if rng.random() < 0.15:
                for _ in range(rng.choice([1, 1, 2])):
                    if candidates and rng.random() < 0.7:
                        c = rng.choice(candidates)
                    elif flag == '--avoid-city' and rng.random() < 0.3:
                        c = rng.choice([31, 40, 76, 100, 130, 167, 194])
                    else:
                        c = rng.randint(1, 201)
                    if c not in used_cities or rng.random() < 0.05:
                        used_cities.add(c)
                        # A twin also under its own name (the form turns it back).
                        if c in model.METRO_TO_OWN and rng.random() < 0.5:
                            c = model.METRO_TO_OWN[c]
                        args += [flag, self.city_text(c)]
        return args

    def query(self):
        to, frm, via = self.route()
        if self.rng.random() < 0.3:
            to, frm, via = frm, to, None
        arrive = self.rng.random() < 0.45
        args = ['--to', self.city_text(to), '--from', self.city_text(frm)]
        args += self.when(self.anchor(to, frm, via, arrive), arrive)
        args += ['--arrive'] if arrive else []
        args += self.options(to, frm, via)
        if self.rng.random() < 0.12:
            args = self.garble(args)
        today = self.rng.choice(TODAYS)
        return Query(self.dir, args, today)

    def garble(self, args):
        """One value replaced by what a careless hand types."""
        rng = self.rng
        values = [i for i in range(1, len(args)) if not args[i].startswith('--')]
        if not values:
            return args
        i = rng.choice(values)
        junk = rng.choice([
            '', ' ', '  DENVER', 'den ver', 'N', 'NE', 'new york', 'ST. L', 'st louis', 'x' * 30,
            'SAN FRANCISCO-OAKLAND', 'LOS ANGELES-', 'CHIC', 'CHICAGO-A', 'WASHINGTON-ALL',
            'Ü-BAHN', 'a*', 'AA*', 'AIR', 'ua', 'U', '12', '1a', '0', '00', '13P', '7 P', '12:30',
            '3-', '-3', '12//25', '12.25.', '31', '29', '30', '02-29', '2-29-28', '1/1/5',
            '12-25-2026', 'MON DAY', '5FR', 'TU/DEC', 'TO', 'tom', 'W', 'SAT/', 'FR/ZZZ',
            '1FR/JAN/', '9X', 'MN', 'P', '11p', '10', '1 0', '010', 'MIDNIGHT'])
        if rng.random() < 0.3:
            junk = ''.join(rng.choice('ABCDEFGHIJKLMNOPQRSTUVWXYZ abc-/.:0123456789*')
                           for _ in range(rng.randint(1, 12)))
        if junk.startswith('-'):
            return args[:i - 1] + [args[i - 1] + '=' + junk] + args[i + 1:]
        return args[:i] + [junk] + args[i + 1:]


def run_tqfind(tqfind, query):
    env = dict(os.environ, TQ_TODAY=query.today)
    p = subprocess.run([tqfind] + query.argv(), capture_output=True, env=env, timeout=60)
    out = p.stdout.decode('latin-1')
    if p.returncode == 0 and out.startswith('{'):
        # The results in the JSON, as the model gives them.
        out = json.dumps(model.answer_results(json.loads(out)), indent=2) + '\n'
    return p.returncode, out, refusal(p.stderr.decode('latin-1'))


def refusal(err):
    """tqfind's standard error without warnings; a refused field's line
    ("tqfind: --time 25A: TIME INVALID-REENTER") as the form's message alone,
    which is what the model gives (usage errors stay as they are)."""
    lines = [line for line in err.strip().split('\n') if not line.startswith('tqfind: warning: ')]
    if lines and lines[-1] != '(tqfind --help shows the usage)' and lines[-1].startswith('tqfind: '):
        lines[-1] = lines[-1].rsplit(': ', 1)[-1]
    return '\n'.join(lines)


def run_model(query):
    status, out, err = model.run(query.argv(), {'TQ_TODAY': query.today})
    return status, out, err.strip()


def same(a, b):
    if a[0] != b[0]:
        return False
    if a[0] == 0 and a[1].startswith('{'):
        try:
            return json.loads(a[1]) == json.loads(b[1])
        except ValueError:
            return False
    if a[0] == 0:
        return a[1] == b[1]
    if a[0] == 2:
        # Usage errors are worded by each program; the form's messages are not.
        return a[2] == b[2] or (a[2].startswith('tqfind:') and b[2].startswith('tqfind:'))
    return True  # database errors: the status is what must agree


def describe(query, engine, mine):
    out = [f'== {query.text()}',
           f'   tqfind: exit {engine[0]}, stderr {engine[2]!r}',
           f'   model:  exit {mine[0]}, stderr {mine[2]!r}']
    if engine[1] != mine[1]:
        diff = difflib.unified_diff(mine[1].splitlines(), engine[1].splitlines(), 'model',
                                    'tqfind', lineterm='', n=2)
        out += ['   ' + line for line in diff]
    return '\n'.join(out)


def mutated_database(good, work, kind, seed):
    """A copy of a good database whose flight files or citypair lists were
    changed in ways tqdata never writes but a reader must take: deleted
    records, 0:00 times, records out of order, citypair lists that disagree
    with the flight files."""
    rng = random.Random(seed)
    d = os.path.join(work, f'{os.path.basename(good)}-{kind}')
    shutil.rmtree(d, ignore_errors=True)
    shutil.copytree(good, d)
    db = model.Database(d)
    zero = model.ALPHABET[0]
    for city in range(1, 202):
        if city in model.METRO_TO_OWN:
            continue  # written with its own entry below
        path = db.path(model.flight_file_name(model.CITY_TABLE[city - 1]))
        if not os.path.exists(path):
            continue
        data = bytearray(open(path, 'rb').read())
        records = [data[4 + 11 * k:15 + 11 * k] for k in range((len(data) - 4) // 11)]
        for r in records:
            x = rng.random()
            if kind == 'deleted' and x < 0.15:
                r[2:6] = bytes([zero] * 4)
            elif kind == 'midnight' and x < 0.1:
                r[2:4] = bytes([zero] * 2)
            elif kind == 'midnight' and x < 0.2:
                r[4:6] = bytes([zero] * 2)
        if kind == 'shuffled':
            for i in range(len(records) - 1):
                if rng.random() < 0.3:
                    j = rng.randrange(i, min(len(records), i + 4))
                    records[i], records[j] = records[j], records[i]
        data[4:] = b''.join(records)
        for name in {city, model.metro_form(city)}:
            with open(db.path(model.flight_file_name(model.CITY_TABLE[name - 1])), 'wb') as f:
                f.write(data)
    if kind == 'noise':
        # Bytes outside the alphabet: a damaged file, refused by its name.
        for city in range(1, 202):
            path = db.path(model.flight_file_name(model.CITY_TABLE[city - 1]))
            if os.path.exists(path) and os.path.getsize(path) > 4 and rng.random() < 0.05:
                data = bytearray(open(path, 'rb').read())
                data[rng.randrange(4, len(data))] = rng.choice([0x20, 0xFE, 0xFF, 0x00])
                open(path, 'wb').write(data)
    if kind == 'ranges':
        # Symbols of the alphabet outside a field's range (a -ALL city or a
        # twin's own entry as origin, hour 24, airline 111, flight number 0,
        # ...): a damaged file as well.
        outside = {1: [31, 100, 194, 19, 123, 202, 218], 2: [163, 218], 3: [25, 218], 4: [61],
                   5: [25], 6: [61, 218], 7: [111, 218], 8: [1, 101], 9: [101, 218],
                   10: [1, 33, 92, 218], 11: [6, 218]}
        for city in range(1, 202):
            path = db.path(model.flight_file_name(model.CITY_TABLE[city - 1]))
            if os.path.exists(path) and os.path.getsize(path) >= 15 and rng.random() < 0.4:
                data = bytearray(open(path, 'rb').read())
                at = 4 + 11 * rng.randrange((len(data) - 4) // 11)
                position = rng.randint(1, 12)
                if position == 12:  # flight number 0: hundreds count 99, units count 0
                    data[at + 7:at + 9] = bytes([model.ALPHABET[99], model.ALPHABET[0]])
                else:
                    v = rng.choice(outside[position] + ([city] if position == 1 else []))
                    data[at + position - 1] = model.ALPHABET[v - 1]
                open(path, 'wb').write(data)
    if kind == 'missingfiles':
        for city in range(1, 202):
            path = db.path(model.flight_file_name(model.CITY_TABLE[city - 1]))
            if os.path.exists(path) and rng.random() < 0.1:
                os.remove(path)
    if kind in ('citypairs', 'twinpairs', 'duplicates'):
        values = db.citypair
        out, p = [], 0
        while p + 2 < len(values):
            key, n = values[p + 1], values[p + 2]
            items = values[p + 3:p + 3 + n]
            if kind == 'citypairs':
                items = [v for v in items if rng.random() > 0.1]
                if rng.random() < 0.2:
                    items.append(rng.randint(1, 201))
            elif kind == 'duplicates' and items and rng.random() < 0.3:
                items = items + [rng.choice(items)]
            elif kind == 'twinpairs' and key in (model.TWIN_TO_METRO if rng.random() < 0.5
                                                 else model.METRO_TO_OWN):
                items = []
            if items:
                out += [218, key, len(items)] + items
            p += 3 + n
        if kind == 'duplicates':
            # A key given twice: the first record counts.
            out += [218, rng.choice(db.citypair[1::1][:1] or [9]), 2, 1, 2]
        with open(db.path('citypair.dta'), 'wb') as f:
            f.write(bytes(model.ALPHABET[v - 1] for v in out))
    return d


def broken_databases(good, work):
    """Copies of a good database with one file missing or damaged, and a
    directory that does not exist."""
    out = []
    for name, damage in (('no-citypair', lambda d: os.remove(os.path.join(d, 'citypair.dta'))),
                         ('no-distance', lambda d: os.remove(os.path.join(d, 'distance.dta'))),
                         ('short-distance', lambda d: truncate(os.path.join(d, 'distance.dta'),
                                                               1000)),
                         ('short-flights', lambda d: truncate(os.path.join(d, 'DENVER!!.flt'),
                                                              30))):
        d = os.path.join(work, 'broken-' + name)
        shutil.rmtree(d, ignore_errors=True)
        shutil.copytree(good, d)
        damage(d)
        out.append(d)
    out.append(os.path.join(work, 'no-such-directory'))
    return out


def truncate(path, size):
    with open(path, 'r+b') as f:
        f.truncate(size)


def broken_queries(dbs):
    args = ['--to', 'DENVER', '--from', 'CHICAGO-OHARE', '--day', 'MO', '--time', '8A']
    refused = ['--to', 'DENVER', '--from', 'DENVER', '--day', 'MO', '--time', '8A']
    return [Query(db, a) for db in dbs for a in (args, args + ['--one-stop'], refused)]


def build_databases(args, work):
    tqdata = os.path.join(args.bin, 'tqdata')
    dbs = list(args.db)
    for name in ('edges', 'windows', 'connect', 'twins', 'many'):
        dbs.append(fixtures.build(tqdata, CITIES_CSV, name, work))
    samples = [('small', args.seed)]
    if args.mode == 'long':
        samples += [('small', args.seed + 1), ('small', args.seed + 2), ('full', args.seed),
                    ('full', args.seed + 1)]
    for scale, seed in samples:
        out = os.path.join(work, f'{scale}{seed}')
        subprocess.run([tqdata, 'sample', '--scale', scale, '--seed', str(seed), out],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dbs.append(out)
    kinds = ('deleted', 'midnight', 'shuffled', 'citypairs', 'twinpairs', 'duplicates',
             'missingfiles', 'noise', 'ranges')
    sources = [dbs[-1]] if args.mode == 'fast' else dbs[-2:]
    for source in sources:
        for kind in kinds:
            dbs.append(mutated_database(source, work, kind, args.seed))
    return dbs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--bin', required=True, help='directory holding tqfind and tqdata')
    ap.add_argument('--mode', choices=('fast', 'long'), default='fast')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--queries', type=int, default=0, help='queries in all (default by mode)')
    ap.add_argument('--work', help='directory for the databases (default a temporary one)')
    ap.add_argument('--keep', action='store_true', help='keep the temporary databases')
    ap.add_argument('--db', action='append', default=[], help='an extra database directory')
    ap.add_argument('--max-shown', type=int, default=40, help='differences printed at most')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()

    tqfind = os.path.join(args.bin, 'tqfind')
    if not (os.access(tqfind, os.X_OK) and os.access(os.path.join(args.bin, 'tqdata'), os.X_OK)):
        print(f'cross-check skipped: no tqfind or tqdata in {args.bin}')
        return 77
    work = args.work or tempfile.mkdtemp(prefix='tq-cross-')
    os.makedirs(work, exist_ok=True)
    try:
        dbs = build_databases(args, work)
        total = args.queries or (400 if args.mode == 'fast' else 5000)
        rng = random.Random(args.seed)
        queries = []
        for i, db in enumerate(dbs):
            gen = Generator(db, rng)
            share = total // len(dbs) + (1 if i < total % len(dbs) else 0)
            queries += [gen.query() for _ in range(share)]
        for db in dbs[len(args.db):len(args.db) + 1] + dbs[-1:]:
            queries += [Query(db, case, today) for case in FORM_CASES
                        for today in (TODAY, '01-31-2027')]
        # A share of the queries again as JSON, which must carry the same results.
        queries += [Query(q.db, q.args + ['--json'], q.today) for q in queries[::4]]
        queries += broken_queries(broken_databases(dbs[len(args.db)], work))
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            engine = list(pool.map(lambda q: run_tqfind(tqfind, q), queries))
        differences = 0
        statuses = {}
        by_db = {}
        for q, e in zip(queries, engine):
            m = run_model(q)
            statuses[e[0]] = statuses.get(e[0], 0) + 1
            if not same(e, m):
                differences += 1
                by_db[os.path.basename(q.db)] = by_db.get(os.path.basename(q.db), 0) + 1
                if differences <= args.max_shown:
                    print(describe(q, e, m))
        found = sum(1 for q, e in zip(queries, engine)
                    if e[0] == 0 and ('ONE-STOPS' in e[1]) and e[1].count('\n') > 5)
        print(f'cross-check: {len(queries)} queries on {len(dbs)} databases, '
              f'exit statuses {dict(sorted(statuses.items()))}, {found} with several lines, '
              f'{differences} differences')
        if by_db:
            print('differences by database: ' +
                  ', '.join(f'{k} {v}' for k, v in sorted(by_db.items())))
        return 1 if differences else 0
    finally:
        if not args.work and not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
