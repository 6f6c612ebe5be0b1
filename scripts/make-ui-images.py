#!/usr/bin/env python3
"""Paints the interface pictures of the stage panels: pill and round buttons with a soft top light and a
darker lip, the panel card, the speech bubble with its tail, the retry arrow and a star. Greys and white,
so that each image's colour tints them; deterministic, written to content/Textures/UI."""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Textures" / "UI"
SS = 4  # supersamples per axis for smooth edges


def write_png(path, w, h, pixels):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(round(c * 255)))) for c in pixels[y * w + x]))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def coverage(w, h, inside):
    """Fraction of each pixel inside the shape (y down, in pixels)."""
    cov = []
    for y in range(h):
        for x in range(w):
            n = 0
            for sy in range(SS):
                for sx in range(SS):
                    if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                        n += 1
            cov.append(n / (SS * SS))
    return cov


def rounded(w, h, r, inset=0.0):
    def inside(px, py):
        x0, y0, x1, y1 = inset, inset, w - inset, h - inset
        rr = max(r - inset, 0.5)
        cx = min(max(px, x0 + rr), x1 - rr)
        cy = min(max(py, y0 + rr), y1 - rr)
        return (px - cx) ** 2 + (py - cy) ** 2 <= rr * rr and x0 <= px <= x1 and y0 <= py <= y1
    return inside


def button(w, h, r, lip):
    """Face: light at the top, a darker lip along the bottom edge, a thin dark rim."""
    outer = coverage(w, h, rounded(w, h, r))
    face = coverage(w, h - lip, rounded(w, h - lip, r, 3))
    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            fi = y * w + x if y < h - lip else None
            f = face[fi] if fi is not None else 0.0
            v = y / max(h - lip - 1, 1)
            top = 1.0 - 0.12 * v          # white at the top to light grey below
            shine = 0.06 if v < 0.42 else 0.0
            rim, lipc = 0.55, 0.72
            c = lipc * (1 - f) + min(1.0, top + shine) * f
            # the rim: the outer shape's edge band that the face does not cover and the lip does not hold
            if f == 0.0 and y < h - lip - 2:
                c = rim
            px.append((c, c, c, outer[i]))
    return px


def panel(w, h, r):
    outer = coverage(w, h, rounded(w, h, r))
    inner = coverage(w, h, rounded(w, h, r, 8))
    px = []
    for i in range(w * h):
        y = i // w
        v = y / (h - 1)
        face = 1.0 - 0.06 * v
        c = 0.82 * (1 - inner[i]) + face * inner[i]
        px.append((c, c, c, outer[i]))
    return px


def bubble(w, h):
    body_h = h * 0.78
    rim = 5

    def shape(inset):
        rr = rounded(w, body_h, body_h * 0.45, inset)
        ax, ay = w * 0.22, body_h - 2  # tail from the lower left towards the speaker below
        bx, by = w * 0.44, body_h - 2
        tx, ty = w * 0.14, h - 1 - inset * 0.8

        def tail(px, py):
            # inside the triangle (a, b, t), shrunk a little for the inner face
            def side(x1, y1, x2, y2):
                return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)
            d1, d2, d3 = side(ax + inset, ay, bx - inset, by), side(bx - inset, by, tx, ty), side(tx, ty, ax + inset, ay)
            return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)
        return lambda px, py: rr(px, py) or (py > body_h * 0.5 and py < ty and tail(px, py))

    outer = coverage(w, h, shape(0))
    inner = coverage(w, h, shape(rim))
    return [(inner[i], inner[i], inner[i], outer[i]) for i in range(w * h)]


def retry_icon(s):
    cx = cy = s / 2
    ro, ri = s * 0.40, s * 0.26
    gap_from, gap_to = math.radians(-70), math.radians(-10)

    def inside(px, py):
        dx, dy = px - cx, cy - py
        d = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        ring = ri <= d <= ro and not (gap_from <= a <= gap_to)
        # arrowhead at the gap's upper end, pointing along the turn
        hx, hy = cx + math.cos(gap_to) * (ri + ro) / 2, cy - math.sin(gap_to) * (ri + ro) / 2
        t = (px - hx, py - hy)
        u = (math.cos(gap_to - math.pi / 2), -math.sin(gap_to - math.pi / 2))  # along the turn (clockwise)
        n = (-u[1], u[0])
        along = t[0] * u[0] + t[1] * u[1]
        across = t[0] * n[0] + t[1] * n[1]
        head = -s * 0.02 <= along <= s * 0.22 and abs(across) <= (s * 0.22 - along) * 0.95
        return ring or head
    cov = coverage(s, s, inside)
    return [(1, 1, 1, c) for c in cov]


def star(s):
    cx = cy = s / 2
    pts = []
    for k in range(10):
        r = s * 0.48 if k % 2 == 0 else s * 0.21
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(px, py):
        c = False
        for i in range(len(pts)):
            x1, y1 = pts[i]
            x2, y2 = pts[(i + 1) % len(pts)]
            if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                c = not c
        return c
    cov = coverage(s, s, inside)
    return [(1, 1, 1, c) for c in cov]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "ButtonWide.png", 360, 112, button(360, 112, 50, 10))
    write_png(OUT / "ButtonRound.png", 112, 112, button(112, 112, 52, 8))
    write_png(OUT / "Panel.png", 540, 600, panel(540, 600, 48))
    write_png(OUT / "Bubble.png", 220, 140, bubble(220, 140))
    write_png(OUT / "IconRetry.png", 64, 64, retry_icon(64))
    write_png(OUT / "Star.png", 96, 96, star(96))


if __name__ == "__main__":
    main()
