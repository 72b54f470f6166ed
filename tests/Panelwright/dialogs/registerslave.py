#!/usr/bin/python3
"""A Modbus TCP slave on 127.0.0.1 with 200 holding registers, all 0.

  registerslave.py PORT
Prints "ready" once it serves.
"""
import asyncio
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server.async_io import ModbusTcpServer


def main():
    port = int(sys.argv[1])
    store = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, [0] * 200), zero_mode=True)
    context = ModbusServerContext(slaves=store, single=True)

    async def run():
        server = ModbusTcpServer(context, address=("127.0.0.1", port), allow_reuse_address=True)
        task = asyncio.create_task(server.serve_forever())
        await asyncio.sleep(0.2)
        print("ready", flush=True)
        await task

    asyncio.run(run())


if __name__ == "__main__":
    main()
