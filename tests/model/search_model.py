#!/usr/bin/env python3
"""An independent re-reading of the flight search, used to cross-check the engine.

It is written apart from the C++ engine and its line builders, from the
description of the behaviour alone, so that the two can be compared on
databases neither has seen. It reads a database directory as the guide does
(the coded index files, distance.dta and one flight file per city), types a
query into the query form's fields as a person would (field checks, final
validation), runs the non-stop and one-stop searches step by step, builds the
results list and prints its lines as tqfind does, trailing blanks removed.

Standard library only. Usage mirrors tqfind:

  search_model.py [--data DIR] --to CITY --from CITY [--date D] [--day D]
                  [--time T] [--arrive] [--one-stop] [--plane-change]
                  [--interline] [--alternatives] [--late]
                  [--prefer-airline A]... [--avoid-airline A]...
                  [--prefer-city C]... [--avoid-city C]...

Today is TQ_TODAY=MM-DD-YYYY when set, else the system date.
"""

import datetime
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from model_form import (ALL_CITIES, AIRLINE_TABLE, CITY_TABLE, DAY_NAMES, TWIN_TO_METRO,  # noqa
                        Refused, all_members, fill_form, metro_form)
from model_tables import EQUIPMENT_CODES  # noqa: E402

# ---------------------------------------------------------------------------
# Built-in tables and city groups
# ---------------------------------------------------------------------------

CITY_COUNT = 201
AIRLINE_COUNT = 110
# Twin airports: metropolitan entry -> own entry (TWIN_TO_METRO the other way).
METRO_TO_OWN = {v: k for k, v in TWIN_TO_METRO.items()}
METRO_GROUPS = (
    (29, 30, 31), (38, 39, 40), (74, 75, 76), (19, 94, 96, 97, 98, 99, 100, 135),
    (123, 127, 128, 129, 130), (132, 165, 166, 167), (192, 193, 194))
METRO_MEMBERS = {
    'CHICAGO-ALL     ': (29, 30), 'DALLAS-ALL      ': (38, 39), 'HOUSTON-ALL     ': (74, 75),
    'LOS ANGELES-ALL ': (96, 97, 98, 99), 'NEW YORK-ALL    ': (127, 128, 129),
    'SAN FRANCISCO-AL': (165, 166), 'WASHINGTON-ALL  ': (192, 193)}
STOP_BOUNDS = {29: 31, 38: 40, 74: 76, 96: 100, 97: 100, 98: 100, 127: 130, 128: 130,
               165: 167, 192: 195}
DAY_BITS = {'MONDAY': 128, 'TUESDAY': 64, 'WEDNESDAY': 32, 'THURSDAY': 16, 'FRIDAY': 8,
            'SATURDAY': 4, 'SUNDAY': 2}
MEALS = ' BLDS'


def _frequency_table():
    """The 162 day combinations: (day text, mask); day d is bit 8 - d."""
    from itertools import combinations
    bit = lambda d: 1 << (8 - d)
    table = [('    ', 0xFE)]
    for size, negated in ((1, False), (1, True), (2, False), (2, True), (3, False), (3, True),
                          (4, False)):
        for days in combinations(range(1, 8), size):
            mask = sum(bit(d) for d in days)
            text = ''.join(str(d) for d in days)
            if negated:
                text, mask = 'X' + text, 0xFE & ~mask
            table.append((text.ljust(4), mask))
    assert len(table) == 162
    return tuple(table)


FREQUENCIES = _frequency_table()


def in_metro_group(city):
    return any(city in group for group in METRO_GROUPS)


def own_form(city):
    return METRO_TO_OWN.get(city, city)


# ---------------------------------------------------------------------------
# Symbols and coded files
# ---------------------------------------------------------------------------

ALPHABET = bytes(range(0x21, 0x21 + 218))
_VALUE_OF = {b: i + 1 for i, b in enumerate(ALPHABET)}
NO_ALTERNATIVE = b'\xfe' * 12


def value(byte):
    return _VALUE_OF.get(byte, 0)


def count(byte):
    return value(byte) - 1


def symbol(v):
    return bytes([ALPHABET[v - 1]])


class DatabaseError(Exception):
    """A database file that cannot be read; the message names it."""


