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
import os
import sys

# ---------------------------------------------------------------------------
# Built-in tables
# ---------------------------------------------------------------------------

CITY_NAMES = (
    'ACAPULCO', 'AKRON', 'ALBANY', 'ALBUQUERQUE', 'ALLENTOWN', 'ANCHORAGE', 'ASHEVILLE', 'ASPEN',
    'ATLANTA', 'AUSTIN', 'BALTIMORE', 'BATON ROUGE', 'BERMUDA', 'BILLINGS', 'BIRMINGHAM', 'BOISE',
    'BOSTON', 'BUFFALO', 'BURBANK', 'BURLINGTON', 'CALGARY', 'CANCUN', 'CEDAR RAPIDS',
    'CHARLESTON SC', 'CHARLESTON WV', 'CHARLOTTE NC', 'CHATTANOOGA', 'CHEYENNE', 'CHICAGO-OHARE',
    'CHICAGO-MIDWAY', 'CHICAGO-ALL', 'CINCINNATI', 'CLEVELAND', 'COLORADO SPRINGS', 'COLUMBIA SC',
    'COLUMBUS OH', 'CORPUS CHRISTI', 'DALLAS-INT', 'DALLAS-LOVE', 'DALLAS-ALL', 'DAYTON',
    'DAYTONA BEACH', 'DENVER', 'DES MOINES', 'DETROIT', 'EDMONTON', 'EL PASO', 'ERIE', 'EUGENE',
    'EVANSVILLE', 'FAIRBANKS', 'FARGO', 'FLINT', 'FT. LAUDERDALE', 'FORT MYERS', 'FT. WAYNE',
    'FREEPORT', 'FRESNO', 'GAINESVILLE', 'GRAND FORKS', 'GRAND JUNCTION', 'GRAND RAPIDS',
    'GREAT FALLS', 'GREEN BAY', 'GREENSBORO NC', 'GREENVILLE SC', 'GUADALAJARA', 'HALIFAX',
    'HARLINGEN TX', 'HARRISBURG', 'HARTFORD', 'HILO', 'HONOLULU', 'HOUSTON-INT', 'HOUSTON-HOBBY',
    'HOUSTON-ALL', 'HUNTSVILLE', 'IDAHO FALLS', 'INDIANAPOLIS', 'JACKSON MS', 'JACKSONVILLE FL',
    'JUNEAU', 'KAHULUI MAUI', 'KALAMAZOO', 'KANSAS CITY', 'KNOXVILLE', 'KONA HAWAII', 'LANSING',
    'LAS VEGAS', 'LEXINGTON', 'LIHUE KAUAI', 'LINCOLN', 'LITTLE ROCK', 'LONG BEACH',
    'LONG ISLAND', 'LOS ANGELES-LAX', 'LOS ANGELES-BUR', 'LOS ANGELES-ONT', 'LOS ANGELES-LGB',
    'LOS ANGELES-ALL', 'LOUISVILLE', 'LUBBOCK', 'LYNCHBURG', 'MADISON', 'MANCHESTER', 'MEDFORD',
    'MEMPHIS', 'MEXICO CITY', 'MIAMI', 'MIDLAND/ODESSA', 'MILWAUKEE', 'MINNEAPOLIS', 'MOBILE',
    'MOLINE IL', 'MONTEGO BAY JA', 'MONTEREY CA', 'MONTERREY MX', 'MONTGOMERY', 'MONTREAL',
    'MYRTLE BEACH', 'NASHVILLE', 'NASSAU', 'NEWARK', 'NEW HAVEN', 'NEW ORLEANS', 'NEWPORT NEWS',
    'NEW YORK-JFK', 'NEW YORK-LGA', 'NEW YORK-NEWARK', 'NEW YORK-ALL', 'NORFOLK', 'OAKLAND',
    'OKLAHOMA CITY', 'OMAHA', 'ONTARIO CA', 'ORANGE COUNTY', 'ORLANDO', 'OTTAWA', 'PALM SPRINGS',
    'PASCO WA', 'PENSACOLA', 'PEORIA', 'PHILADELPHIA', 'PHOENIX', 'PITTSBURGH', 'PORTLAND ME',
    'PORTLAND OR', 'POUGHKEEPSIE', 'PROVIDENCE', 'PUEBLO', 'QUEBEC', 'RALEIGH/DURHAM',
    'RAPID CITY SD', 'REDDING CA', 'RENO', 'RICHMOND', 'ROANOKE', 'ROCHESTER NY', 'SACRAMENTO',
    'ST. LOUIS', 'ST. THOMAS VI', 'SALT LAKE CITY', 'SAN ANTONIO', 'SAN DIEGO',
    'SAN FRANCISCO-SF', 'SAN FRANCISCO-OK', 'SAN FRANCISCO-AL', 'SAN JOSE', 'SAN JUAN PR',
    'SANTA BARBARA', 'SARASOTA', 'SAVANNAH', 'SEATTLE', 'SHREVEPORT', 'SIOUX CITY IW',
    'SIOUX FALLS SD', 'SOUTH BEND', 'SPOKANE', 'SPRINGFIELD IL', 'SPRINGFIELD MO', 'STOCKTON CA',
    'SYRACUSE', 'TALLAHASSEE', 'TAMPA', 'TOLEDO', 'TOPEKA', 'TORONTO', 'TUCSON', 'TULSA',
    'VANCOUVER BC', 'VICTORIA BC', 'WASHINGTON-DUL', 'WASHINGTON-NAT', 'WASHINGTON-ALL',
    'WEST PALM BEACH', 'WHITE PLAINS', 'WICHITA', 'WILMINGTON NC', 'WINNIPEG MAN', 'YAKIMA WA',
    'YUMA',
)

