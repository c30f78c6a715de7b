#!/usr/bin/env python3
"""The guide itself against the search model: queries typed into tqmain's
query form in a real terminal (tmux), F10, and the results window's first
page compared with the model's first lines and mileage.

  guide_check.py --bin BUILD/bin [--queries N] [--seed N] [--work DIR] [--db DIR]... [--drive-b]

A by-hand check (it needs tmux and takes about two seconds a query); the
queries are those of cross_check.py that the form accepts, typed key by key
as a person types them.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cross_check  # noqa: E402
import fixtures  # noqa: E402
import model_form  # noqa: E402
import search_model as model  # noqa: E402

SOCKET = f'tq-guide-check-{os.getpid()}'
DRIVE_B = {}  # database -> its drive B: layout, where the guide runs instead
STATUS_TEXT = 'Here are Flights You Have Selected'


def tmux(*args, check=True):
    return subprocess.run(['tmux', '-L', SOCKET, '-f', '/dev/null'] + list(args),
                          capture_output=True, text=True, check=check)


def screen():
    return tmux('capture-pane', '-p', '-t', 'g').stdout.split('\n')


def wait_for(text, seconds=5.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        rows = screen()
        if any(text in row for row in rows):
            return rows
        time.sleep(0.05)
    return None


def keys(*names):
    tmux('send-keys', '-t', 'g', *names)
    time.sleep(0.03)


def text(value):
    if value:
        tmux('send-keys', '-t', 'g', '-l', value)
        time.sleep(0.03)


def field(value, mode, width, leave='Enter'):
    """Clears a field and types a value as it takes it; a full field leaves
    by itself."""
    typed = model_form.typed(value or '', mode, width).rstrip()
    keys('PageUp')
    text(typed)
    if len(typed) < width:
        keys(leave)


def option(args, flag):
    return flag in args


def values(args, flag):
    return [args[i + 1] for i in range(len(args) - 1) if args[i] == flag]


def one(args, flag):
    found = values(args, flag)
    return found[0] if found else None


def choice(on):
    """Sets a NO/OK (or NON-STOP/ONE-STOP) choice and moves on with Tab."""
    keys('Right' if on else 'Left', 'Tab')


class Guide:
    """One tqmain in tmux, its query form filled anew for every query."""

    def __init__(self, db_dir, today):
        self.db, self.today, self.arrive = db_dir, today, False
        tmux('kill-server', check=False)
        where = DRIVE_B.get(db_dir, db_dir)
        for _ in range(20):
            started = tmux('new-session', '-d', '-s', 'g', '-x', '80', '-y', '25', '-c', where,
                           f'env TQ_TODAY={today} TERM=xterm {BIN}/tqmain', check=False)
            if started.returncode == 0:
                break
            time.sleep(0.1)
        self.ready = bool(wait_for('MAIN MENU'))
        if self.ready:
            keys('Enter')
            self.ready = bool(wait_for('PREFER CITIES'))
            time.sleep(0.1)

    def type_query(self, args):
        field(one(args, '--to'), 'U', 16)
        field(one(args, '--from'), 'U', 16)
        date, day = one(args, '--date'), one(args, '--day')
        if date is not None and model_form.typed(date, 'D', 8).strip():
            field(date, 'D', 8)
        else:
            field('', 'D', 8)
            field(day, 'U', 9)
        if option(args, '--arrive') != self.arrive:
            keys('F8')
            self.arrive = not self.arrive
        field(one(args, '--time'), 'T', 3)
        if not option(args, '--one-stop'):
            keys('Left')
        else:
            choice(True)
            choice(option(args, '--plane-change'))
            if option(args, '--plane-change'):
                choice(option(args, '--interline'))
            choice(option(args, '--alternatives'))
            choice(option(args, '--late'))
            for flag, width in (('--prefer-airline', 3), ('--avoid-airline', 3),
                                ('--prefer-city', 16), ('--avoid-city', 16)):
                given = values(args, flag)
                for i in range(3):
                    field(given[i] if i < len(given) else '', 'U', width, leave='Tab')
        keys('F10')

    def results(self, args):
        """Every page of the results window and the mileage text, or None;
        the window is closed again, back at the TO field."""
        self.type_query(args)
        rows = wait_for(STATUS_TEXT)
        if rows is None:
            return None
        pages = [window(rows)]
        for _ in range(20):
            keys('PageDown')
            later = changed(rows)
            if later is None:
                break
            rows = later
            pages.append(window(rows))
        keys('Escape')
        if not wait_for_gone(STATUS_TEXT):
            return None
        return pages, rows[6][44:55]


def wait_for_gone(text, seconds=5.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not any(text in row for row in screen()):
            return True
        time.sleep(0.05)
    return False


def window(rows):
    """The entries the results window shows."""
    entries = []
    for row in rows[12:23]:
        if len(row) < 79 or row[1] != '│':
            break
        entries.append(row[2:78])
    return entries


def changed(rows, seconds=0.6):
    deadline = time.time() + seconds
    while time.time() < deadline:
        now = screen()
        if window(now) != window(rows):
            return now
        time.sleep(0.03)
    return None


def check_pages(pages, want):
    """Every page is a run of the model's lines, the first at the top, and
    together they show every line; the problems found."""
    problems = []
    covered = set()
    for n, page in enumerate(pages):
        starts = [j for j in range(len(want) - len(page) + 1) if want[j:j + len(page)] == page]
        if not starts or (n == 0 and starts[0] != 0):
            problems.append((n, page))
            continue
        covered.update(range(starts[0], starts[0] + len(page)))
    if not problems and len(covered) != len(want):
        problems.append(('lines never shown', sorted(set(range(len(want))) - covered)))
    return problems


# One session of queries that follow each other where the reuse of the last
# results is easily wrong: -ALL cities and their airports, twin names.
_MO = ['--day', 'MO']
DIRECTED = [
    ['--to', 'LOS ANGELES-ALL', '--from', 'PHOENIX', '--time', '6A'] + _MO,
    ['--to', 'LONG BEACH', '--from', 'PHOENIX', '--time', '6A'] + _MO,
    ['--to', 'LOS ANGELES-LGB', '--from', 'PHOENIX', '--time', '6A'] + _MO,
    ['--to', 'BURBANK', '--from', 'PHOENIX', '--time', '6A'] + _MO,
    ['--to', 'LOS ANGELES-BUR', '--from', 'PHOENIX', '--time', '6A', '--one-stop'] + _MO,
    ['--to', 'SAN FRANCISCO-SF', '--from', 'BURBANK', '--time', '8A'] + _MO,
    ['--to', 'SAN FRANCISCO-SF', '--from', 'LOS ANGELES-BUR', '--time', '8A'] + _MO,
    ['--to', 'MIAMI', '--from', 'NEW YORK-ALL', '--time', '9A'] + _MO,
    ['--to', 'MIAMI', '--from', 'NEWARK', '--time', '9A'] + _MO,
    ['--to', 'MIAMI', '--from', 'NEW YORK-NEWARK', '--time', '9A'] + _MO,
    ['--to', 'CHICAGO-ALL', '--from', 'DENVER', '--time', '8A'] + _MO,
    ['--to', 'CHICAGO-MIDWAY', '--from', 'DENVER', '--time', '8A'] + _MO,
    ['--to', 'CHICAGO-ALL', '--from', 'DENVER', '--time', '8A'] + _MO,
    ['--to', 'CHICAGO-OHARE', '--from', 'DENVER', '--time', '8A'] + _MO,
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--time', '8A', '--one-stop',
     '--alternatives'] + _MO,
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--time', '8A', '--one-stop',
     '--prefer-airline', 'NWA'] + _MO,
    ['--to', 'BOSTON', '--from', 'CHICAGO-OHARE', '--date', '12-28-26', '--time', '8A',
     '--one-stop'],
]


def directed(db):
    """The directed session on the edges fixture; the queries that differ."""
    guide = Guide(db, cross_check.TODAY)
    bad = []
    for args in DIRECTED:
        _, out, _ = model.run(['--data', db] + args, {'TQ_TODAY': cross_check.TODAY})
        page = guide.results(args) if guide.ready else None
        want = [line.ljust(76) for line in out.splitlines()]
        if page is None or check_pages(page[0], want):
            bad.append(' '.join(args))
    tmux('kill-server', check=False)
    return bad


def drive_b_layout(db, work):
    """The database as it stands on drive B: an empty fltdate.dat and the
    distance file in the current directory, the index files in the folder B
    and the flight files in B/A and B/B by their first letter."""
    top = os.path.join(work, os.path.basename(db) + '-driveb')
    shutil.rmtree(top, ignore_errors=True)
    for sub in ('A', 'B'):
        os.makedirs(os.path.join(top, 'B', sub))
    for entry in os.listdir(db):
        low = entry.lower()
        if low in ('distance.dta', 'mono.inf'):
            target = top
        elif low == 'fltdate.dat':
            open(os.path.join(top, entry), 'wb').close()
            continue
        elif low.endswith('.flt'):
            target = os.path.join(top, 'B', 'A' if entry[0].upper() < 'M' else 'B')
        else:
            target = os.path.join(top, 'B')
        shutil.copy(os.path.join(db, entry), target)
    return top


def reachable(args):
    """The query without what the form cannot reach with NON-STOP selected
    (the options and preferences; they do not change non-stop results)."""
    if '--one-stop' in args:
        return args
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ('--prefer-airline', '--avoid-airline', '--prefer-city', '--avoid-city'):
            skip = True
        elif a not in ('--plane-change', '--interline', '--alternatives', '--late'):
            out.append(a)
    return out


def main():
    global BIN
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--bin', required=True)
    ap.add_argument('--queries', type=int, default=60)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--session', type=int, default=1,
                    help='queries typed one after another into one tqmain')
    ap.add_argument('--work')
    ap.add_argument('--db', action='append', default=[],
                    help='an existing database to query instead of the generated ones')
    ap.add_argument('--drive-b', action='store_true',
                    help='run the guide on each database laid out on drive B:')
    args = ap.parse_args()
    BIN = os.path.abspath(args.bin)
    if not shutil.which('tmux'):
        print('guide check skipped: no tmux')
        return 77
    work = args.work or tempfile.mkdtemp(prefix='tq-guide-')
    tqdata = os.path.join(BIN, 'tqdata')
    dbs = [os.path.abspath(d) for d in args.db]
    if not dbs:
        dbs = [fixtures.build(tqdata, cross_check.CITIES_CSV, name, work)
               for name in ('edges', 'connect')]
        small = os.path.join(work, 'small')
        subprocess.run([tqdata, 'sample', '--scale', 'small', '--seed', str(args.seed), small],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dbs.append(small)
    if args.drive_b:
        os.makedirs(work, exist_ok=True)
        DRIVE_B.update({db: drive_b_layout(db, work) for db in dbs})
    rng = random.Random(args.seed)
    gens = [cross_check.Generator(db, rng) for db in dbs]
    ran = differences = unusable = 0
    for args_text in ([] if args.db else directed(dbs[0])):
        print(f'== directed session: {args_text}: the guide shows other results')
        differences += 1
    guide = None
    try:
        while ran < args.queries:
            gen = rng.choice(gens) if guide is None else guide_gen
            q = gen.query()
            q.args = reachable(q.args)
            if guide is not None:
                q.today = guide.today  # one today for a whole session
            status, out, _ = model.run(q.argv(), {'TQ_TODAY': q.today})
            if status != 0 or any(a.startswith('--') and '=' in a for a in q.args):
                continue
            if guide is None:
                guide, guide_gen, in_session = Guide(q.db, q.today), gen, 0
            ran += 1
            in_session += 1
            page = guide.results(q.args) if guide.ready else None
            if page is None or in_session >= args.session:
                guide = None
            want = [line.ljust(76) for line in out.splitlines()]
            f = model_form.fill_form(model.parse_args(q.argv()),
                                     model.today_from_env({'TQ_TODAY': q.today}))
            want_miles = f' {model.Search(model.Database(q.db), f | {"arrive": False}).d} MILES'
            if page is None:
                unusable += 1
                print(f'== {q.text()}\n   the guide showed no results window')
                continue
            problems = check_pages(page[0], want)
            if problems or page[1].rstrip() != want_miles:
                differences += 1
                print(f'== {q.text()} (query {in_session} of its session)\n'
                      f'   guide mileage {page[1]!r}, model {want_miles!r}')
                for where, lines in problems:
                    print(f'   page {where}:')
                    for line in lines if isinstance(lines, list) else []:
                        print(f'     {line!r}')
                print('   model:\n' + '\n'.join(f'     {line!r}' for line in want))
    finally:
        tmux('kill-server', check=False)
        socket = os.path.join(os.environ.get('TMUX_TMPDIR', '/tmp'), f'tmux-{os.getuid()}', SOCKET)
        if os.path.exists(socket):
            os.remove(socket)
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    print(f'guide check: {ran} queries, {differences} differences, {unusable} without a window')
    return 1 if differences or unusable else 0


if __name__ == '__main__':
    sys.exit(main())
