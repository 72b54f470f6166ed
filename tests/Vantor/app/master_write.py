#!/usr/bin/python3
"""Writes a Modbus TCP slave's registers or coil as another master (pymodbus).

  master_write.py PORT hr ADDRESS WORD...    holding registers (function 16)
  master_write.py PORT co ADDRESS 0|1        one coil (function 5)

Unit 1, addresses from 0. The request is sent once and its reply waited for
at most 60 s; prints "written" when the slave confirms it, else what it
answered, and exits 1.
"""
import sys

from pymodbus.client import ModbusTcpClient


def main():
    port, area, address = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    values = [int(v) for v in sys.argv[4:]]
    # No retries: a second request would be a second write.
    client = ModbusTcpClient("127.0.0.1", port=port, timeout=60, retries=0, retry_on_empty=False)
    if not client.connect():
        print("no connection to port %d" % port)
        return 1
    try:
        if area == "co":
            reply = client.write_coil(address, values[0] != 0, slave=1)
        else:
            reply = client.write_registers(address, values, slave=1)
    finally:
        client.close()
    if reply.isError():
        print("refused: %s" % reply)
        return 1
    print("written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