AIRLINE_ENTRIES = (
    'AAL AMERICAN', 'AA* AMERICAN EAGLE', 'AAM AIR AMERICA', 'AIR AIR BC, LTD.', 'ACN AIR CANADA',
    'AC* AIR CANADA CONNECT.', 'AER AERO COACH AVIATION', 'AFR AIR FRANCE', 'AIR AIRWAYS INT.',
    'AJM AIR JAMAICA', 'ALA AIR LA', 'ALO ALOHA', 'AL* ALOHA CONNECTION', 'ALP ALPHA AIR',
    'AMT AMERICAN TRANSAIR', 'AMW AMERICA WEST', 'ANT ANTILLEAN', 'ANZ AIR NEW ZEALAND',
    'ARG AEROLINE ARGENTINAS', 'ASK ALASKA', 'AS* ALASKA COMMUTER', 'ASP AIRSPEED AVIATION',
    'ASU AIR SUNSHINE', 'BAH BAHAMASAIR', 'BAW BRITISH AIRWAYS', 'BIG BIG ISLAND AIR',
    'BNF BRANIFF', 'BN* BRANIFF EXPRESS', 'BUR BURRARD AIR LTD.', 'CAP CATHAY PACIFIC',
    'CAR CARRIBBEAN EXPRESS', 'CAS CAPITOL AIR SERVICE', 'CEX CITY EXPRESS', 'CHR CHRISTMAN AIR',
    "CHA CHALK'S INT.", 'COM COMAIR, INC.', 'CON CONTINENTAL', 'CO* CONTINENTAL EXPRESS',
    'CPA CANADIAN (PACIFIC)', 'CP* CANADIAN COMMUTER', 'CZE CZECHOSLAVAK', 'DEL DELTA',
    'DE* DELTA CONNECTION', 'EAL EASTERN', 'EA* EASTERN EXPRESS', 'ELA EL AL',
    'ENT ENTERPRISE AIRLINES', 'FIR FIRST AIR', 'FLE FLORIDA EXPRESS', 'GLA GREAT LAKES AVIAT',
    'GL* GREAT LAKES LINK', 'GOL GOLDEN PACIFIC', 'GO* GOLDEN PACIFIC EXP', 'HAV HAVASU AIRLINES',
    'HAW HAWIIAN AIR', 'HEL HELIJET AIRWAYS', 'HOL HOLIDAY', 'IBR IBERIA', 'JAL JAPAN AIR LINES',
    'LAC LACSA', 'LAH L.A. HELICOPTER', 'LAK LAKE UNION AIR', 'LAN LAN CHILE S.A.',
    'LUF LUFTHANSA', 'MAL MALL AIRWAYS', 'MAR MARKAIR INC.', 'MDW MIDWEST EXPRESS',
    'MES MESA AIR SHUTTLE', 'MET METRO AIRLINES', 'MEX MEXICANA', 'MGM MGM GRAND', 'MID MIDWAY',
    'MI* MIDWAY CONNECTION', 'MPC MID PACIFIC', 'MSA MID STATES AIRLINE', 'NWA NORTHWEST',
    'NW* NORTHWEST AIRLINK', 'PAL PRINCETON AIRLINK', 'PAN PAN AMERICAN',
    'PA* PAN AMERICAN XPRESS', 'POR PANORAMA AIR', 'PID PIEDMONT COMMUTER',
    'PRN PRINCEVILLE AIRWAYS', 'QAN QANTAS', 'QA* QANTAS EXPRESS', 'QWS QWEST AIR',
    'RAM ROYAL AIR MAROC', 'RES RESORT COMMUTER', 'ROY ROYALE AIRLINES', 'SAB SABINA BELGIAN',
    'SAN SAN JUAN', 'SFH SFO HELICOPTER', 'SKA SKYCRAFT AIR', 'SKW SKYWALKER',
    'SKY SKYLINK AIRLINES', 'STW STATESWEST', 'SWA SOUTHWEST', 'SUN SUNWORLD INT.',
    'TEM TEMPUS AIR LTD.', 'TEN TENNESSEE AIRWAYS', 'TRO TROPICAL HELICOPTER', 'TWA TRANS WORLD',
    'TW* TRANS WORLD EXPRESS', 'UAL UNITED', 'UA* UNITED EXPRESS', 'USA U.S. AIR',
    'US* ALLEGHENY COMMUTER', 'VOY VOYAGEUR AIRLINES', 'WAR WARDAIR', 'WRA WRA INC.',
)

