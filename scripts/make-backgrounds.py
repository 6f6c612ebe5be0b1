#!/usr/bin/env python3
"""Writes the placeholder stage backgrounds: vertical two-colour gradients, 90 x 160 pixels."""
import pathlib
import struct
import zlib

BACKGROUNDS = {
    "Bg01": ((0.55, 0.78, 0.95), (0.95, 0.93, 0.85)),  # morning sky
    "Bg02": ((0.20, 0.30, 0.55), (0.85, 0.55, 0.40)),  # dusk
    "Bg03": ((0.10, 0.35, 0.20), (0.60, 0.80, 0.45)),  # forest
}
WIDTH, HEIGHT = 90, 160


def png(path, top, bottom):
    rows = bytearray()
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        colour = bytes(round(255 * (a + (b - a) * t)) for a, b in zip(top, bottom))
        rows += b"\x00" + colour * WIDTH

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                     chunk(b"IEND", b""))


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "Textures" / "Bg"
    out.mkdir(parents=True, exist_ok=True)
    for name, (top, bottom) in BACKGROUNDS.items():
        png(out / f"{name}.png", top, bottom)
