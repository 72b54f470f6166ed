#!/usr/bin/python3
"""Prints zlib's CRC-32 of each file named on the command line, one per line
in hex, then the CRC of all of them continued one after the other."""
import sys
import zlib

crc_all = 0
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        data = f.read()
    print("%08x" % (zlib.crc32(data) & 0xFFFFFFFF))
    crc_all = zlib.crc32(data, crc_all)
print("%08x" % (crc_all & 0xFFFFFFFF))