EQUIPMENT_CODES = (
    'zzz', 'AB3', 'B11', 'CNJ', 'DC8', 'DC9', 'D1M', 'D10', 'D8S', 'D9S', 'D95', 'F28', 'L10',
    'L15', 'M80', 'SSC', '146', '310', '707', '72M', '72S', '727', '73M', '73S', '733', '737',
    '74L', '74M', '747', '757', '763', '767', 'zzz', 'zzz', 'ATR', 'BEC', 'BE1', 'BE9', 'CD2',
    'CVR', 'DHT', 'DH7', 'DH8', 'DO8', 'EMB', 'EM2', 'FK7', 'F27', 'GRS', 'HS7', 'J31', 'LOE',
    'LOM', 'NDE', 'ND2', 'PA1', 'SF3', 'SH3', 'SH6', 'SWM', 'YS1', 'zzz', 'zzz', 'S58', 'S61',
    'WLH', 'BH2', 'S76', 'zzz', 'zzz', 'DHB', 'zzz', 'zzz', 'ACD', 'BEC', 'BNI', 'BNT', 'CNA',
    'CVR', 'DC3', 'GRA', 'GRM', 'PAG', 'PAN', 'SA2', 'zzz', 'zzz', 'CNA', 'DHO', 'DHP', 'PAG',
)

CITY_COUNT = 201
AIRLINE_COUNT = 110
CITY_TABLE = tuple(name.ljust(16)[:16] for name in CITY_NAMES)
AIRLINE_TABLE = tuple(entry.ljust(23)[:23] for entry in AIRLINE_ENTRIES)
ALL_CITIES = {31: 2, 40: 2, 76: 2, 100: 4, 130: 3, 167: 2, 194: 2}
# Twin airports: own entry -> metropolitan entry, and back.
TWIN_TO_METRO = {19: 97, 94: 99, 135: 98, 123: 129, 132: 166}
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
DAY_NAMES = ('SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY')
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


