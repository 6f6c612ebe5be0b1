#!/usr/bin/env python3
"""Fails when an #include points up a layer.

The trees themselves are layers too, bottom first (the engine, then the game, then apps/): no tree includes
one above it. Each LAYERS file (engine/LAYERS, game/LAYERS) lists the folders of its tree from the bottom layer up, one
layer a line. A file belongs to the longest listed folder that holds it; it may include its own folder and
folders of lower layers. Every upward or sideways include is reported as FILE:LINE: FROM -> TO.

usage: check_layers.py ROOT [TREE ...]   (trees default to: engine game)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(path):
    layers = {}
    with open(path, encoding="utf-8") as f:
        level = 0
        for line in f:
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            for folder in line:
                layers[folder.strip("/")] = level
            level += 1
    return layers


def folder_of(relative, layers):
    """The longest listed folder holding `relative` (a path inside the tree), or None."""
    parts = relative.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in layers:
            return candidate
        parts.pop()
    return None


def check_tree(root, tree, above):
    """Faults of one tree; `above` are the trees and folders it may never include (the engine knows no game)."""
    layers_file = os.path.join(root, tree, "LAYERS")
    layers = read_layers(layers_file)
    faults = []
    base = os.path.join(root, tree)
    for directory, _, files in sorted(os.walk(base)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, base).replace(os.sep, "/")
            source = folder_of(relative, layers)
            if source is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    top = match.group(1).split("/", 1)[0]
                    if top in above:
                        faults.append(f"{tree}/{relative}:{number}: {tree}/{source} -> {top} "
                                      f"({top} sits above {tree})")
                        continue
                    if top != tree:
                        continue
                    target = folder_of(match.group(1)[len(tree) + 1:], layers)
                    if target is None or target == source:
                        continue
                    if layers[target] >= layers[source]:
                        how = "a higher layer" if layers[target] > layers[source] else "the same layer"
                        faults.append(f"{tree}/{relative}:{number}: {tree}/{source} -> {tree}/{target} "
                                      f"({how} in {tree}/LAYERS)")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    trees = argv[2:] or ["engine", "game"]
    faults = []
    for index, tree in enumerate(trees):
        if not os.path.isfile(os.path.join(root, tree, "LAYERS")):
            print(f"check_layers: no {tree}/LAYERS under {root}", file=sys.stderr)
            return 2
        # The trees come bottom first; the executable's sources sit above them all.
        faults += check_tree(root, tree, set(trees[index + 1:]) | {"apps"})
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up a layer", file=sys.stderr)
        return 1
    print("includes follow " + ", ".join(f"{t}/LAYERS" for t in trees))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
