#!/usr/bin/python3
"""Makes the pinyin dictionary "py.db" from the word list beside it.

usage: makepydb.py WORDLIST OUTPUT

The table "pinyin" has one row per key with its words separated by single
spaces, in the order of the list.
"""
import os
import re
import sqlite3
import sys


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, *words = line.split()
            if not re.fullmatch(r"[a-z]+", key) or not words:
                sys.exit(f"{path}:{number}: want a lower-case key and at least one word")
            rows.append((key, " ".join(words)))
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = sys.argv[1:]
    rows = read_rows(source)
    partial = output + ".part"
    if os.path.exists(partial):
        os.remove(partial)
    db = sqlite3.connect(partial)
    db.execute("create table pinyin (pinyin text not null, word text not null)")
    db.execute("create index pinyin_key on pinyin (pinyin)")
    db.executemany("insert into pinyin (pinyin, word) values (?, ?)", rows)
    db.commit()
    db.close()
    os.replace(partial, output)


if __name__ == "__main__":
    main()
