#!/usr/bin/env python3
"""Makes the web site from the built programs and the page: the programs under names that carry their
content's hash (so a browser or a cache may keep them for good, and a new build never mixes with an old
one), the page told those names, the game's icons as PNG, the manifest, and the service worker that
keeps the site for offline play (its cache named after the site's version). Every file a browser
fetches is also written gzipped beside it, for a server that sends it compressed.

Usage: site.py PROGRAM_FOLDER PAGE_FOLDER ICON_SVG SCREENSHOT OUTPUT_FOLDER
"""

import gzip
import hashlib
import json
import math
import os
import shutil
import struct
import sys
import zlib

PROGRAMS = ["checkers.js", "checkers.wasm", "checkers-search.js", "checkers-search.wasm"]

BACKGROUND = (0x1e, 0x22, 0x2c)
LIGHT = (0xfa, 0xe6, 0xb3)
DARK = (0xb3, 0x66, 0x36)
RED = (0xc7, 0x1a, 0x1a)
RED_RING = (0x7a, 0x10, 0x10)
WHITE = (0xf2, 0xed, 0xe0)
WHITE_RING = (0x99, 0x95, 0x8a)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def png(width, height, pixels):
    """A PNG of RGBA rows (bytes objects)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(size, maskable):
    """The game's icon (the board's corner with a red and a white man, as icon.svg draws it) at size x
    size pixels. A maskable one fills the square with the background and keeps the drawing inside the
    middle 80%, where every launcher's mask leaves it whole."""
    inset = 0.1 * size if maskable else 0.0
    scale = (size - 2 * inset) / 128.0

    def at(v):  # a coordinate of the 128-unit drawing, in pixels
        return inset + v * scale

    x0, x1, corner = at(5), at(123), 18 * scale
    middle = at(64)
    pieces = [((at(35), at(93)), RED, RED_RING), ((at(93), at(35)), WHITE, WHITE_RING)]
    radius, ring, ring_width = 24 * scale, 16.5 * scale, 3 * scale
    rows = []
    for y in range(size):
        row = bytearray()
        py = y + 0.5
        for x in range(size):
            px = x + 0.5
            colour = BACKGROUND if maskable else (0, 0, 0)
            alpha = 1.0 if maskable else 0.0
            # The rounded board, anti-aliased at its edge.
            qx = max(abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - corner), 0.0)
            qy = max(abs(py - (x0 + x1) / 2) - ((x1 - x0) / 2 - corner), 0.0)
            inside = min(max(corner - math.hypot(qx, qy) + 0.5, 0.0), 1.0)
            if inside > 0:
                square = DARK if (px >= middle) != (py >= middle) else LIGHT
                colour = mix(colour, square, inside) if alpha else square
                alpha = max(alpha, inside)
            for (cx, cy), face, edge in pieces:
                shadow = min(max(radius - math.hypot(px - cx - 2 * scale, py - cy - 3 * scale) + 0.5, 0.0), 1.0)
                if shadow > 0:
                    colour = mix(colour, (0, 0, 0), 0.35 * shadow)
                    alpha = max(alpha, 0.35 * shadow)
                d = math.hypot(px - cx, py - cy)
                cover = min(max(radius - d + 0.5, 0.0), 1.0)
                if cover > 0:
                    colour = mix(colour, face, cover)
                    alpha = max(alpha, cover)
                    band = min(max(ring_width / 2 - abs(d - ring) + 0.5, 0.0), 1.0)
                    if band > 0:
                        colour = mix(colour, edge, band)
            row += bytes((int(round(colour[0])), int(round(colour[1])), int(round(colour[2])),
                          int(round(alpha * 255))))
        rows.append(bytes(row))
    return png(size, size, rows)


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def main():
    program, page, svg, screenshot, out = sys.argv[1:6]
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    files = {}  # the name a file is asked for by -> its name in the site

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    for name in PROGRAMS:
        with open(os.path.join(program, name), "rb") as f:
            data = f.read()
        stem, ext = name.rsplit(".", 1)
        hashed = "%s.%s.%s" % (stem, digest(data), ext)
        write(hashed, data)
        files[name] = hashed

    # Icons are made once and kept beside the program: they change only with this script.
    made = os.path.join(program, "icons")
    os.makedirs(made, exist_ok=True)
    stamp = os.path.join(made, "made-by")
    mine = digest(open(__file__, "rb").read())
    if not os.path.exists(stamp) or open(stamp).read() != mine:
        for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                     ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True)]:
            with open(os.path.join(made, name), "wb") as f:
                f.write(icon(size, maskable))
        with open(stamp, "w") as f:
            f.write(mine)
    for name in ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png"]:
        shutil.copy(os.path.join(made, name), os.path.join(out, name))
    shutil.copy(svg, os.path.join(out, "icon.svg"))
    shutil.copy(screenshot, os.path.join(out, "screenshot-portrait.png"))
    shutil.copy(os.path.join(page, "manifest.webmanifest"), os.path.join(out, "manifest.webmanifest"))

    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = html.replace("/* the site's files */", "window.checkersFiles = %s;" % json.dumps(files, sort_keys=True))
    write("index.html", html.encode("utf-8"))

    # The service worker keeps every file of this version; its cache is named after all of them.
    kept = sorted(n for n in os.listdir(out))
    version = digest("".join(n + digest(open(os.path.join(out, n), "rb").read()) for n in kept).encode())
    with open(os.path.join(page, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'the site version'", json.dumps(version))
    worker = worker.replace("['the site files']", json.dumps(["./"] + kept))
    write("service-worker.js", worker.encode("utf-8"))

    for name in os.listdir(out):
        if name.endswith((".html", ".js", ".wasm", ".webmanifest", ".svg")):
            with open(os.path.join(out, name), "rb") as f:
                data = f.read()
            write(name + ".gz", gzip.compress(data, 9, mtime=0))
    print("site %s in %s" % (version, out))


if __name__ == "__main__":
    main()