def flight_file_name(name16):
    fixed = {
        'CHARLESTON SC   ': 'CHARLEST', 'CHARLESTON WV   ': 'CHARLESW',
        'PORTLAND ME     ': 'PORTLANM', 'PORTLAND OR     ': 'PORTLANO',
        'SPRINGFIELD IL  ': 'SPRINGFI', 'SPRINGFIELD MO  ': 'SPRINGFM',
        'ST. LOUIS       ': 'SAINT!LO', 'ST. THOMAS VI   ': 'SAINT!TH',
        'FT. LAUDERDALE  ': 'FORT!LAU', 'FT. WAYNE       ': 'FORT!WAY'}
    if name16 in fixed:
        return fixed[name16] + '.flt'
    n = name16.replace(' ', '!').replace('.', '!', 1).replace('/', '!', 1)
    if '-' in n:
        base = n[:5] + n[n.index('-'):n.index('-') + 3]
    else:
        base = n[:8]
    return base + '.flt'


class Record:
    """One 11-symbol flight record, its raw bytes kept for the results."""

    __slots__ = ('raw', 'origin', 'freq', 'dep', 'arr', 'airline', 'hundreds', 'units')

    def __init__(self, raw):
        self.raw = raw
        self.origin = value(raw[0])
        self.freq = value(raw[1])
        self.dep = 100 * count(raw[2]) + count(raw[3])
        self.arr = 100 * count(raw[4]) + count(raw[5])
        self.airline = value(raw[6])
        self.hundreds = count(raw[7])
        self.units = count(raw[8])

    def deleted(self):
        return self.dep == 0 and self.arr == 0

    def operates(self, day_bit):
        if 1 <= self.freq <= len(FREQUENCIES):
            return bool(FREQUENCIES[self.freq - 1][1] & day_bit)
        return False

    def same_number(self, other):
        return self.hundreds == other.hundreds and self.units == other.units


class Database:
    def __init__(self, directory):
        self.directory = directory
        if not os.path.isdir(directory):
            raise DatabaseError(f'{directory}: no such database directory')
        self._names = {}
        for entry in os.listdir(directory):
            self._names.setdefault(entry.lower(), entry)
        self.citypair = self._index('citypair.dta')
        for other in ('airlcity.dta', 'airlequi.dta', 'equipair.dta'):
            self._index(other)
        self._distance = None  # read by the first search that needs it
        self._files = {}

    def path(self, name):
        return os.path.join(self.directory, self._names.get(name.lower(), name))

    def _read_required(self, name):
        try:
            with open(self.path(name), 'rb') as f:
                return f.read()
        except OSError as e:
            raise DatabaseError(f'{self.path(name)}: {e.strerror}') from None

    def _index(self, name):
        data = self._read_required(name)
        if not data:
            raise DatabaseError(f'{self.path(name)}: empty')
        values = [value(b) for b in data]
        if 0 in values:
            raise DatabaseError(f'{self.path(name)}: damaged (a byte outside the alphabet)')
        return values

    def citypair_items(self, key):
        """Items of the key city's citypair record, or None without a record."""
        a = self.citypair
        for p in range(len(a) - 1):
            if a[p] == 218 and a[p + 1] == key:
                n = a[p + 2] if p + 2 < len(a) else 0
                return a[p + 3:p + 3 + n]
        return None

    @property
    def distance(self):
        if self._distance is None:
            data = self._read_required('distance.dta')
            if len(data) != 2 * 20301:
                raise DatabaseError(f'{self.path("distance.dta")}: damaged (not 20301 records)')
            self._distance = data
        return self._distance

    def miles(self, a, b):
        lo, hi = min(a, b), max(a, b)
        n = 201
        r = n * (n + 1) // 2 - (n - lo + 2) * (n - lo + 1) // 2 + hi - lo + 1
        v = int.from_bytes(self.distance[2 * (r - 1):2 * r], 'little', signed=True)
        return 100 * v if v < 100 else v - 100

    def flight_file(self, city):
        """A city's flight file, read as far as the search asks (a missing
        file holds no flights)."""
        if city not in self._files:
            path = self.path(flight_file_name(CITY_TABLE[city - 1]))
            data = b''
            if os.path.exists(path):
                try:
                    with open(path, 'rb') as f:
                        data = f.read()
                except OSError as e:
                    raise DatabaseError(f'{path}: {e.strerror}') from None
            self._files[city] = FlightFile(path, data, city, set(self.citypair_items(city) or ()))
        return self._files[city]

    def records(self, city):
        """The records of a city's flight file, whatever a search would find
        wrong with them (a search asks flight_file(city).group first)."""
        return self.flight_file(city).records


