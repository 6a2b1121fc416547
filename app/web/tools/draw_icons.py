#!/usr/bin/python3
"""The app's icon, drawn here: a zig-zag path on the theme's night colour with a ball over it. Writes the
vector icon and the PNGs a browser installs from (192 and 512, and a maskable one whose figure keeps to the
middle 80 % that every launcher's mask leaves visible).

  draw_icons.py --out DIR
"""
import argparse
import math
import os
import struct
import sys
import zlib

# The figure on a 512 canvas: one drawing for every size.
BACKGROUND = (0x2B, 0x1D, 0x4F)
PATH_COLOUR = (0xFF, 0xB3, 0x47)
BALL_COLOUR = (0xFF, 0x5F, 0x7A)
CORNER = 96.0
PATH = [(96.0, 400.0), (208.0, 288.0), (304.0, 384.0), (416.0, 272.0)]
PATH_WIDTH = 56.0
BALL = (336.0, 168.0, 56.0)
# The figure of a maskable icon, shrunk about the middle into the safe circle (radius 40 % of the side).
MASKABLE_SCALE = 0.78


def svg():
    points = " L".join("%g %g" % p for p in PATH)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">'
            '<rect width="512" height="512" rx="%g" fill="#%02x%02x%02x"/>'
            '<path d="M%s" fill="none" stroke="#%02x%02x%02x" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"/><circle cx="%g" cy="%g" r="%g" fill="#%02x%02x%02x"/></svg>\n'
            % ((CORNER,) + BACKGROUND + (points,) + PATH_COLOUR + (PATH_WIDTH,) + BALL + BALL_COLOUR))


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_square_distance(px, py, size, radius):
    # Signed distance to a square of `size` with round corners; negative inside.
    h = size / 2.0
    qx = abs(px - h) - (h - radius)
    qy = abs(py - h) - (h - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance, pixel):
    # Anti-aliased edge: a signed distance in figure units to the share of a pixel covered.
    c = 0.5 - distance / pixel
    return 0.0 if c < 0.0 else 1.0 if c > 1.0 else c


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def draw(size, maskable):
    """RGBA rows of the icon at `size` pixels."""
    pixel = 512.0 / size
    scale = MASKABLE_SCALE if maskable else 1.0
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            # The pixel's centre on the 512 canvas, then in the figure's own units.
            cx, cy = (x + 0.5) * pixel, (y + 0.5) * pixel
            fx, fy = 256.0 + (cx - 256.0) / scale, 256.0 + (cy - 256.0) / scale
            fpixel = pixel / scale
            if maskable:
                alpha = 1.0
            else:
                alpha = coverage(rounded_square_distance(cx, cy, 512.0, CORNER), pixel)
            colour = BACKGROUND
            if alpha > 0.0:
                d = min(segment_distance(fx, fy, PATH[i], PATH[i + 1]) for i in range(len(PATH) - 1))
                colour = blend(colour, PATH_COLOUR, coverage(d - PATH_WIDTH / 2.0, fpixel))
                bx, by, br = BALL
                colour = blend(colour, BALL_COLOUR, coverage(math.hypot(fx - bx, fy - by) - br, fpixel))
            row += bytes((int(round(colour[0])), int(round(colour[1])), int(round(colour[2])),
                          int(round(alpha * 255.0))))
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-192.png", 192, True),
         ("icon-maskable-512.png", 512, True)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "icon.svg"), "w") as f:
        f.write(svg())
    for name, size, maskable in ICONS:
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(draw(size, maskable), size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
