#!/usr/bin/env python3
"""web-favicon.py FILE: writes the page's icon, a coffin on the night sky, as a 32x32 ICO.
Browsers ask for /favicon.ico whatever the page says, so the site has one."""
import struct
import sys
import zlib

SIZE = 32
SKY, WOOD, RIM = (17, 21, 34, 255), (122, 42, 34, 255), (230, 210, 160, 255)


def inside(x, y):
    # A coffin: widest at the shoulders, a third of the way down.
    top, shoulder, bottom = 3, 11, 29
    if y < top or y > bottom:
        return False
    half = 4 + 5 * (y - top) / (shoulder - top) if y <= shoulder else 9 - 5 * (y - shoulder) / (bottom - shoulder)
    return abs(x + 0.5 - SIZE / 2) <= half


def pixel(x, y):
    if not inside(x, y):
        return SKY
    edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return RIM if edge else WOOD


def png():
    rows = b"".join(b"\0" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


image = png()
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image
with open(sys.argv[1], "wb") as out:
    out.write(ico)
