#!/usr/bin/python3
"""A serial slave that answers late, for the driver tests.

  late_slave.py DEVICE --framer rtu|ascii|fx [--delay MS] [--late N] [--stale N]
                [--baud RATE [--char-bits BITS]]

Answers read requests only. Modbus register r holds 0x1000 + r; FX byte
memory at address a holds a & 0xff. The first N requests are answered MS
late (--late); with --stale, the first N answers are each preceded by the
answer to a request for a neighbouring register, as when a late reply and
the right one leave back to back. Requests that come while it waits are answered in
turn. With --baud the pseudo-terminal is given the pace of a real line:
a request counts as received once its characters would have crossed the
line at RATE (BITS per character, start and stop bits included; default
10), and each reply character is written when it would have arrived.
Prints "ready" once the device is open.
"""
import argparse
import os
import select
import struct
import sys
import time


def crc16(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return struct.pack("<H", crc)


def lrc(data):
    return (-sum(data)) & 0xFF


def modbus_answer(pdu_in):
    station, fc, addr, qty = struct.unpack(">BBHH", pdu_in[:6])
    data = b"".join(struct.pack(">H", 0x1000 + addr + i) for i in range(qty))
    return bytes([station, fc, len(data)]) + data


class Rtu:
    def split(self, buf):
        return (buf[:8], buf[8:]) if len(buf) >= 8 else (None, buf)

    def answer(self, frame):
        body = modbus_answer(frame)
        return body + crc16(body)


class Ascii:
    def split(self, buf):
        end = buf.find(b"\r\n")
        return (buf[:end + 2], buf[end + 2:]) if end >= 0 else (None, buf)

    def answer(self, frame):
        body = modbus_answer(bytes.fromhex(frame[1:-2].decode()))
        return b":" + (body + bytes([lrc(body)])).hex().upper().encode() + b"\r\n"


class Fx:
    def split(self, buf):
        if buf[:1] == b"\x05":
            return buf[:1], buf[1:]
        etx = buf.find(b"\x03")
        return (buf[:etx + 3], buf[etx + 3:]) if etx >= 0 and len(buf) >= etx + 3 else (None, buf)

    def answer(self, frame):
        if frame == b"\x05":
            return b"\x06"
        addr = int(frame[2:6], 16)
        count = int(frame[6:8], 16)
        text = bytes((addr + i) & 0xFF for i in range(count)).hex().upper().encode() + b"\x03"
        return b"\x02" + text + b"%02X" % (sum(text) & 0xFF)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("device")
    parser.add_argument("--framer", choices=["rtu", "ascii", "fx"], required=True)
    parser.add_argument("--delay", type=int, default=0)
    parser.add_argument("--late", type=int, default=0)
    parser.add_argument("--stale", type=int, default=0)
    parser.add_argument("--baud", type=int, default=0)
    parser.add_argument("--char-bits", type=int, default=10)
    args = parser.parse_args()
    char_time = args.char_bits / args.baud if args.baud else 0.0

    def send(data, received, length):
        """Writes data as a line would deliver it: the first character
        once the request of length characters, sent at received, is over."""
        if not char_time:
            os.write(fd, data)
            return
        start = max(time.monotonic(), received + length * char_time)
        sent = 0
        while sent < len(data):
            # Every character due by now goes in one write; the schedule is
            # absolute, so a late wake-up does not slow the rest.
            due = min(len(data), int((time.monotonic() - start) / char_time))
            if due <= sent:
                time.sleep(max(0.0, start + (sent + 1) * char_time - time.monotonic()))
                continue
            os.write(fd, data[sent:due])
            sent = due
    framer = {"rtu": Rtu, "ascii": Ascii, "fx": Fx}[args.framer]()

    fd = os.open(args.device, os.O_RDWR | os.O_NOCTTY)
    print("ready", flush=True)
    buf = b""
    received = 0.0
    served = 0
    while True:
        frame, buf = framer.split(buf)
        if frame is None:
            select.select([fd], [], [])
            if not buf:
                received = time.monotonic()
            buf += os.read(fd, 1024)
            continue
        answer = framer.answer(frame)
        if frame == b"\x05":
            send(answer, received, len(frame))
            continue
        if served < args.late:
            time.sleep(args.delay / 1000)
        if served < args.stale:
            answer = framer.answer(frame_other(frame, args.framer)) + answer
        send(answer, received, len(frame))
        served += 1
        received = time.monotonic()


def frame_other(frame, kind):
    """The same request for the neighbouring register or byte, whose answer
    has the same shape and a different value."""
    if kind == "rtu":
        body = bytearray(frame[:6])
        body[3] ^= 1
        return bytes(body) + crc16(body)
    if kind == "ascii":
        body = bytearray(bytes.fromhex(frame[1:-2].decode())[:-1])
        body[3] ^= 1
        return b":" + (bytes(body) + bytes([lrc(body)])).hex().upper().encode() + b"\r\n"
    addr = int(frame[2:6], 16) ^ 2
    return frame[:2] + b"%04X" % addr + frame[6:]


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (KeyboardInterrupt, OSError):
        pass