class FlightFile:
    """A flight file as a search reads it: the header, then the records from
    the first on only as far as the groups asked for need (the reading for
    an origin ends with the first record at its stop bound or past it, or
    at the end of the file), each part checked the first time it is read.
    The header must count what the file's size holds. Every record read is
    checked for its origin (a city of the table, no -ALL city, a twin in its
    metropolitan form, not the file's own city), for the order of the groups
    (ascending, the airports of one metropolitan area together in any order,
    each origin's group once) and, in a group of an origin the file city's
    citypair list does not name, for being deleted. The records of a group
    the search uses are checked whole: every value in its field's range. A
    fault elsewhere in the file is never read, so it refuses nothing."""

    def __init__(self, path, data, city, listed):
        self.path = path
        self.data = data
        self.city = city
        self.listed = listed
        self._count = None
        self._damage = None
        self._passed = 0  # records whose origins were read
        self._met = set()  # origins whose groups began
        self._rank = 0  # order rank of the group read last
        self._used = set()  # origins whose groups were checked whole
        n = self._header_count()
        whole = max(0, len(data) - 4) // 11
        self.records = [Record(data[4 + 11 * k:15 + 11 * k]) for k in range(min(n or 0, whole))]

    def _header_count(self):
        """The count the header gives, None when it gives none."""
        if len(self.data) < 4:
            return None
        digits = [count(b) for b in self.data[:4]]
        if any(not 0 <= d <= 9 for d in digits):
            return None
        return int(''.join(str(d) for d in digits))

    def _damaged(self, what, record=0):
        where = f'record {record}: ' if record else ''
        self._damage = DatabaseError(f'{self.path}: damaged ({where}{what})')
        raise self._damage

    def count(self):
        """The header's record count, the header checked against the size."""
        if self._damage:
            raise self._damage
        if self._count is None:
            n = self._header_count()
            if not self.data:
                n = 0  # no flights, as a missing file
            elif n is None:
                self._damaged('a header that is not four digits 0 to 9' if len(self.data) >= 4
                              else 'shorter than its header')
            elif len(self.data) != 4 + 11 * n:
                self._damaged(f'the header counts {n} records, the size does not')
            self._count = n
        return self._count

    def group(self, origin):
        """Reads the file for the group of an origin, checking what it reads."""
        n = self.count()
        bound = STOP_BOUNDS.get(origin, origin + 1)
        records = self.records
        while self._passed < n and (self._passed == 0 or records[self._passed - 1].origin < bound):
            self._passed += 1
            self._check_passed(self._passed)
        if origin not in self._used:
            for k in range(self._passed):
                if records[k].origin == origin:
                    self._check_whole(k + 1)
            self._used.add(origin)

    def _check_passed(self, k):
        r = self.records[k - 1]
        o = r.origin
        if not 1 <= o <= CITY_COUNT or o in ALL_CITIES or o in TWIN_TO_METRO \
                or own_form(o) == own_form(self.city):
            self._damaged(f'origin value {o} cannot stand in this file', k)
        if k == 1 or self.records[k - 2].origin != o:
            rank = order_rank(o)
            if rank < self._rank or o in self._met:
                self._damaged(f'origin {city_name(o).rstrip()} out of order', k)
            self._rank = rank
            self._met.add(o)
        if o not in self.listed and r.raw[2:6] != ALPHABET[:1] * 4:
            self._damaged(f'a flight from {city_name(o).rstrip()}, which citypair.dta does not '
                          f'list', k)

    def _check_whole(self, k):
        r = self.records[k - 1]
        counts = [count(b) for b in r.raw]
        flight = counts[8] if counts[7] == 99 else 100 * counts[7] + counts[8]
        sound = (1 <= r.freq <= len(FREQUENCIES) and 0 <= counts[2] <= 23
                 and 0 <= counts[4] <= 23 and 0 <= counts[3] <= 59 and 0 <= counts[5] <= 59
                 and 1 <= r.airline <= AIRLINE_COUNT and 1 <= counts[7] <= 99
                 and 0 <= counts[8] <= 99 and flight >= 1
                 and 1 <= value(r.raw[9]) <= len(EQUIPMENT_CODES)
                 and EQUIPMENT_CODES[value(r.raw[9]) - 1][:3] != 'zzz'
                 and 1 <= value(r.raw[10]) <= len(MEALS))
        if not sound:
            self._damaged('a value outside its field', k)


def order_rank(origin):
    """Where an origin's group may stand: the airports of a metropolitan
    area rank as its first airport."""
    for area, members in ALL_CITIES.items():
        if area - members <= origin < area:
            return area - members
    return origin


# ---------------------------------------------------------------------------
# The search
# ---------------------------------------------------------------------------

