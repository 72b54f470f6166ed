#!/usr/bin/python3
"""A Modbus slave for the driver tests, served by pymodbus.

  modbus_slave.py [--tcp PORT] [--serial DEVICE --framer rtu|ascii]
                  [--ir ADDR:TYPE:VALUE]... [--hr ADDR:TYPE:VALUE]...
                  [--di ADDR:BITS]... [--co ADDR:BITS]...

Every unit id answers from one register map addressed from 0. TYPE is a
struct code (h H i I q Q f d), s for text or x for hex bytes; text and bytes
fill the registers in order, each register high byte first; multi-register numbers are
stored lowest word first, each word high byte first. BITS is a string of 0
and 1, the first at ADDR. Prints "ready" once it serves.
"""
import argparse
import asyncio
import struct
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server.async_io import ModbusSerialServer, ModbusTcpServer
from pymodbus.transaction import ModbusAsciiFramer, ModbusRtuFramer

SIZE = 10000


def words(kind, text):
    if kind in "sx":
        raw = text.encode("latin-1") if kind == "s" else bytes.fromhex(text)
        if len(raw) % 2:
            raw += b"\0"
        return [raw[i] << 8 | raw[i + 1] for i in range(0, len(raw), 2)]
    value = float(text) if kind in "fd" else int(text, 0)
    raw = struct.pack("<" + kind, value)
    if len(raw) == 1:
        raw += b"\0"
    # Least significant byte first; each register holds one pair.
    return [raw[i + 1] << 8 | raw[i] for i in range(0, len(raw), 2)]


def preset(block, items, bits):
    for item in items or []:
        if bits:
            addr, pattern = item.split(":")
            block.setValues(int(addr, 0), [c == "1" for c in pattern])
        else:
            addr, kind, text = item.split(":", 2)
            block.setValues(int(addr, 0), words(kind, text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp", type=int)
    parser.add_argument("--serial")
    parser.add_argument("--framer", choices=["rtu", "ascii"], default="rtu")
    for name in ("ir", "hr", "di", "co"):
        parser.add_argument("--" + name, action="append")
    args = parser.parse_args()

    blocks = {name: ModbusSequentialDataBlock(0, [0] * SIZE) for name in ("di", "co", "hr", "ir")}
    preset(blocks["ir"], args.ir, False)
    preset(blocks["hr"], args.hr, False)
    preset(blocks["di"], args.di, True)
    preset(blocks["co"], args.co, True)
    store = ModbusSlaveContext(di=blocks["di"], co=blocks["co"], hr=blocks["hr"],
                               ir=blocks["ir"], zero_mode=True)
    context = ModbusServerContext(slaves=store, single=True)

    async def run():
        tasks = []
        if args.serial:
            framer = ModbusAsciiFramer if args.framer == "ascii" else ModbusRtuFramer
            serial = ModbusSerialServer(context, framer=framer, port=args.serial,
                                        baudrate=19200, timeout=0.005)
            await serial.start()
            tasks.append(asyncio.create_task(serial.serve_forever()))
        if args.tcp:
            tcp = ModbusTcpServer(context, address=("127.0.0.1", args.tcp),
                                  allow_reuse_address=True)
            tasks.append(asyncio.create_task(tcp.serve_forever()))
            await tcp.serving
        print("ready", flush=True)
        await asyncio.gather(*tasks)

    try:
        asyncio.run(run())
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
