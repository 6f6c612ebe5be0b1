#!/usr/bin/env python3
"""Paints the stage backgrounds: a sky gradient with a soft sun, drifting clouds and two rows of distant hills,
kept pale and low in contrast so the hostage, the ropes and the goal stand out in front. 360 x 640 pixels,
deterministic (the same picture on every run)."""
import math
import pathlib
import random
import struct
import zlib

WIDTH, HEIGHT = 360, 640

# top sky, horizon sky, sun (x, y, radius as fractions; colour), far hills, near hills, cloud colour
BACKGROUNDS = {
    "Bg01": dict(top=(0.50, 0.75, 0.96), bottom=(0.93, 0.95, 0.90), sun=(0.78, 0.16, 0.07, (1.0, 0.97, 0.80)),
                 far=(0.66, 0.82, 0.80), near=(0.56, 0.77, 0.62), cloud=(1.0, 1.0, 1.0), seed=1),   # morning
    "Bg02": dict(top=(0.24, 0.30, 0.58), bottom=(0.98, 0.70, 0.52), sun=(0.25, 0.55, 0.09, (1.0, 0.85, 0.55)),
                 far=(0.52, 0.42, 0.58), near=(0.40, 0.32, 0.46), cloud=(1.0, 0.82, 0.78), seed=2),  # dusk
    "Bg03": dict(top=(0.45, 0.72, 0.78), bottom=(0.86, 0.94, 0.80), sun=(0.70, 0.12, 0.06, (1.0, 1.0, 0.88)),
                 far=(0.50, 0.72, 0.55), near=(0.33, 0.58, 0.40), cloud=(0.97, 1.0, 0.97), seed=3),  # forest
}


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def ridge(rng, base, amplitude):
    """A hill line: heights (fraction of the picture from the top) per column, from a few sine waves."""
    waves = [(rng.uniform(0.8, 2.6), rng.uniform(0, math.tau), rng.uniform(0.4, 1.0)) for _ in range(4)]
    total = sum(w for _, _, w in waves)
    return [base - amplitude * sum(w * math.sin(f * math.tau * x / WIDTH + p) for f, p, w in waves) / total
            for x in range(WIDTH)]


def paint(look):
    rng = random.Random(look["seed"])
    sx, sy, sr, sun = look["sun"]
    clouds = []
    for _ in range(7):
        cx, cy, w = rng.uniform(-0.1, 1.1), rng.uniform(0.05, 0.55), rng.uniform(0.18, 0.34)
        # a cloud is a cluster of soft round puffs with a flatter base
        clouds.append([(cx + rng.uniform(-w, w) * 0.5, cy + rng.uniform(-0.02, 0.015), w * rng.uniform(0.22, 0.38))
                       for _ in range(5)])
    far = ridge(rng, 0.74, 0.05)
    near = ridge(rng, 0.84, 0.04)
    rows = bytearray()
    for y in range(HEIGHT):
        v = y / (HEIGHT - 1)
        sky = mix(look["top"], look["bottom"], smooth(v * 1.15))
        rows.append(0)
        for x in range(WIDTH):
            u = x / (WIDTH - 1)
            aspect = WIDTH / HEIGHT
            c = sky
            d = math.hypot((u - sx) * aspect, v - sy)
            c = mix(c, sun, 0.55 * math.exp(-(d / (sr * 2.5)) ** 2) + 0.45 * (1 - smooth((d - sr) / 0.004)))
            cover = 0.0
            for puffs in clouds:
                for px, py, pr in puffs:
                    dd = math.hypot((u - px) * aspect, (v - py) * 1.6) / (pr * aspect)
                    if dd < 1.4 and v < py + pr * 0.35:
                        cover = max(cover, 1 - smooth((dd - 0.75) / 0.5))
            c = mix(c, look["cloud"], 0.8 * cover)
            # edges blended over about one pixel, so the hill lines do not stair-step
            edge = smooth((v - far[x]) * HEIGHT / 1.5 + 0.5)
            if edge > 0:
                c = mix(c, look["far"], 0.9 * edge)
            edge = smooth((v - near[x]) * HEIGHT / 1.5 + 0.5)
            if edge > 0:
                c = mix(c, mix(look["near"], (0, 0, 0), 0.12 * smooth((v - near[x]) / 0.3)), edge)
            rows += bytes(round(255 * min(max(k, 0.0), 1.0)) for k in c)
    return bytes(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                     chunk(b"IEND", b""))


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "Textures" / "Bg"
    out.mkdir(parents=True, exist_ok=True)
    for name, look in BACKGROUNDS.items():
        write_png(out / f"{name}.png", paint(look))
        print(f"wrote {out / name}.png")
