"""The query form as the search model types into it: the date, day and time
parsers, the field checks in form order and the final validation.

Each refusal raises Refused with the form's own message."""

import datetime

from model_tables import AIRLINE_ENTRIES, CITY_NAMES

CITY_TABLE = tuple(name.ljust(16)[:16] for name in CITY_NAMES)
AIRLINE_TABLE = tuple(entry.ljust(23)[:23] for entry in AIRLINE_ENTRIES)
ALL_CITIES = {31: 2, 40: 2, 76: 2, 100: 4, 130: 3, 167: 2, 194: 2}
TWIN_TO_METRO = {19: 97, 94: 99, 135: 98, 123: 129, 132: 166}
DAY_NAMES = ('SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY')


def metro_form(city):
    return TWIN_TO_METRO.get(city, city)


def all_members(index):
    n = ALL_CITIES.get(index)
    return range(index - n, index) if n else range(0)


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
        if 1 <= day <= 31:
            # A day the chosen month lacks is the next month that has it.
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