def requested_time(time_text):
    t = time_text.strip()
    hour, letter = int(t[:-1]), t[-1]
    if letter == 'A':
        hhmm = 0 if hour == 12 else 100 * hour
    else:
        hhmm = 1200 if hour == 12 else 100 * (hour + 12)
    return 2400 if hhmm < 100 else hhmm


def time_adjust(t, minutes, letter):
    if letter == 'D':
        r = t + minutes
        if t % 100 + minutes % 100 > 59:
            r += 40
    else:
        r = t - minutes
        if t % 100 - minutes % 100 < 0:
            r -= 40
    return r


def mileage_limit(d):
    if d <= 500 or d >= 2500:
        return (112 * d + 50) // 100
    if d <= 1500:
        return ((110000 + 20 * (d - 500)) * d + 50000) // 100000
    return ((110000 + 2500 - d) * d + 50000) // 100000


def scan_origin(records, wanted):
    """Indexes of the records the reading visits with the wanted origin,
    in file order, stopping once the origin has passed its bound."""
    bound = STOP_BOUNDS.get(wanted, wanted + 1)
    out = []
    for i, r in enumerate(records):
        if r.origin > wanted and r.origin >= bound:
            break
        if r.origin == wanted:
            out.append(i)
    return out


def first_group(records, wanted):
    """Indexes of the group of the wanted origin as a reading from the first
    record on finds it: the first run of records of that origin (a file is
    grouped by origin, so a later run is never read)."""
    out = []
    for i, r in enumerate(records):
        if r.origin == wanted:
            out.append(i)
        elif out:
            break
    return out


