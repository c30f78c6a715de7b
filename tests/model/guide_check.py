#!/usr/bin/env python3
"""The guide itself against the search model: queries typed into tqmain's
query form in a real terminal (tmux), F10, and the results window's first
page compared with the model's first lines and mileage.

  guide_check.py --bin BUILD/bin [--queries N] [--seed N] [--work DIR]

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
    """Types a value as the field takes it; a full field leaves by itself."""
    typed = model_form.typed(value or '', mode, width).rstrip()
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


def type_query(args):
    field(one(args, '--to'), 'U', 16)
    field(one(args, '--from'), 'U', 16)
    date, day = one(args, '--date'), one(args, '--day')
    if date is not None and model_form.typed(date, 'D', 8).strip():
        field(date, 'D', 8)
    else:
        keys('Enter')
        field(day, 'U', 9)
    if option(args, '--arrive'):
        keys('F8')
    field(one(args, '--time'), 'T', 3)
    if option(args, '--one-stop'):
        keys('Right', 'Tab')
        keys('Right', 'Tab') if option(args, '--plane-change') else keys('Tab')
        if option(args, '--plane-change'):
            keys('Right', 'Tab') if option(args, '--interline') else keys('Tab')
        for flag in ('--alternatives', '--late'):
            keys('Right', 'Tab') if option(args, flag) else keys('Tab')
        for flag, mode, width in (('--prefer-airline', 'U', 3), ('--avoid-airline', 'U', 3),
                                  ('--prefer-city', 'U', 16), ('--avoid-city', 'U', 16)):
            given = values(args, flag)
            for i in range(3):
                field(given[i] if i < len(given) else '', mode, width, leave='Tab')
    keys('F10')


def guide_page(db_dir, query):
    """The results window's entries and the mileage text, or None."""
    tmux('kill-server', check=False)
    for _ in range(20):
        started = tmux('new-session', '-d', '-s', 'g', '-x', '80', '-y', '25', '-c', db_dir,
                       f'env TQ_TODAY={query.today} TERM=xterm {BIN}/tqmain', check=False)
        if started.returncode == 0:
            break
        time.sleep(0.1)
    else:
        print(f'   tmux: {started.stderr.strip()}')
        return None
    if not wait_for('MAIN MENU'):
        return None
    keys('Enter')
    if not wait_for('PREFER CITIES'):
        return None
    time.sleep(0.1)
    type_query(query.args)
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
    return pages, rows[6][44:55]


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


def main():
    global BIN
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--bin', required=True)
    ap.add_argument('--queries', type=int, default=60)
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--work')
    args = ap.parse_args()
    BIN = os.path.abspath(args.bin)
    if not shutil.which('tmux'):
        print('guide check skipped: no tmux')
        return 77
    work = args.work or tempfile.mkdtemp(prefix='tq-guide-')
    tqdata = os.path.join(BIN, 'tqdata')
    dbs = [fixtures.build(tqdata, cross_check.CITIES_CSV, name, work)
           for name in ('edges', 'connect')]
    small = os.path.join(work, 'small')
    subprocess.run([tqdata, 'sample', '--scale', 'small', '--seed', str(args.seed), small],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dbs.append(small)
    rng = random.Random(args.seed)
    gens = [cross_check.Generator(db, rng) for db in dbs]
    ran = differences = unusable = 0
    try:
        while ran < args.queries:
            gen = rng.choice(gens)
            q = gen.query()
            if '--one-stop' not in q.args:
                # The options are reachable on the form only with one stop.
                q.args = [a for a in q.args if a not in ('--plane-change', '--interline',
                                                         '--alternatives', '--late')]
                keep = []
                skip = False
                for a in q.args:
                    if skip:
                        skip = False
                    elif a in ('--prefer-airline', '--avoid-airline', '--prefer-city',
                               '--avoid-city'):
                        skip = True
                    else:
                        keep.append(a)
                q.args = keep
            status, out, _ = model.run(q.argv(), {'TQ_TODAY': q.today})
            if status != 0 or any(a.startswith('--') and '=' in a for a in q.args):
                continue
            ran += 1
            page = guide_page(q.db, q)
            want = [line.ljust(76) for line in out.splitlines()]
            miles = model.Search(model.Database(q.db),
                                 model_form.fill_form(model.parse_args(q.argv()), model.
                                                      today_from_env({'TQ_TODAY': q.today}))
                                 | {'arrive': '--arrive' in q.args}).d
            want_miles = f' {miles} MILES'
            if page is None:
                unusable += 1
                print(f'== {q.text()}\n   the guide showed no results window')
                continue
            problems = check_pages(page[0], want)
            if problems or page[1].rstrip() != want_miles:
                differences += 1
                print(f'== {q.text()}\n   guide mileage {page[1]!r}, model {want_miles!r}')
                for where, lines in problems:
                    print(f'   page {where}:')
                    for line in lines if isinstance(lines, list) else []:
                        print(f'     {line!r}')
                print('   model:\n' + '\n'.join(f'     {line!r}' for line in want))
    finally:
        tmux('kill-server', check=False)
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    print(f'guide check: {ran} queries, {differences} differences, {unusable} without a window')
    return 1 if differences or unusable else 0


if __name__ == '__main__':
    sys.exit(main())
