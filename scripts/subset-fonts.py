#!/usr/bin/env python3
"""Writes OUTDIR/ipag.ttf and OUTDIR/ipagp.ttf: the two interface fonts cut down to the characters the game can
show (printable ASCII, which covers the numbers and signs formatted at run time, and every character of every
text in the content), so the web page downloads a small font. The native build keeps the full fonts."""
import json
import os
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    # fontTools comes from the distribution's package, which only the system interpreter sees.
    SYSTEM = "/usr/bin/python3"
    if os.path.exists(SYSTEM) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM):
        os.execv(SYSTEM, [SYSTEM] + sys.argv)
    raise

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(SOURCE, "content")
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}
# The text layout draws this for bytes that are not UTF-8; where the full font has it, the subset keeps it.
REPLACEMENT = "\ufffd"


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_in(item)


def content_characters(content=CONTENT):
    """Every character of every string value in the content's JSON: the text table, and the labels and titles
    that scenes and templates set on their texts directly. Paths and type names add only ASCII."""
    found = set()
    for folder, _, files in os.walk(content):
        for name in files:
            if not name.endswith(".json"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for text in strings_in(json.load(f)):
                    found.update(text)
    return {c for c in found if c.isprintable()}


def font_paths(content=CONTENT):
    with open(os.path.join(content, "settings", "ui.json"), encoding="utf-8") as f:
        ui = json.load(f)
    return [ui["font"], ui["titleFont"]]


def subset_font(source, target, characters):
    options = subset.Options()
    # Everything but the glyph set stays as it was, so the subset draws exactly like the full font.
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.recalc_bounds = False
    options.recalc_timestamp = False
    # The face's box and line metrics stay the full font's, so text lines space the same.
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    font.save(target)


def main(argv):
    if len(argv) != 2 or argv[1].startswith("-"):
        print("usage: subset-fonts.py OUTDIR", file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    characters = PRINTABLE_ASCII | {REPLACEMENT} | content_characters()
    print(f"{len(characters)} characters")
    for source in font_paths():
        target = os.path.join(out, os.path.basename(source))
        subset_font(source, target, characters)
        print(f"{os.path.basename(source)}: {os.path.getsize(source)} -> {os.path.getsize(target)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