def metro_form(city):
    return TWIN_TO_METRO.get(city, city)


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
        self.distance = self._read_required('distance.dta')
        if len(self.distance) < 2 * 20301:
            raise DatabaseError(f'{self.path("distance.dta")}: damaged (too short)')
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
        return [value(b) for b in data]

    def citypair_items(self, key):
        """Items of the key city's citypair record, or None without a record."""
        a = self.citypair
        for p in range(len(a) - 1):
            if a[p] == 218 and a[p + 1] == key:
                n = a[p + 2] if p + 2 < len(a) else 0
                return a[p + 3:p + 3 + n]
        return None

    def miles(self, a, b):
        lo, hi = min(a, b), max(a, b)
        n = 201
        r = n * (n + 1) // 2 - (n - lo + 2) * (n - lo + 1) // 2 + hi - lo + 1
        v = int.from_bytes(self.distance[2 * (r - 1):2 * r], 'little', signed=True)
        return 100 * v if v < 100 else v - 100

    def records(self, city):
        """The records of a city's flight file (a missing file holds none)."""
        if city in self._files:
            return self._files[city]
        name = flight_file_name(CITY_TABLE[city - 1])
        path = self.path(name)
        records = []
        if os.path.exists(path):
            try:
                with open(path, 'rb') as f:
                    data = f.read()
            except OSError as e:
                raise DatabaseError(f'{path}: {e.strerror}') from None
            if data:
                n = 0
                for i in range(4):
                    n = 10 * n + (count(data[i]) if i < len(data) else 0)
                if len(data) < 4 + 11 * n:
                    raise DatabaseError(f'{path}: damaged (shorter than its record count)')
                records = [Record(data[4 + 11 * k:15 + 11 * k]) for k in range(n)]
        self._files[city] = records
        return records


# ---------------------------------------------------------------------------
# Dates, days and times as the form's fields read them
# ---------------------------------------------------------------------------

SEPARATORS = '/-:.'


def full_year(yy):
    return 1900 + yy if yy >= 80 else 2000 + yy


def real_date(month, day, year):
    """The date, or None when it does not exist or lies outside 1980 to 2099."""
    if not 1980 <= year <= 2099:
        return None
    try:
        return datetime.date(year, month, day)
    except ValueError:
        return None


def weekday_of(d):
    return (d.weekday() + 1) % 7  # 0 Sunday


def date_text(d, sep='-'):
    return f'{d.month:02d}{sep}{d.day:02d}{sep}{d.year % 100:02d}'


def parse_date(text, today):
    """(result, date text, weekday name)."""
    text = text.ljust(8)[:8]
    if text == ' ' * 8:
        return 'blank', text, ''
    seps = sum(1 for c in text if c in SEPARATORS)
    if seps > 2:
        return 'bad', text, ''
    parts = ['', '', '']
    part = 0 if seps else 1  # digits alone are a day of the month
    for c in text.replace(' ', ''):
        if c in SEPARATORS:
            part += 1
        elif c.isdigit():
            parts[part] += c
    for i in range(3):
        if len(parts[i]) == 1:
            parts[i] = '0' + parts[i]
        if len(parts[i]) > 2:
            return 'bad', text, ''
    mm, dd, yy = parts
    if not mm and not dd:
        return 'bad', text, ''
    t_mm, t_dd, t_yy = today.month, today.day, today.year % 100
    if not mm and not yy:
        day = int(dd)
        if day >= t_dd:
            month, year = t_mm, t_yy
        else:
            month, year = t_mm + 1, t_yy
            if month == 13:
                month, year = 1, (t_yy + 1) % 100
        if 1 <= day <= 31 and real_date(t_mm, day, full_year(t_yy)) is None \
                and day >= t_dd:
            # A day the current month lacks is the next month that has it.
            while real_date(month, day, full_year(year)) is None:
                month += 1
                if month == 13:
                    month, year = 1, (year + 1) % 100
        mm, yy = f'{month:02d}', f'{year:02d}'
    month = int(mm) if mm else 0
    day = int(dd) if dd else 0
    if not 1 <= month <= 12 or not 1 <= day <= 31:
        return 'bad', text, ''
    if not yy:
        yy = f'{t_yy:02d}' if month * 100 + day >= t_mm * 100 + t_dd else f'{(t_yy + 1) % 100:02d}'
    d = real_date(month, day, full_year(int(yy)))
    if d is None:
        return 'bad', text, ''
    return 'ok', date_text(d), DAY_NAMES[weekday_of(d)]


def parse_day_word(text):
    """(count, day word, day index, month word, month number)."""
    i = 0
    while i < len(text) and text[i].isdigit():
        i += 1
    n = int(text[:i]) if i else 0
    n = n or 1
    pos = next((j for j, c in enumerate(text) if c in 'SMTWF'), None)
    if pos is None:
        return n, 'bad', 0, 'none', 0
    two = text[pos:pos + 2]
    words = {'SU': 0, 'MO': 1, 'TU': 2, 'WE': 3, 'TH': 4, 'FR': 5, 'SA': 6}
    if two in words:
        word, index = DAY_NAMES[words[two]], words[two]
    elif two == 'TO' and text[pos:pos + 3] == 'TOM':
        word, index = 'TOMORROW', 0
    elif two == 'TO' and text[pos:pos + 3] == 'TOD':
        word, index = 'TODAY', 0
    else:
        return n, 'bad', 0, 'none', 0
    sep = next((j for j in range(pos, len(text)) if text[j] in SEPARATORS), None)
    if sep is None:
        return n, word, index, 'none', 0
    month = text[sep + 1:sep + 4]
    if len(month) < 3:
        return n, word, index, 'bad', 0
    months = ('JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC')
    if month not in months:
        return n, word, index, 'bad', 0
    return n, word, index, month, months.index(month) + 1


