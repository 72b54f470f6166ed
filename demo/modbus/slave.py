#!/usr/bin/python3
"""The demo's Modbus TCP slave on 127.0.0.1:5020 (pymodbus).

Holding registers from 0: Level, Pump, Setpoint. Prints "ready" once it serves.
  slave.py [--port PORT] [--hr ADDR=VALUE]...
"""
import argparse
import asyncio

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server.async_io import ModbusTcpServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=5020)
    parser.add_argument("--hr", action="append", default=["0=42", "1=1", "2=75"])
    args = parser.parse_args()

    registers = ModbusSequentialDataBlock(0, [0] * 100)
    for item in args.hr:
        address, value = item.split("=")
        registers.setValues(int(address), [int(value)])
    store = ModbusSlaveContext(hr=registers, zero_mode=True)
    context = ModbusServerContext(slaves=store, single=True)

    async def run():
        server = ModbusTcpServer(context, address=("127.0.0.1", args.port),
                                 allow_reuse_address=True)
        task = asyncio.create_task(server.serve_forever())
        await asyncio.sleep(0.2)
        print("ready", flush=True)
        await task

    asyncio.run(run())


if __name__ == "__main__":
    main()