class Search:
    def __init__(self, db, f):
        self.db = db
        self.f = f
        self.letter = 'A' if f['arrive'] else 'D'
        self.req = requested_time(f['time'])
        self.day_bit = DAY_BITS[f['day'].strip()]
        self.nonstop_only = not f['one_stop']
        self.avoid_airlines = [a for a in f['avoid_airlines'] if a]
        self.nonstops = []
        self.nonstop_none = 1
        self.latest = 0
        self.connections = []
        self.connection_none = 1
        self.d = db.miles(f['to_index'], f['from_index'])
        self.to = f['to_index']
        self.frm = f['from_index']
        self.entered_to, self.entered_from = f['to'], f['from']

    # Compared time of a record under the time-type letter.
    def compared(self, r):
        return r.dep if self.letter == 'D' else r.arr

    def in_window(self, t, open_ended=False):
        lo, hi = (100, 200) if self.letter == 'D' else (200, 100)
        if open_ended:
            return t >= self.req - lo if self.letter == 'D' else t <= self.req + hi
        return self.req - lo <= t <= self.req + hi

    def run(self):
        self.nonstop_search()
        if not self.nonstop_only:
            self.one_stop_search()
        return self

    def nonstop_search(self):
        to_text, from_text = self.f['to'], self.f['from']
        side = 'TO' if to_text in METRO_MEMBERS else 'FR' if from_text in METRO_MEMBERS else '  '
        if side == 'TO':
            airports = list(all_members(self.to))
        else:
            airports = [self.to]
        from_members = list(METRO_MEMBERS[from_text]) if side == 'FR' else None
        self.frm = metro_form(self.frm)
        for airport in sorted(airports):
            to = own_form(airport)
            self.to = to
            items = self.db.citypair_items(to)
            if items is None:
                # A city with flights has a record: without one the index is damaged.
                if self.db.flight_file(to).count() > 0:
                    raise DatabaseError(f'{self.db.path("citypair.dta")}: '
                                        f'{city_name(to).rstrip()} has flights but no record')
                continue
            wanted = from_members if side == 'FR' else [self.frm]
            if not any(w in items for w in wanted):
                continue
            self.nonstop_none = 0
            records = self.db.records(to)
            for origin in wanted:
                self.db.flight_file(to).group(origin)
                for i in scan_origin(records, origin):
                    r = records[i]
                    t = self.compared(r)
                    if not r.operates(self.day_bit):
                        continue
                    if not self.in_window(t, open_ended=self.nonstop_only):
                        continue
                    if t == 0:
                        continue
                    self.latest = max(self.latest, r.arr)
                    self.nonstops.append(symbol(to) + r.raw)
        if self.letter == 'A' and len(self.nonstops) >= 2:
            shell_sort(self.nonstops, lambda e: e[5:7])

    # -- one-stop ----------------------------------------------------------

    def one_stop_search(self):
        to, frm, db = self.to, self.frm, self.db
        items = db.citypair_items(to) or []
        table = []
        for c in items:
            m2, m3 = db.miles(to, c), db.miles(c, frm)
            table.append([c, m2, m3, 0 if c == frm else m2 + m3])
        limit = mileage_limit(self.d)
        pref = [p for p in self.f['prefer_cities'] if p]
        avoid = [a for a in self.f['avoid_cities'] if a]
        widenings = 0
        total = 0
        while True:
            for row in table:
                c, m2, m3, m4 = row
                if not pref and not avoid:
                    ok = m4 <= limit
                elif pref:
                    ok = c in pref
                else:
                    ok = m4 <= limit and c not in avoid
                if m4 == 0 or c in avoid:
                    ok = False
                for v in avoid:
                    if v in ALL_CITIES and v - ALL_CITIES[v] <= c <= v:
                        ok = False
                if not pref:
                    if in_metro_group(frm) and m3 <= 150:
                        ok = False
                    if in_metro_group(to) and m2 <= 150:
                        ok = False
                if not ok:
                    continue
                c = row[0] = own_form(c)
                c_items = db.citypair_items(c)
                if c_items is None:
                    continue
                for item in c_items:
                    if item == frm:
                        total += 1
                        self.connections.extend(self.leg_scan(c))
            if (total < 3 and (widenings < 4 or self.d <= 500) and not pref
                    and not self.connections):
                step = (400 if 3500 <= limit < 6000 else 200 if 2500 <= limit < 3500
                        else 100 if 1500 <= limit < 2500 else 50 if 200 < limit < 1500 else 0)
                if step:
                    limit += step
                    widenings += 1
                    continue
            break

    def leg_scan(self, c):
        db, letter = self.db, self.letter
        c_metro = metro_form(c)
        if letter == 'D':
            file_city, wanted, file_symbol = c, self.frm, symbol(c_metro)
        else:
            file_city, wanted, file_symbol = self.to, c_metro, symbol(self.to)
        if db.citypair_items(c) is None:
            return []
        self.connection_none = 0
        db.flight_file(file_city).group(wanted)
        records = db.records(file_city)
        out = []
        bound = STOP_BOUNDS.get(wanted, wanted + 1)
        for i, r in enumerate(records):
            if r.airline in self.avoid_airlines:
                continue
            if r.origin > wanted and r.origin >= bound:
                break
            if r.origin != wanted:
                continue
            t = self.compared(r)
            if not self.in_window(t) or not r.operates(self.day_bit) or t == 0:
                continue
            match = self.leg_match(r, c)
            if match is None:
                continue
            matched, short, nxt = match
            entry = file_symbol + r.raw
            if letter == 'D':
                out.append(matched + entry + short + nxt)
            else:
                nxt = NO_ALTERNATIVE
                for j in first_group(records, wanted):
                    later = records[j]
                    if j > i and later.operates(self.day_bit) and not later.deleted():
                        nxt = file_symbol + later.raw
                        break
                out.append(entry + matched + short + nxt)
        return out

    def leg_match(self, R, c):
        db, letter, f = self.db, self.letter, self.f
        c_metro = metro_form(c)
        if letter == 'D':
            records, wanted, file_symbol, ref = db.records(self.to), c_metro, symbol(self.to), R.arr
        else:
            records, wanted, file_symbol, ref = db.records(c), self.frm, symbol(c_metro), R.dep
        db.flight_file(self.to if letter == 'D' else c).group(wanted)
        # The group read from its first record on ("D") or from its last back ("A").
        order = first_group(records, wanted)
        if letter == 'A':
            order.reverse()
        short = nxt = None
        for pos, i in enumerate(order):
            r = records[i]
            if r.deleted():
                continue
            dep, arr = r.dep, r.arr
            if arr < 600 and dep > 1200:
                arr += 2400
            mct = 45 if f['connect45'] else 30
            if r.airline == R.airline:
                mct = 30
                if r.same_number(R):
                    mct = 15
            lim = time_adjust(ref, mct, letter)
            operates = r.operates(self.day_bit)
            if operates:
                if letter == 'D' and ref <= dep < lim:
                    short = r
                elif letter == 'A' and short is None and lim <= arr < ref:
                    short = r
            if not f['interline'] and r.airline != R.airline:
                continue
            if not f['interline'] and not f['plane_change'] and not r.same_number(R):
                continue
            if r.airline in self.avoid_airlines:
                continue
            latest = self.latest or self.req
            late = time_adjust(latest, 60, letter)
            if late < 400:
                late += 2400
            if not operates:
                continue
            if letter == 'D':
                accepted = lim <= dep and (not self.nonstops or f['late'] or arr <= late)
            else:
                accepted = lim >= arr
            if not accepted:
                continue
            if letter == 'D':
                for j in order[pos + 1:]:
                    later = records[j]
                    if later.origin == wanted and later.operates(self.day_bit) \
                            and not later.deleted():
                        nxt = later
                        break
            alt = lambda x: file_symbol + x.raw if x is not None else NO_ALTERNATIVE
            return file_symbol + r.raw, alt(short), alt(nxt)
        return None