def parse_day_field(text, today):
    """(result, day text, date text)."""
    text = text.ljust(9)[:9]
    if text == ' ' * 9:
        return 'blank', text, ''
    if sum(1 for c in text[:8] if c in SEPARATORS) > 2:
        return 'bad', text, ''
    n, word, t, month_word, month = parse_day_word(text.replace(' ', ''))
    if word == 'bad' or month_word == 'bad':
        return 'bad', text, ''
    k = n - 1
    w0 = weekday_of(today)
    base = today
    if month_word != 'none':
        # The last day of the month before the target month.
        m, y = month - 1, today.year
        if today.month > month:
            y += 1
        if m == 0:
            m, y = 12, y - 1
        base = datetime.date(y, m, 1) + datetime.timedelta(days=31)
        base = base.replace(day=1) - datetime.timedelta(days=1)
    bw = weekday_of(base)
    if word == 'TOMORROW':
        t = (w0 + 1) % 7
    elif word == 'TODAY':
        return 'ok', DAY_NAMES[w0], date_text(today)
    d = 7 * k + t - bw
    if t <= bw:
        d += 7
    target = base + datetime.timedelta(days=d)
    return 'ok', DAY_NAMES[t], date_text(target)


def parse_time(text):
    """(result, time text)."""
    text = text.ljust(3)[:3]
    compact = ''
    for i, c in enumerate(text):
        if c == ' ':
            continue
        if c == '0' and not (i > 0 and text[i - 1] == '1'):
            continue
        compact += c
    digits = letters = 0
    letter = ''
    for c in compact:
        if c.isdigit():
            if letters:
                return 'bad', text
            digits += 1
        elif c in 'AMNP':
            letters += 1
            letter = c
    if not digits and not letters:
        return 'bad', text
    if letters > 1 or digits > 2:
        return 'bad', text
    if letter == 'M':
        return 'ok', '12A'
    if letter == 'N':
        return 'ok', '12P'
    if letter and not digits:
        return 'bad', text
    hour_digits = ''.join(c for c in compact if c.isdigit())
    if digits == 2 and int(hour_digits) > 12:
        return 'bad', text
    if not letter:
        hour = int(hour_digits)
        if 1 <= hour <= 7:
            return 'ok', f'{hour}P'
        if 8 <= hour <= 11:
            return 'ok', f'{hour}A'
        if hour == 12:
            return 'ok', '12P'
    return 'ok', compact


# ---------------------------------------------------------------------------
# The query form: typing into fields, field checks, final validation
# ---------------------------------------------------------------------------

class Refused(Exception):
    """The form refused the query; the message is the form's."""


def typed(text, mode, width):
    """What a field holds after the text is typed into an empty field."""
    out = ''
    for c in text or '':
        code = ord(c)
        if mode in 'UT':
            c = c.upper() if code < 128 else c
            code = ord(c)
        if mode == 'U':
            ok = 32 <= code <= 127
        elif mode == 'T':
            ok = c in '0123456789APNM '
        else:  # D
            ok = 45 <= code <= 58 or c == ' '
        if ok:
            out += c
        if len(out) == width:
            break
    return out.ljust(width)


def lookup_key(text, width):
    if width == 3:
        if text[2] != ' ':
            return text
        return text[:2] if text[1] != ' ' else text[:1]
    p = 0
    for i in range(1, width):
        if not (text[i - 1] == ' ' and text[i] == ' '):
            p = i
    return text[:p]


def lookup(text, table, width):
    """(index, table text cut to width) of the first entry beginning with the key."""
    key = lookup_key(text, width)
    if width > 5 and len(key) < 2:
        return None
    for i, entry in enumerate(table):
        if entry.startswith(key):
            return i + 1, entry[:width].ljust(width)
    return None


