#!/usr/bin/env python3
"""Checks of the search model against results worked out by hand.

  model_test.py [--bin BUILD/bin]

The fixture cases need tqdata (from --bin) to build their databases; without
it only the pure cases run."""

import datetime
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fixtures  # noqa: E402
import model_form as form  # noqa: E402
import search_model as model  # noqa: E402

BIN = None
CITIES_CSV = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data',
                          'cities.csv')


class PureRules(unittest.TestCase):
    def test_mileage_limits(self):
        for d, limit in ((400, 448), (550, 611), (1000, 1200), (1500, 1950), (2000, 2210),
                         (2500, 2800), (3000, 3360)):
            self.assertEqual(model.mileage_limit(d), limit, d)

    def test_time_adjust(self):
        for t, m, letter, want in ((2350, 30, 'D', 2420), (940, 30, 'D', 1010),
                                   (1000, 15, 'D', 1015), (1400, 60, 'D', 1500),
                                   (1000, 45, 'A', 915), (1030, 30, 'A', 1000),
                                   (1015, 60, 'A', 915)):
            self.assertEqual(model.time_adjust(t, m, letter), want, (t, m, letter))

    def test_flight_file_names(self):
        for name, want in (('CHICAGO-OHARE', 'CHICA-OH.flt'), ('NEW YORK-JFK', 'NEW!Y-JF.flt'),
                           ('BURBANK', 'BURBANK!.flt'), ('ONTARIO CA', 'ONTARIO!.flt'),
                           ('ST. LOUIS', 'SAINT!LO.flt'), ('SAN ANTONIO', 'SAN!ANTO.flt'),
                           ('MIDLAND/ODESSA', 'MIDLAND!.flt'), ('LOS ANGELES-LAX', 'LOS!A-LA.flt')):
            self.assertEqual(model.flight_file_name(name.ljust(16)), want)

    def test_lines(self):
        entry = model.symbol(43) + model.symbol(29) + bytes(
            [model.ALPHABET[v - 1] for v in (1, 1, 6, 13, 1, 104, 100, 6, 8, 2)])
        line = model.result_line(entry)
        self.assertEqual(len(line), 76)
        self.assertEqual(line.rstrip(), ' DENVER           CHICAGO-OHARE    12:05A 12:00P  UAL'
                                         '     5   D10    B')
        self.assertEqual(len(model.NO_SHORT), 76)
        self.assertEqual(len(model.NO_NEXT), 76)
        self.assertEqual(len(model.ONESTOP_HEADING), 76)


class Fields(unittest.TestCase):
    TODAY = datetime.date(1989, 12, 20)

    def test_dates(self):
        for typed, want in (('25', '12-25-89'), ('15', '01-15-90'), ('3/15', '03-15-90'),
                            ('12/31', '12-31-89'), ('2.29.88', '02-29-88'), ('2-30-89', None),
                            ('1-2-3-4', None), ('12 25 89', None), ('1/1/5', '01-01-05')):
            result, text, _ = form.parse_date(typed, self.TODAY)
            self.assertEqual(text if result == 'ok' else None, want, typed)

    def test_a_day_the_month_lacks(self):
        for today, typed, want in ((datetime.date(1990, 4, 30), '31', '05-31-90'),
                                   (datetime.date(1988, 2, 29), '30', '03-30-88'),
                                   (datetime.date(1990, 1, 31), '30', '03-30-90')):
            self.assertEqual(form.parse_date(typed, today)[1], want)

    def test_days(self):
        for typed, day, date in (('WE', 'WEDNESDAY', '12-27-89'), ('FR', 'FRIDAY', '12-22-89'),
                                 ('2FR', 'FRIDAY', '12-29-89'), ('TOM', 'THURSDAY', '12-21-89'),
                                 ('TOD', 'WEDNESDAY', '12-20-89'),
                                 ('1MO/JAN', 'MONDAY', '01-01-90')):
            self.assertEqual(form.parse_day_field(typed, self.TODAY), ('ok', day, date), typed)
        for typed in ('MO/JA', 'MO/XYZ', 'XYZ', 'TOX'):
            self.assertEqual(form.parse_day_field(typed, self.TODAY)[0], 'bad', typed)

    def test_times(self):
        for typed, want in (('7', '7P'), ('9', '9A'), ('12', '12P'), ('M', '12A'), ('N', '12P'),
                            ('07A', '7A'), ('20', '2P'), ('10P', '10P'), ('13', None),
                            ('A', None), ('P7', None)):
            result, text = form.parse_time(typed)
            self.assertEqual(text if result == 'ok' else None, want, typed)


