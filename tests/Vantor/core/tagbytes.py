"""Decodes device bytes of numeric tag data types with Python's struct.

Reads lines "<type> <hex>" and prints one line per input: integers in decimal,
floating-point values as float.hex().
"""
import struct
import sys

FORMATS = {
    1: '<B', 2: '<B', 3: '<B', 4: '<h', 5: '<H', 6: '<i', 7: '<I',
    8: '<q', 9: '<Q', 10: '<f', 11: '<d', 12: '<H',
}

for line in sys.stdin:
    line = line.strip()
    if not line:
        continue
    kind, hexbytes = line.split(' ', 1)
    fmt = FORMATS[int(kind)]
    data = bytes.fromhex(hexbytes)[:struct.calcsize(fmt)]
    (value,) = struct.unpack(fmt, data)
    print(value.hex() if isinstance(value, float) else value)