def all_members(index):
    n = ALL_CITIES.get(index)
    return range(index - n, index) if n else range(0)


def fill_form(q, today):
    """Types the query into the form as tqfind does and validates it.

    Returns the form's values; raises Refused with the form's message."""
    f = {}
    f['to'] = typed(q['to'], 'U', 16)
    f['from'] = typed(q['from'], 'U', 16)
    for key, msg in (('to', '     CITY NOT FOUND-REENTER '), ('from', '      CITY NOT FOUND-REENTER')):
        if f[key].strip():
            found = lookup(f[key], CITY_TABLE, 16)
            if not found:
                raise Refused(msg)
            f[key] = found[1]
    f['date'] = typed(q['date'], 'D', 8) if q['date'] is not None else ' ' * 8
    f['day'] = ' ' * 9
    if f['date'].strip():
        result, text, name = parse_date(f['date'], today)
        if result != 'ok':
            raise Refused('    DATE INVALID  -  REENTER')
        f['date'], f['day'] = text, name.ljust(9)
    if q['day'] is not None:
        day = typed(q['day'], 'U', 9)
        if f['day'].strip():
            # Typing over the weekday the date put there: refused.
            raise Refused('    BLANKOUT DATE TO ENTER DAY')
        if day.strip():
            result, text, date = parse_day_field(day, today)
            if result != 'ok':
                raise Refused('   DAY INVALID  -  REENTER')
            f['day'], f['date'] = text.ljust(9), date
    f['time'] = typed(q['time'], 'T', 3) if q['time'] is not None else '   '
    if f['time'].strip():
        result, text = parse_time(f['time'])
        if result != 'ok':
            raise Refused('        TIME INVALID-REENTER')
        f['time'] = text.ljust(3)
    f['one_stop'] = q['one_stop']
    f['plane_change'] = q['plane_change']
    f['interline'] = q['interline'] and q['plane_change']
    f['connect45'] = f['interline']
    f['alternatives'] = q['alternatives']
    f['late'] = q['late']
    for group, limit in (('prefer_airline', 3), ('avoid_airline', 3), ('prefer_city', 3),
                         ('avoid_city', 3)):
        if len(q[group]) > limit:
            raise Refused(f'at most {limit} --{group.replace("_", "-")} values')
    airlines = []
    for group in ('prefer_airline', 'avoid_airline'):
        for i in range(3):
            text = typed(q[group][i], 'U', 3) if i < len(q[group]) else '   '
            if text.strip():
                found = lookup(text, AIRLINE_TABLE, 3)
                if not found:
                    raise Refused('    AIRLINE NOT FOUND-REENTER')
                text = found[1]
            airlines.append(text)
    cities = []
    preferred_own = []
    for group in ('prefer_city', 'avoid_city'):
        for i in range(3):
            text = typed(q[group][i], 'U', 16) if i < len(q[group]) else ' ' * 16
            if text.strip():
                found = lookup(text, CITY_TABLE, 16)
                if not found:
                    second = group == 'avoid_city' and i == 1
                    raise Refused('      CITY NOT FOUND-REENTER' if second
                                  else '     CITY NOT FOUND-REENTER')
                index, text = found
                if index in ALL_CITIES:
                    if group == 'prefer_city':
                        raise Refused('      -ALL CITY NOT ALLOWED ')
                    if any(p in all_members(index) for p in preferred_own):
                        raise Refused('      CONFLICT -ALL REENTER')
                if group == 'prefer_city':
                    preferred_own.append(index)
            cities.append(text)
    return final_validation(f, airlines, cities)