def shell_sort(entries, key):
    gap = len(entries) // 2
    while gap > 0:
        swapped = True
        while swapped:
            swapped = False
            for j in range(len(entries) - gap):
                if key(entries[j]) > key(entries[j + gap]):
                    entries[j], entries[j + gap] = entries[j + gap], entries[j]
                    swapped = True
        gap //= 2


# ---------------------------------------------------------------------------
# The results list's lines
# ---------------------------------------------------------------------------

NONSTOP_HEADING = ' ' * 32 + 'NON-STOPS' + ' ' * 35
ONESTOP_HEADING = ' -' * 15 + '  ONE-STOPS' + ' -' * 17 + ' '
SEPARATOR = ' -' * 38
ALTERNATIVES_MARK = ' ' * 35 + '#' + ' ' * 40
NONE_AT_ANY_TIME = ' ' * 29 + 'NONE AT ANY TIME' + ' ' * 31
NONE_FOR_PERIOD = ' ' * 27 + 'NONE FOR TIME PERIOD' + ' ' * 29
NONE_REQUESTED = ' ' * 30 + 'NONE REQUESTED' + ' ' * 32
NO_SHORT = ' ' * 19 + 'NO SHORT/LATE CONNECT FOR ABOVE FLIGHT' + ' ' * 19
NO_NEXT = ' ' * 22 + 'NO NEXT CONNECT FOR TIME PERIOD' + ' ' * 23


def clock(h, m):
    letter = 'P' if h > 11 else 'A'
    if h > 12:
        h -= 12
    if h < 1:
        h, letter = 12, 'A'
    return f'{h:2d}:{m:02d}{letter}'


def city_name(v):
    return CITY_TABLE[v - 1] if 1 <= v <= CITY_COUNT else '?' * 16


def result_line(entry, code='  '):
    e = entry
    hundreds, units = count(e[8]), count(e[9])
    number = ('  ' if hundreds == 99 else f'{hundreds:2d}') + \
        (f'{units:2d}' if hundreds == 99 else f'{units:02d}')
    airline = value(e[7])
    equipment = value(e[10])
    meal = value(e[11])
    return (' ' + city_name(value(e[0])) + ' ' + city_name(value(e[1])) + ' '
            + clock(count(e[3]), count(e[4])) + ' ' + clock(count(e[5]), count(e[6])) + '  '
            + (AIRLINE_TABLE[airline - 1][:3] if 1 <= airline <= AIRLINE_COUNT else '???') + '  '
            + number + '   '
            + (EQUIPMENT_CODES[equipment - 1][:3] if 1 <= equipment <= 91 else '???') + '    '
            + (MEALS[meal - 1] if 1 <= meal <= 5 else '?') + '  ' + code + '  ')


def connection_line(conn, part, letter):
    e = conn[12 * (part - 1):12 * part]
    if part == 3 and e == NO_ALTERNATIVE:
        return NO_SHORT
    if part == 4 and e == NO_ALTERNATIVE:
        return NO_NEXT
    code = {1: '  ', 2: '  ', 3: 'SC' if letter == 'D' else 'LC', 4: 'NC'}[part]
    return result_line(e, code)


def list_order(s):
    """The connections in the results list's order: sorted by destination,
    origin and arrival, then preferred airlines first, then preferred cities."""
    f = s.f
    conns = list(s.connections)
    if len(conns) >= 2:
        shell_sort(conns, lambda c: bytes([c[0], c[13], c[5], c[6]]))
    airlines = [symbol(a)[0] if a else 0xFE for a in f['prefer_airlines']]
    if any(f['prefer_airlines']):
        conns = [c for c in conns if c[7] in airlines or c[19] in airlines] + \
                [c for c in conns if not (c[7] in airlines or c[19] in airlines)]
    cities = [symbol(c)[0] if c else 0xFE for c in f['prefer_cities']]
    if any(f['prefer_cities']):
        conns = [c for c in conns if c[1] in cities] + [c for c in conns if c[1] not in cities]
    return conns


