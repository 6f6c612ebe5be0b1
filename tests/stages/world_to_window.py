#!/usr/bin/env python3
"""Prints, one "x y" line per point, where the points of stage N's first solution stroke fall in a window
of the given size: the stage scene's main camera projects them, the game's portrait rectangle is
letter-boxed into the window as the game draws it."""
import json
import math
import sys

REF_W, REF_H = 640, 1136


def main_camera(scene):
    def walk(nodes):
        for node in nodes:
            if node.get("tag") == "MainCamera":
                return node
            found = walk(node.get("children", []))
            if found:
                return found
        return None
    cam = walk(scene["objects"])
    if cam is None:
        sys.exit("no object tagged MainCamera in the stage scene")
    if any(cam.get("rotation", [0, 0, 0])):
        sys.exit("the main camera is expected to look straight along +z")
    comp = next((c for c in cam.get("components", []) if c["type"] == "Engine.Camera"), {})
    return cam.get("position", [0, 0, 0]), comp.get("_FieldOfView", 60.0)


def first_stroke(layout):
    def walk(node):
        for c in node.get("components", []):
            if c["type"] == "Develop.Solution":
                return c
        for child in node.get("children", []):
            found = walk(child)
            if found:
                return found
        return None
    sol = walk(layout["root"])
    if sol is None:
        sys.exit("the layout carries no Develop.Solution")
    return sol["_Strokes"][0]["Points"]


def main():
    content, stage, win_w, win_h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    with open(f"{content}/scenes/Stage.json") as f:
        (cx, cy, cz), fov = main_camera(json.load(f))
    with open(f"{content}/Data/Layout/Stage{stage}.json") as f:
        points = first_stroke(json.load(f))
    # The game's rectangle inside the window, as the letter box fits it.
    scale = min(win_w / REF_W, win_h / REF_H)
    gw, gh = REF_W * scale, REF_H * scale
    ox, oy = (win_w - gw) / 2, (win_h - gh) / 2
    half_h = math.tan(math.radians(fov) / 2)
    half_w = half_h * REF_W / REF_H
    for x, y in points:
        depth = 0 - cz
        ndc_x = (x - cx) / (depth * half_w)
        ndc_y = (y - cy) / (depth * half_h)
        px = ox + (ndc_x + 1) / 2 * gw
        py = oy + (1 - ndc_y) / 2 * gh  # window rows grow downwards
        print(f"{round(px)} {round(py)}")


main()