def final_validation(f, airlines, cities):
    to = lookup(f['to'], CITY_TABLE, 16) if f['to'].strip() else None
    if not f['to'].strip():
        raise Refused('      CITY NOT FOUND-REENTER')
    if not to:
        raise Refused('     CITY NOT FOUND-REENTER')
    frm = lookup(f['from'], CITY_TABLE, 16) if f['from'].strip() else None
    if not frm:
        raise Refused('     CITY NOT FOUND-REENTER')
    f['to_index'], f['to'] = to
    f['from_index'], f['from'] = frm
    if f['to'] == f['from']:
        raise Refused('     DUPLICATE CITY - REENTER')
    to_all, from_all = '-AL' in f['to'], '-AL' in f['from']
    if f['one_stop'] and (to_all or from_all):
        raise Refused('    -ALL ONLY WITH NON-STOPS')
    if to_all and from_all:
        raise Refused('     DOUBLE -ALL   - REENTER')
    if f['date'][6] == ' ' or f['date'][7] == ' ':
        raise Refused('    DATE INCORRECT -  REENTER')
    if f['day'].strip() not in DAY_NAMES:
        raise Refused('     DAY INCORRECT -  REENTER')
    forms = {f'{h}{l}'.ljust(3) for h in range(1, 13) for l in 'AP'}
    if f['time'] not in forms:
        raise Refused('     TIME INVALID-REENTER')
    indexes = []
    for text in airlines:
        if text.strip():
            found = lookup(text, AIRLINE_TABLE, 3)
            if not found:
                raise Refused(' AIRLINE NOT FOUND - REENTER')
            indexes.append(found[0])
        else:
            indexes.append(0)
    f['prefer_airlines'], f['avoid_airlines'] = indexes[:3], indexes[3:]
    indexes = []
    for text in cities:
        if text.strip():
            found = lookup(text, CITY_TABLE, 16)
            if not found:
                raise Refused('  CITY NOT FOUND  -  REENTER')
            indexes.append(metro_form(found[0]))
        else:
            indexes.append(0)
    f['prefer_cities'], f['avoid_cities'] = indexes[:3], indexes[3:]
    for a in f['avoid_cities']:
        if a in ALL_CITIES and any(p in all_members(a) for p in f['prefer_cities']):
            raise Refused('      CONFLICT -ALL REENTER')
    for texts, msg in ((airlines, '   DUPLICATE AIRLINE - REENTER'),
                       (cities, '     DUPLICATE CITY - REENTER')):
        for i, t in enumerate(texts):
            if t.strip() and t in texts[i + 1:]:
                raise Refused(msg)
    return f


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
                continue
            wanted = from_members if side == 'FR' else [self.frm]
            if not any(w in items for w in wanted):
                continue
            self.nonstop_none = 0
            records = self.db.records(to)
            for origin in wanted:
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
                for later in records[i + 1:]:
                    if later.origin == wanted and later.operates(self.day_bit) \
                            and not later.deleted():
                        nxt = file_symbol + later.raw
                        break
                out.append(entry + matched + short + nxt)
        return out

    def leg_match(self, R, c):
        db, letter, f = self.db, self.letter, self.f
        c_metro = metro_form(c)
        if letter == 'D':
            records, wanted, file_symbol, ref = db.records(self.to), c_metro, symbol(self.to), R.arr
            order = range(len(records))
        else:
            records, wanted, file_symbol, ref = db.records(c), self.frm, symbol(c_metro), R.dep
            order = range(len(records) - 1, -1, -1)
        short = nxt = None
        seen = False
        for pos, i in enumerate(order):
            r = records[i]
            if r.origin != wanted:
                if seen:
                    break
                continue
            seen = True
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


def results_list(s):
    """The list's entries as (text, line type)."""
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
    flags = {'--arrive': 'arrive', '--one-stop': 'one_stop', '--plane-change': 'plane_change',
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
                if i >= len(argv):
                    raise ValueError(f'{name} needs a value')
                val = argv[i]
            key = values[name]
            if isinstance(q[key], list):
                q[key].append(val)
            else:
                q[key] = val
        else:
            raise ValueError(f'unknown argument {arg}')
        i += 1
    return q


def run(argv, env=None):
    """(exit status, standard output, standard error) of one query."""
    env = os.environ if env is None else env
    try:
        q = parse_args(argv)
    except ValueError as e:
        return 2, '', f'{e}\n'
    try:
        f = fill_form(q, today_from_env(env))
    except Refused as e:
        return 2, '', str(e).strip() + '\n'
    f['arrive'] = q['arrive']
    try:
        db = Database(q['data'])
        s = Search(db, f).run()
    except DatabaseError as e:
        return 1, '', f'{e}\n'
    lines = [text.rstrip() for text, _ in results_list(s)]
    return 0, ''.join(line + '\n' for line in lines), ''


def main():
    status, out, err = run(sys.argv[1:])
    sys.stdout.write(out)
    sys.stderr.write(err)
    return status


if __name__ == '__main__':
    sys.exit(main())
