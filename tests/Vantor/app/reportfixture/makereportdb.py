# Makes a history file for the report tests and prints, per case, the cells
# the report table must show: "case row col text" lines.
import calendar, random, sqlite3, struct, sys

db_path = sys.argv[1]
random.seed(54)
con = sqlite3.connect(db_path)
cur = con.cursor()

def f32(v):
    return struct.unpack('f', struct.pack('f', v))[0]

def day_table(y, m, d):
    name = 'DAY%04d%02d%02d' % (y, m, d)
    cur.execute('CREATE TABLE IF NOT EXISTS %s (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VARIANTNAME VARCHAR(64), '
                'VALHOUR INTEGER, VALMINUTE INTEGER, VALSECOND INTEGER, TYPE INTEGER, DATA REAL)' % name)
    return name

def month_table(y, m):
    name = 'MON%04d%02d' % (y, m)
    cur.execute('CREATE TABLE IF NOT EXISTS %s (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, VARIANTNAME VARCHAR(64), '
                'DAYF INTEGER, MAX_VALUE REAL, MIN_VALUE REAL, AVERAGE_VALUE REAL, ACCU_VALUE REAL)' % name)
    return name

out = []
def emit(case, r, c, text):
    out.append('%s %d %d %s' % (case, r, c, text))

def stats(slots, flags):
    res = []
    n = len(slots)
    if flags[0]: res.append(f32(max(slots)))
    if flags[1]: res.append(f32(min(slots)))
    s = 0.0
    for v in slots: s += v
    if flags[2]: res.append(f32(s / n))
    if flags[3]: res.append(f32(s))
    return res

# Daily, 2024-03-05, tag T, hour records 0-24 then 80 more: only the first
# 64 records count; within them a later record replaces an earlier one.
t = day_table(2024, 3, 5)
rows = []
for i in range(25 + 80):
    h = i % 25
    v = round(random.uniform(-50, 500), 3)
    rows.append((h, v))
    cur.execute('INSERT INTO %s (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) VALUES (?,?,?,?,?,?)' % t,
                ('T', h, 0, 0, 2, v))
slots = [0.0] * 24
for h, v in rows[:64]:
    if 1 <= h <= 24:
        slots[h - 1] = f32(v)
for k in range(24):
    emit('daily', k + 1, 1, '%.2f' % slots[k])
for i, v in enumerate(stats(slots, (1, 1, 1, 1))):
    emit('daily', 25 + i, 1, '%.2f' % v)
# a column without a tag shows the sample curve
for k in range(24):
    emit('daily', k + 1, 2, '%.2f' % f32((10.0 * 5 - (k * 1) / 50.0) / 2.5 + 610))

# Hourly 10:xx on the same day from curve records.
for minute in range(0, 60, 3):
    for hour in (9, 10, 11):
        v = round(random.uniform(0, 100), 3)
        cur.execute('INSERT INTO %s (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) VALUES (?,?,?,?,?,?)' % t,
                    ('C', hour, minute, 0, 3, v))
cur.execute('SELECT VALHOUR, VALMINUTE, DATA FROM %s WHERE VARIANTNAME=? AND TYPE=3 ORDER BY ONLYNUM' % t, ('C',))
hslots = [0.0] * 12
for hour, minute, v in cur.fetchall():
    if hour == 10:
        hslots[minute // 5] = f32(v)
for k in range(12):
    emit('hourly', k + 1, 1, '%.2f' % hslots[k])

# Monthly April 2023: DAYF 1-30 and two stray days that are skipped.
mt = month_table(2023, 4)
days = calendar.monthrange(2023, 4)[1]
mslots = [0.0] * 31
for d in list(range(1, days + 1)) + [0, 40]:
    vals = [round(random.uniform(0, 900), 3) for _ in range(4)]
    cur.execute('INSERT INTO %s (VARIANTNAME, DAYF, MAX_VALUE, MIN_VALUE, AVERAGE_VALUE, ACCU_VALUE) VALUES (?,?,?,?,?,?)'
                % mt, ['T', d] + vals)
    if 1 <= d <= 31:
        mslots[d - 1] = f32(vals[2])
for d in range(1, days + 1):
    emit('monthly', d, 0, '%dDay' % d)
    emit('monthly', d, 1, '%.2f' % mslots[d - 1])
emit('monthly', 31, 0, '')
emit('monthly', 31, 1, '')
for i, v in enumerate(stats(mslots[:days], (1, 1, 1, 1))):
    emit('monthly', 32 + i, 1, '%.2f' % v)

# Annual 2023, daily totals summed per month (only April has records).
aslots = [0.0] * 12
acc = 0.0
cur.execute('SELECT ACCU_VALUE FROM %s WHERE VARIANTNAME=? ORDER BY ONLYNUM' % mt, ('T',))
for (v,) in cur.fetchall():
    acc = f32(acc + f32(v))
aslots[3] = acc
for m in range(12):
    emit('annual', m + 1, 1, '%.2f' % aslots[m])
emit('annual', 13, 1, '%.2f' % stats(aslots, (0, 0, 0, 1))[0])

# Minute range 2024-03-05 23:50 to 2024-03-06 00:10, step 5, curve records.
t6 = day_table(2024, 3, 6)
grid = {}
for table, day, hour in ((t, 5, 23), (t6, 6, 0)):
    for minute in range(0, 60):
        v = round(random.uniform(0, 10), 3)
        cur.execute('INSERT INTO %s (VARIANTNAME, VALHOUR, VALMINUTE, VALSECOND, TYPE, DATA) VALUES (?,?,?,?,?,?)'
                    % table, ('M', hour, minute, 0, 3, v))
        grid[(day, hour, minute)] = v
r = 1
for i in range(0, 21, 5):
    total = 23 * 60 + 50 + i
    day = 5 if total < 1440 else 6
    hour, minute = divmod(total % 1440, 60)
    emit('minute', r, 0, '2024-03-%02d %02d:%02d' % (day, hour, minute))
    emit('minute', r, 1, '%.2f' % grid[(day, hour, minute)])
    r += 1

con.commit()
con.close()
print('\n'.join(out))