def results_list(s):
    """The list's entries as (text, line type)."""
    f = s.f
    conns = list_order(s)
    shown = conns[:15]
    lines_per = 6 if f['alternatives'] else 3
    out = [(NONSTOP_HEADING, 'F')]
    if not s.nonstops:
        out.append((NONE_AT_ANY_TIME if s.nonstop_none else NONE_FOR_PERIOD, 'N'))
    for e in s.nonstops:
        out.append((result_line(e), 'N'))
    out.append((ONESTOP_HEADING, 'F'))
    if not shown:
        if s.nonstop_only:
            out.append((NONE_REQUESTED, 'S1'))
        else:
            out.append((NONE_AT_ANY_TIME if s.connection_none else NONE_FOR_PERIOD, 'S1'))
        out.append((SEPARATOR, 'S2'))
    for k, c in enumerate(shown):
        out.append((connection_line(c, 1, s.letter), 'S1'))
        out.append((connection_line(c, 2, s.letter), 'S2'))
        if lines_per == 6:
            out.append((ALTERNATIVES_MARK, 'F'))
            out.append((connection_line(c, 3, s.letter), 'S1'))
            out.append((connection_line(c, 4, s.letter), 'S2'))
        if k + 1 < len(shown):
            out.append((SEPARATOR, 'F'))
    return out


def flight_json(entry, line):
    """A flight of the results as the cross-check compares it with tqfind's
    JSON (see answer_results): its list line and the values of its record.
    The typed fields tqfind adds (dates, offsets, elapsed times, codes) are
    checked by tqfind's own tests."""
    if entry == NO_ALTERNATIVE:
        return None
    e = entry
    hundreds, units = count(e[8]), count(e[9])
    freq = value(e[2])
    mask = FREQUENCIES[freq - 1][1] if 1 <= freq <= 162 else 0
    return {'line': line.rstrip(),
            'to': city_name(value(e[0])).rstrip(), 'from': city_name(value(e[1])).rstrip(),
            'leave': f'{count(e[3]):02d}:{count(e[4]):02d}',
            'arrive': f'{count(e[5]):02d}:{count(e[6]):02d}',
            'airline': AIRLINE_TABLE[value(e[7]) - 1][:3].strip(),
            'flight': units if hundreds == 99 else 100 * hundreds + units,
            'equipment': EQUIPMENT_CODES[value(e[10]) - 1][:3].strip(),
            'meal': MEALS[value(e[11]) - 1].strip(),
            'days': [d for d in range(1, 8) if mask & (1 << (8 - d))]}


def results_json(s):
    """The results in the form answer_results gives tqfind's JSON: the
    listed connections (at most 15, in list order) and how many were found."""
    f = s.f
    listed = list_order(s)
    return {'to': s.entered_to.rstrip(), 'from': s.entered_from.rstrip(),
            'day': f['day'].strip(), 'time': f['time'].strip(), 'timeType': s.letter,
            'miles': s.d, 'oneStop': not s.nonstop_only, 'nonStopNone': bool(s.nonstop_none),
            'connectionNone': bool(s.connection_none) and not s.nonstop_only,
            'nonStops': [flight_json(e, result_line(e)) for e in s.nonstops],
            'connectionsFound': len(s.connections),
            'connections': [{'legs': [flight_json(c[12:24], connection_line(c, 2, s.letter)),
                                      flight_json(c[0:12], connection_line(c, 1, s.letter))],
                             'shortAlternative': flight_json(c[24:36], connection_line(c, 3, s.letter)),
                             'nextAlternative': flight_json(c[36:48], connection_line(c, 4, s.letter))}
                            for c in listed[:15]]}


def answer_results(doc):
    """tqfind's JSON answer in the form of results_json."""
    def flight(f):
        if f is None:
            return None
        return {'line': f['line'], 'to': f['to'], 'from': f['from'],
                'leave': f['departure'][11:16], 'arrive': f['arrival'][11:16],
                'airline': f['airline'], 'flight': f['flight'], 'equipment': f['equipment'],
                'meal': f['meal'] or '', 'days': f['days']}
    q = doc['query']
    return {'to': q['to'], 'from': q['from'], 'day': q['day'], 'time': q['time'],
            'timeType': q['timeType'], 'miles': doc['miles'], 'oneStop': q['oneStop'],
            'nonStopNone': doc['nonStopNone'], 'connectionNone': doc['connectionNone'],
            'nonStops': [flight(f) for f in doc['nonStops']],
            'connectionsFound': doc['connectionsFound'],
            'connections': [{'legs': [flight(leg) for leg in c['legs']],
                             'shortAlternative': flight(c['shortAlternative']),
                             'nextAlternative': flight(c['nextAlternative'])}
                            for c in doc['connections']]}


