#!/usr/bin/python3
"""Builds a history file with Python's sqlite3 module and writes, as JSON,
what each report query must return from it, computed here independently.

usage: history_fixture.py <file.db> <expected.json>
"""
import json
import math
import sqlite3
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


DAY = """CREATE TABLE {} (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VARIANTNAME VARCHAR(64),
 VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, TYPE INTEGER, DATA REAL)"""
MON = """CREATE TABLE {} (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VARIANTNAME VARCHAR(64),
 DAYF INTEGER, MAX_VALUE REAL, MIN_VALUE REAL, AVERAGE_VALUE REAL, ACCU_VALUE REAL)"""
EVENT = """CREATE TABLE {} (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VALHOUR INTEGER,
 VALMINUTE INTEGER, VALSECOND INTEGER, TYPE INTEGER, CONTENT VARCHAR(120), TAG VARCHAR(64),
 DEVICE VARCHAR(64))"""
REAL = """CREATE TABLE RealData (ID INTEGER PRIMARY KEY AUTOINCREMENT, TagName VARCHAR(255) NOT NULL,
 EventTime DATETIME NOT NULL, UniqueID INTEGER, CurrentValue FLOAT, Quality INTEGER)"""


def main(db_path, json_path):
    db = sqlite3.connect(db_path)
    expected = {}

    # A full day of minute values of FLOW, with LEVEL rows and hour and
    # five-minute rows mixed in, as the writer stores them.
    db.execute(DAY.format('DAY20240305'))
    day_rows = []
    for i in range(1440):
        day_rows.append(('FLOW', i // 60, i % 60, 0, 4, math.sin(i / 97.0) * 50 + i * 0.013))
        if i % 10 == 3:
            day_rows.append(('LEVEL', i // 60, i % 60, 0, 4, i / 7.0))
        if i % 5 == 0:
            day_rows.append(('FLOW', i // 60, i % 60, 0, 3, math.cos(i / 31.0) * 9 + 0.1))
        if i % 20 == 0:  # 72 hour rows: more than the month query's 64
            day_rows.append(('FLOW', (i // 20) % 25, 0, 0, 2, i / 3.0 + 0.5))
    db.executemany('INSERT INTO DAY20240305 (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) '
                   'VALUES (?,?,?,?,?,?)', day_rows)

    def day_query(tag, type_):
        rows = [r for r in day_rows if r[0] == tag and r[4] == type_][:512]
        return [[r[1], r[2], r[3], r[4], r[5]] for r in rows]

    expected['minute_flow'] = day_query('FLOW', 4)
    expected['minute_level'] = day_query('LEVEL', 4)
    expected['curve_flow'] = day_query('FLOW', 3)
    expected['hour_flow'] = day_query('FLOW', 2)

    # Month statistics: February with a DAYF 0 row and a later duplicate of
    # day 5, March for the end of a range, May with more than 64 rows.
    db.execute(MON.format('MON202402'))
    db.execute(MON.format('MON202403'))
    db.execute(MON.format('MON202405'))
    feb = [('FLOW', 0, 1.25, -1.5, 0.3, 7.7)]
    for d in range(1, 30):
        feb.append(('FLOW', d, 100 + d * 1.1, 10 + d * 0.7, 50 + d / 3.0, d * 12.345))
        if d % 4 == 0:
            feb.append(('LEVEL', d, d * 2.0, d / 2.0, d * 1.5, d * 0.1))
    feb.append(('FLOW', 5, 999.5, 1.5, 2.5, 4242.125))
    feb += [('TWO', 1, 1, 1, 1, 11.5), ('TWO', 2, 2, 2, 2, 22.25)]
    mar = [('FLOW', d, 200 + d * 3.3, 20 + d * 0.9, 70 + d, d * 5.5) for d in range(1, 4)]
    may = [('FLOW', (k % 31) + 1, k * 1.5, k * 0.5, k * 1.0 + 0.25, k * 2.0) for k in range(70)]
    for table, rows in (('MON202402', feb), ('MON202403', mar), ('MON202405', may)):
        db.executemany('INSERT INTO {} (VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, AVERAGE_VALUE, '
                       'ACCU_VALUE) VALUES (?,?,?,?,?,?)'.format(table), rows)

    def month_query(rows, tag):
        return [[r[1], r[2], r[3], r[4], r[5]] for r in rows if r[0] == tag][:64]

    expected['month_flow_feb'] = month_query(feb, 'FLOW')
    expected['month_flow_may'] = month_query(may, 'FLOW')

    def first(rows, tag, day, column):
        for r in rows:
            if r[0] == tag and r[1] == day:
                return f32(r[column])
        return 0.0

    # 28 February to 3 March: the end day comes from March's table.
    expected['used_feb28_mar3'] = f32(first(mar, 'FLOW', 3, 2) - first(feb, 'FLOW', 28, 3))
    # An end day without a row: 0 minus the start's minimum.
    expected['used_feb1_mar20'] = f32(0.0 - first(feb, 'FLOW', 1, 3))

    def day_used(rows, tag):
        values = [-7.0] * 31
        for r in rows:
            if r[0] == tag and 1 <= r[1] <= 31:
                values[r[1] - 1] = f32(r[5])
        return values

    expected['day_used_flow_feb'] = day_used(feb, 'FLOW')
    expected['day_used_two_feb'] = day_used(feb, 'TWO')
    total = 0.0
    for r in feb:
        if r[0] == 'FLOW':
            total = f32(total + f32(r[4]))
    expected['month_used_flow_feb'] = total

    # Events: alternating message texts, three users.
    db.execute(EVENT.format('EVENT20240305'))
    users = ['alice', 'bob', '']
    events = []
    for i in range(300):
        events.append((i // 60, i % 60, (i * 7) % 60, 1001 + i % 5,
                       'Info' if i % 3 else 'Error', 'pump on' if i % 2 == 0 else 'pump off',
                       users[i % 3]))
    db.executemany('INSERT INTO EVENT20240305 (VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, '
                   'DEVICE) VALUES (?,?,?,?,?,?,?)', events)

    def event_query(user, text):
        out = [[e[0], e[1], e[2], e[3], e[4], e[5], e[6]] for e in events
               if (not user or e[6] == user) and (not text or e[5] == text)]
        return out[:28000]

    expected['events_all'] = event_query('', '')
    expected['events_pump_on'] = event_query('', 'pump on')
    expected['events_bob'] = event_query('bob', '')
    expected['events_bob_pump_off'] = event_query('bob', 'pump off')

    # More events than the cap in one day.
    db.execute(EVENT.format('EVENT20240306'))
    db.executemany('INSERT INTO EVENT20240306 (VALHOUR, VALMINUTE, VALSECOND, TYPE, CONTENT, TAG, '
                   'DEVICE) VALUES (?,?,?,?,?,?,?)',
                   [(i % 24, i % 60, 0, 1003, 'Info', 'e%d' % i, '') for i in range(28010)])
    expected['events_capped_last_tag'] = 'e27999'

    # Samples.
    db.execute(REAL)
    samples = []
    for i in range(40):
        tag = 'FLOW' if i % 2 == 0 else 'LEVEL'
        samples.append((tag, '2024-03-05 %02d:%02d:00' % (10 + i // 60, i % 60), 7 + i % 2,
                        i * 1.25 + 0.3, 1))
    db.executemany('INSERT INTO RealData (TagName, EventTime, UniqueID, CurrentValue, Quality) '
                   'VALUES (?,?,?,?,?)', samples)

    def sample_rows(tag, start=None, end=None):
        out = []
        for n, s in enumerate(samples, 1):
            if s[0] == tag and (start is None or start <= s[1] <= end):
                out.append([str(n), s[0], s[1], str(s[2]), repr(s[3]), str(s[4])])
        return out

    expected['realdata_flow'] = sample_rows('FLOW')
    expected['realdata_level_range'] = sample_rows('LEVEL', '2024-03-05 10:05:00',
                                                   '2024-03-05 10:21:00')
    db.commit()
    db.close()
    with open(json_path, 'w') as f:
        json.dump(expected, f)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