class Fixtures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.environ.get('TQ_MODEL_BIN'):
            raise unittest.SkipTest('tqdata is needed for the fixtures')
        cls.work = tempfile.mkdtemp(prefix='tq-model-')
        tqdata = os.path.join(os.environ['TQ_MODEL_BIN'], 'tqdata')
        cls.dbs = {name: fixtures.build(tqdata, CITIES_CSV, name, cls.work)
                   for name in ('windows', 'connect', 'many', 'twins')}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def lines(self, db, *args):
        status, out, err = model.run(['--data', self.dbs[db]] + list(args),
                                     {'TQ_TODAY': '12-15-2026'})
        self.assertEqual(status, 0, err)
        return out.splitlines()

    def flights(self, db, *args):
        """(departure, arrival, number) of the non-stop lines."""
        lines = self.lines(db, *args)
        return [(line[35:41].strip(), line[42:48].strip(), line[55:59].strip())
                for line in lines[1:lines.index(model.ONESTOP_HEADING.rstrip())]
                if line[1] != ' ']

    def test_refusals(self):
        base = ['--data', self.dbs['windows'], '--day', 'MO', '--time', '8A']
        for args, message in (
                (['--to', 'CHICAGO-ALL', '--from', 'DENVER', '--one-stop'],
                 '-ALL ONLY WITH NON-STOPS'),
                (['--to', 'CHICAGO-ALL', '--from', 'DALLAS-ALL'], 'DOUBLE -ALL   - REENTER'),
                (['--to', 'DENVER', '--from', 'DENVER'], 'DUPLICATE CITY - REENTER'),
                (['--to', 'DENVER', '--from', 'BOSTON', '--prefer-city', 'CHICAGO-OHARE',
                  '--avoid-city', 'CHICAGO-ALL'], 'CONFLICT -ALL REENTER'),
                (['--to', 'DENVER', '--from', 'BOSTON', '--prefer-city', 'YUMA',
                  '--avoid-city', 'ATLANTA', '--avoid-city', 'YUMA'], 'DUPLICATE CITY - REENTER'),
                (['--to', 'DENVER', '--from', 'BOSTON', '--date', '12-25-89', '--day', 'FR'],
                 'BLANKOUT DATE TO ENTER DAY'),
                (['--to', 'DENVER', '--from', 'BOSTON', '--prefer-airline', 'UAL',
                  '--avoid-airline', 'UA'], 'DUPLICATE AIRLINE - REENTER'),
                (['--to', 'XQ', '--from', 'BOSTON'], 'CITY NOT FOUND-REENTER')):
            status, _, err = model.run(base + args, {'TQ_TODAY': '12-20-1989'})
            self.assertEqual((status, err.strip()), (2, message), args)

    def test_departure_window_with_connections_wanted(self):
        found = self.flights('windows', '--to', 'DENVER', '--from', 'CHICAGO-O', '--day', 'SU',
                             '--time', '8A', '--one-stop')
        self.assertEqual([f[0] for f in found], ['7:00A', '10:00A'])

    def test_open_window_skips_deleted_midnight_and_x7(self):
        found = self.flights('windows', '--to', 'DENVER', '--from', 'CHICAGO-O', '--day', 'SU',
                             '--time', '8A')
        self.assertEqual([f[2] for f in found],
                         ['102', '103', '104', '107', '300', '301', '105', '108', '109', '202'])
        monday = self.flights('windows', '--to', 'DENVER', '--from', 'CHICAGO-O', '--day', 'MO',
                              '--time', '8A')
        self.assertIn('200', [f[2] for f in monday])
        self.assertNotIn('300', [f[2] for f in monday])

    def test_twelve_a_is_2400(self):
        found = self.flights('windows', '--to', 'DENVER', '--from', 'CHICAGO-O', '--day', 'SU',
                             '--time', '12A')
        self.assertEqual([f[2] for f in found], ['109', '202'])

    def test_arrival_window_sorted_by_arrival(self):
        found = self.flights('windows', '--to', 'DENVER', '--from', 'CHICAGO-O', '--day', 'SU',
                             '--time', '5P', '--arrive', '--one-stop')
        self.assertEqual(found, [('4:00P', '5:59P', '300'), ('3:00P', '6:00P', '107')])

    def test_connect_times_and_alternatives(self):
        lines = self.lines('connect', '--to', 'BOSTON', '--from', 'CHICAGO-O', '--day', 'MO',
                           '--time', '8A', '--one-stop', '--alternatives')
        legs = [(line[1:17].strip(), line[55:59].strip(), line[72:74].strip()) for line in lines
                if line[1:2] not in (' ', '-', '')]
        self.assertEqual(legs[:4], [('BOSTON', '300', ''), ('CLEVELAND', '300', ''),
                                    ('BOSTON', '309', 'SC'), ('BOSTON', '311', 'NC')])
        # Through Chicago-Midway (15 miles from the origin) nothing is offered.
        self.assertNotIn('CHICAGO-MIDWAY', '\n'.join(lines))

    def test_late_limit_one_hour_after_the_last_non_stop(self):
        lines = self.lines('connect', '--to', 'BOSTON', '--from', 'CHICAGO-O', '--day', 'MO',
                           '--time', '10A', '--one-stop')
        numbers = [line[55:59].strip() for line in lines if line[1:2] not in (' ', '-', '')]
        self.assertIn('320', numbers)      # arrives 15:00
        self.assertNotIn('321', numbers)   # arrives 15:01
        late = self.lines('connect', '--to', 'BOSTON', '--from', 'CHICAGO-O', '--day', 'MO',
                          '--time', '10A', '--one-stop', '--late')
        self.assertIn('321', [line[55:59].strip() for line in late])

    def test_fifteen_of_twenty_connections(self):
        lines = self.lines('many', '--to', 'ATLANTA', '--from', 'DALLAS-INT', '--day', 'MO',
                           '--time', '8A', '--one-stop', '--alternatives')
        first = lines.index(model.ONESTOP_HEADING.rstrip())
        self.assertEqual(len(lines) - first - 1, 6 * 15 - 1)

    def damaged_copy(self, base, flights=None, drop_record=None):
        """A copy of a database with bytes of DENVER's file replaced
        ({offset: byte, or None to cut it}) or one key's citypair record
        left out."""
        d = os.path.join(self.work, 'damaged')
        shutil.rmtree(d, ignore_errors=True)
        shutil.copytree(self.dbs[base], d)
        path = os.path.join(d, 'DENVER!!.flt')
        with open(path, 'rb') as f:
            data = bytearray(f.read())
        for offset, byte in (flights or {}).items():
            data[offset:offset + 1] = bytes([byte]) if byte is not None else b''
        with open(path, 'wb') as f:
            f.write(data)
        if drop_record:
            values = model.Database(d).citypair
            kept, p = [], 0
            while p < len(values):
                n = values[p + 2]
                if values[p + 1] != drop_record:
                    kept += values[p:p + 3 + n]
                p += 3 + n
            with open(os.path.join(d, 'citypair.dta'), 'wb') as f:
                f.write(bytes(model.ALPHABET[v - 1] for v in kept))
        return d

    def test_a_flight_file_is_damaged_only_in_the_part_a_search_reads(self):
        # DENVER's file: records 1 to 3 from BOSTON, 4 to 17 from CHICAGO-OHARE.
        # From BOSTON the reading ends with record 4's origin; from CHICAGO-
        # OHARE it passes BOSTON's records for their origins only.
        at = lambda k, p: 4 + 11 * (k - 1) + p - 1
        outside = 0xFF
        for origin, flights, refused in (
                ('BOSTON', {at(2, 7): outside}, True),
                ('BOSTON', {at(4, 1): outside}, True),
                ('BOSTON', {at(4, 7): outside}, False),
                ('BOSTON', {at(5, 1): outside}, False),
                ('BOSTON', {at(17, 11): None}, True),   # a byte short: the header disagrees
                ('CHICAGO-O', {at(2, 7): outside}, False),
                ('CHICAGO-O', {at(2, 1): outside}, True),
                ('CHICAGO-O', {at(17, 11): outside}, True)):
            d = self.damaged_copy('windows', flights)
            status, _, err = model.run(['--data', d, '--to', 'DENVER', '--from', origin, '--day',
                                        'MO', '--time', '8A'], {'TQ_TODAY': '12-15-2026'})
            self.assertEqual(status, 1 if refused else 0, (origin, flights, err))
            if refused:
                self.assertIn('DENVER!!.flt: damaged', err)

    def test_a_to_city_with_flights_needs_a_citypair_record(self):
        for to, dropped, refused in (('CLEVELAND', 'CLEVELAND', True), ('YUMA', 'YUMA', False),
                                     ('CLEVELAND', 'BOSTON', False)):
            d = self.damaged_copy('connect', drop_record=form.CITY_TABLE.index(
                dropped.ljust(16)) + 1)
            status, _, err = model.run(['--data', d, '--to', to, '--from', 'CHICAGO-O', '--day',
                                        'MO', '--time', '8A'], {'TQ_TODAY': '12-15-2026'})
            self.assertEqual(status, 1 if refused else 0, (to, dropped, err))
            if refused:
                self.assertIn('CLEVELAND has flights but no record', err)

    def test_twin_connecting_city_in_its_metropolitan_form(self):
        lines = self.lines('twins', '--to', 'SAN FRANCISCO-SF', '--from', 'PHOENIX', '--day',
                           'MO', '--time', '6A', '--one-stop', '--plane-change', '--interline')
        text = '\n'.join(lines)
        self.assertIn('SAN FRANCISCO-SF LOS ANGELES-BUR', text)
        self.assertIn('LOS ANGELES-BUR  PHOENIX', text)
        self.assertIn('LOS ANGELES-LGB  PHOENIX', text)


if __name__ == '__main__':
    if '--bin' in sys.argv:
        i = sys.argv.index('--bin')
        os.environ['TQ_MODEL_BIN'] = sys.argv[i + 1]
        del sys.argv[i:i + 2]
    unittest.main()
