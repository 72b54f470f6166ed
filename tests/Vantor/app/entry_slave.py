#!/usr/bin/python3
"""A Modbus TCP slave (pymodbus) that logs every write it receives.

  entry_slave.py --port PORT --log FILE [--hold FILE] [--hr ADDR=VALUE]... [--co ADDR=0|1]...

Each write request becomes one line of the log, flushed at once:
"hr ADDR V1 V2 ..." for holding registers (functions 6 and 16), "co ADDR
B1 ..." for coils (5 and 15), addresses as the request gives them. Preset
values are not logged. While the hold file exists, the next request waits
for its reply (at most 60 s) until the file is removed, and "FILE.held" is
made once one waits: the client's line is busy meanwhile. Prints "ready"
once it serves.
"""
import argparse
import asyncio
import os
import time

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server.async_io import ModbusTcpServer


class LoggingContext(ModbusSlaveContext):
    def __init__(self, log, hold, **kwargs):
        super().__init__(**kwargs)
        self.log = log
        self.hold = hold

    def getValues(self, fc_as_hex, address, count=1):
        # Blocks the server's loop on purpose: no other request is answered.
        if self.hold and os.path.exists(self.hold):
            open(self.hold + ".held", "w").close()
            deadline = time.monotonic() + 60
            while os.path.exists(self.hold) and time.monotonic() < deadline:
                time.sleep(0.005)
        return super().getValues(fc_as_hex, address, count)

    def setValues(self, fc_as_hex, address, values):
        super().setValues(fc_as_hex, address, values)
        area = "co" if fc_as_hex in (5, 15) else "hr"
        with open(self.log, "a") as out:
            out.write("%s %d %s\n" % (area, address, " ".join(str(int(v)) for v in values)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--hold")
    parser.add_argument("--hr", action="append", default=[])
    parser.add_argument("--co", action="append", default=[])
    args = parser.parse_args()

    registers = ModbusSequentialDataBlock(0, [0] * 200)
    coils = ModbusSequentialDataBlock(0, [False] * 200)
    for item in args.hr:
        address, value = item.split("=")
        registers.setValues(int(address), [int(value)])
    for item in args.co:
        address, value = item.split("=")
        coils.setValues(int(address), [value == "1"])
    open(args.log, "w").close()
    store = LoggingContext(args.log, args.hold, hr=registers, co=coils, zero_mode=True)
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
