#!/usr/bin/env python3
"""The web fonts cover what the game can show: every character of the content's texts has a glyph in both
subsets, drawn as in the full font, while a character no text uses is gone (so a missing one is caught)."""
import json
import os
import subprocess
import sys
import tempfile

try:
    from fontTools.ttLib import TTFont
except ImportError:
    SYSTEM = "/usr/bin/python3"
    if os.path.exists(SYSTEM) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM):
        os.execv(SYSTEM, [SYSTEM] + sys.argv)
    raise

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(SOURCE, "content")
SCRIPT = os.path.join(SOURCE, "scripts", "subset-fonts.py")
# In both full fonts and in no text of the content.
UNUSED = "鬱"
# What FreeType builds a face's box and its line height, ascender and descender from.
LINE_METRICS = [("head", ["unitsPerEm", "xMin", "yMin", "xMax", "yMax"]),
                ("hhea", ["ascent", "descent", "lineGap", "advanceWidthMax"]),
                ("OS/2", ["sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent", "usWinDescent", "fsSelection"])]


def shown_texts():
    """The texts a player meets: the text table's entries, and the string fields of scene and template
    objects (labels and titles set on texts directly)."""
    with open(os.path.join(CONTENT, "text", "TextTable.json"), encoding="utf-8") as f:
        yield from json.load(f)["Text"].values()
    for top in ("scenes", "Templates"):
        for folder, _, files in os.walk(os.path.join(CONTENT, top)):
            for name in files:
                if name.endswith(".json"):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        yield from walk(json.load(f))


def walk(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from walk(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from walk(item)


def glyph_of(font, char):
    name = font.getBestCmap()[ord(char)]
    glyph = font["glyf"][name]
    coordinates = list(glyph.getCoordinates(font["glyf"])[0]) if glyph.numberOfContours else []
    # The hinting program too: FreeType runs it at the small sizes the interface draws.
    program = glyph.program.getBytecode() if hasattr(glyph, "program") else b""
    return font["hmtx"][name], coordinates, program


def main():
    failures = []
    with open(os.path.join(CONTENT, "settings", "ui.json"), encoding="utf-8") as f:
        ui = json.load(f)
    # The numbers and signs the interface formats at run time, and the text table's own characters.
    needed = {chr(c) for c in range(0x20, 0x7F)}
    for text in shown_texts():
        needed.update(c for c in text if c.isprintable())
    if not any(ord(c) > 0x7F for c in needed):
        failures.append("no Japanese text found in the content: the check would prove nothing")

    with tempfile.TemporaryDirectory() as out:
        done = subprocess.run([sys.executable, SCRIPT, out], capture_output=True, text=True)
        if done.returncode != 0:
            failures.append(f"subset-fonts.py exit {done.returncode}:\n{done.stdout}{done.stderr}")
        for key in ("font", "titleFont"):
            source = ui[key]
            name = os.path.basename(source)
            target = os.path.join(out, name)
            if not os.path.exists(target):
                failures.append(f"{name}: not written")
                continue
            if f"{name}: {os.path.getsize(source)} -> {os.path.getsize(target)} bytes" not in done.stdout:
                failures.append(f"{name}: sizes before and after not printed:\n{done.stdout}")
            if os.path.getsize(target) * 20 > os.path.getsize(source):
                failures.append(f"{name}: {os.path.getsize(target)} bytes is no small download")
            full, small = TTFont(source), TTFont(target)
            cmap = small.getBestCmap()
            missing = sorted(c for c in needed if ord(c) not in cmap)
            if missing:
                failures.append(f"{name}: no glyph for {''.join(missing)!r}")
            if ord(UNUSED) not in full.getBestCmap():
                failures.append(f"{name}: the full font lacks {UNUSED!r}, pick another unused character")
            if ord(UNUSED) in cmap:
                failures.append(f"{name}: {UNUSED!r} is kept though no text uses it")
            for table, fields in LINE_METRICS:
                changed = [f for f in fields if getattr(full[table], f) != getattr(small[table], f)]
                if changed:
                    failures.append(f"{name}: {table} {', '.join(changed)} differ from the full font")
            # Same advance, outline and hinting as the full font, for a letter, a digit, a kana and a full-width sign.
            for char in "A0ス！":
                if ord(char) in cmap and glyph_of(full, char) != glyph_of(small, char):
                    failures.append(f"{name}: {char!r} is drawn differently from the full font")

    done = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
    if done.returncode != 2 or "usage: subset-fonts.py OUTDIR" not in done.stderr:
        failures.append(f"without OUTDIR: exit {done.returncode}, {done.stderr!r}")

    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
