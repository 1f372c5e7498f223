#!/usr/bin/env python3
"""Renders the web app's icons from the game's own meshes.

Plays a small board in `tanglo --screenshot` (one rope pinned across it,
one waiting by its hole), cuts the square around the pieces out of the
portrait frame and writes icon-512.png and icon-192.png. Only the standard
library: the PNG is read and written here.

usage: tools/web/make-icons.py BUILD_DIR/tanglo OUT_DIR
"""
import json
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

WIDTH, HEIGHT = 720, 1280
SIZES = (512, 192)

HOLE = {"ropeDepth": 0, "KnobOffset": 0.3, "knobRadius": 0.4}
SOCKET = {"PinPoint": [0, 0, 0], "snapArea": {"center": [0, 0, 0], "size": [1, 1, 4]}, "rings": 3}
BOARD = {
    "name": "Icon",
    "holes": [dict(HOLE, color="Red", position=[-1.5, -1.7]),
              dict(HOLE, color="Blue", position=[0.9, -1.7])],
    "sockets": [dict(SOCKET, color="Red", position=[1.5, 1.7]),
                dict(SOCKET, color="Blue", position=[-1.5, 1.7])],
}
SCRIPT = [
    {"cmd": "screen", "width": WIDTH, "height": HEIGHT},
    {"cmd": "board", "level": BOARD},
    {"cmd": "drag", "path": [[-0.7, -1.7], [0.2, -0.4], [1.5, 1.7]], "speed": 0.1},
    {"cmd": "frames", "n": 30},
]


def read_png(path):
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"make-icons: {path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"make-icons: {path}: only 8-bit RGB or RGBA, not interlaced")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = [[tuple(r[x * bpp:x * bpp + 3]) for x in range(w)] for r in rows]
    return w, h, pixels


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    pathlib.Path(path).write_bytes(png)


def box_resize(square, side, size):
    out = []
    for y in range(size):
        y0, y1 = y * side // size, max((y + 1) * side // size, y * side // size + 1)
        row = []
        for x in range(size):
            x0, x1 = x * side // size, max((x + 1) * side // size, x * side // size + 1)
            n, acc = 0, [0, 0, 0]
            for yy in range(y0, y1):
                for p in square[yy][x0:x1]:
                    acc[0] += p[0]; acc[1] += p[1]; acc[2] += p[2]; n += 1
            row.append(tuple((v + n // 2) // n for v in acc))
        out.append(row)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tanglo, out = sys.argv[1], pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        script = pathlib.Path(tmp, "icon.jsonl")
        script.write_text("\n".join(json.dumps(c) for c in SCRIPT) + "\n")
        shot = pathlib.Path(tmp, "icon.png")
        subprocess.run([tanglo, "--screenshot", str(shot), "--script", str(script)], check=True,
                       stdout=subprocess.DEVNULL)
        w, h, pixels = read_png(shot)
    side = min(w, h)
    top = (h - side) // 2
    square = [row[(w - side) // 2:(w - side) // 2 + side] for row in pixels[top:top + side]]
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        write_png(out / f"icon-{size}.png", size, box_resize(square, side, size))
        print(f"make-icons: {out / f'icon-{size}.png'}")


if __name__ == "__main__":
    main()