# ---------------------------------------------------------------------------
# Command line
# ---------------------------------------------------------------------------

def today_from_env(env):
    text = env.get('TQ_TODAY', '')
    if len(text) == 10 and text[2] == '-' and text[5] == '-':
        try:
            return datetime.date(int(text[6:]), int(text[:2]), int(text[3:5]))
        except ValueError:
            pass
    return datetime.date.today()


def parse_args(argv):
    q = {'data': '.', 'to': None, 'from': None, 'date': None, 'day': None, 'time': None,
         'arrive': False, 'one_stop': False, 'plane_change': False, 'interline': False,
         'alternatives': False, 'late': False, 'prefer_airline': [], 'avoid_airline': [],
         'prefer_city': [], 'avoid_city': []}
    q['json'] = False
    flags = {'--arrive': 'arrive', '--one-stop': 'one_stop', '--plane-change': 'plane_change',
             '--json': 'json',
             '--interline': 'interline', '--alternatives': 'alternatives', '--late': 'late'}
    values = {'--data': 'data', '--to': 'to', '--from': 'from', '--date': 'date', '--day': 'day',
              '--time': 'time', '--prefer-airline': 'prefer_airline',
              '--avoid-airline': 'avoid_airline', '--prefer-city': 'prefer_city',
              '--avoid-city': 'avoid_city'}
    i = 0
    while i < len(argv):
        arg = argv[i]
        name, eq, val = arg.partition('=')
        if name in flags and not eq:
            q[flags[name]] = True
        elif name in values:
            if not eq:
                i += 1
                if i >= len(argv) or argv[i].startswith('-'):
                    raise ValueError(f'{name} needs a value (one starting with - as {name}=VALUE)')
                val = argv[i]
            key = values[name]
            if isinstance(q[key], list):
                q[key].append(val)
            else:
                q[key] = val
        else:
            raise ValueError(f'unknown option {arg}')
        i += 1
    return q


def time_for_form(given):
    """The --time value typed into the form, and a refusal or None: 0 and 13
    to 23 alone, or any hour with :00 (and an A or P), are 24-hour hours made
    the form's; other minutes are refused; the rest is typed as given."""
    def twelve(h):
        return '12A' if h == 0 else f'{h}A' if h < 12 else '12P' if h == 12 else f'{h - 12}P'
    m = re.fullmatch(r'(\d{1,2})', given)
    if m:
        h = int(given)
        return (twelve(h) if h == 0 or 13 <= h <= 23 else given), None
    m = re.fullmatch(r'(\d{1,2}):(\d\d)(.?)', given)
    if not m:
        return given, None
    if m.group(2) != '00':
        return given, f'the guide searches by the hour ({m.group(1)}:00, not {given})'
    h, letter = int(m.group(1)), m.group(3).upper()
    if not letter:
        return (twelve(h) if h <= 23 else given), None
    return (f'{h}{letter}' if letter in 'AP' and 1 <= h <= 12 else given), None


def run(argv, env=None):
    """(exit status, standard output, standard error) of one query."""
    env = os.environ if env is None else env
    if not argv:
        return 2, '', ('tqfind: a query needs --to, --from, a --date or a --day, and a --time\n'
                       '(tqfind --help shows the usage)\n')
    try:
        q = parse_args(argv)
    except ValueError as e:
        return 2, '', f'tqfind: {e}\n'
    if q['time'] is not None:
        q['time'], refused = time_for_form(q['time'])
        if refused:
            return 2, '', refused + '\n'
    try:
        # The index files are loaded before the form is filled, as the guide
        # loads its database before it shows the form.
        db = Database(q['data'])
    except DatabaseError as e:
        return 1, '', f'{e}\n'
    try:
        f = fill_form(q, today_from_env(env))
    except Refused as e:
        return 2, '', str(e).strip() + '\n'
    f['arrive'] = q['arrive']
    try:
        s = Search(db, f).run()
    except DatabaseError as e:
        return 1, '', f'{e}\n'
    if q['json']:
        return 0, json.dumps(results_json(s), indent=2) + '\n', ''
    lines = [text.rstrip() for text, _ in results_list(s)]
    return 0, ''.join(line + '\n' for line in lines), ''


def main():
    status, out, err = run(sys.argv[1:])
    sys.stdout.write(out)
    sys.stderr.write(err)
    return status


if __name__ == '__main__':
    sys.exit(main())
