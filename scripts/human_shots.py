#!/usr/bin/env python3
"""Photographs the hostage in each pose the game shows: hanging (both idles), released, falling, walking,
standing, dead, cheering and burnt, at the stage camera's scale or close up.

usage: python3 scripts/human_shots.py TESSERA_EXE OUT_DIR [--close]
It copies content/ into OUT_DIR, adds a scene of posed skins (each skin's controller held in one state),
and writes OUT_DIR/human.png with `tessera screenshot`.
"""
import copy
import json
import os
import shutil
import subprocess
import sys

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
# state, skin, rotation, "MoveSpeed", burnt
POSES = [("HangHold", "Human01", [17, 180, 0], 0, False), ("HangKick", "Human02", [17, 180, 0], 0, False),
         ("Fall", "Human03", [0, 180, 0], 0, False), ("Locomotion", "Human01", [0, 125, 0], 2, False),
         ("Dead", "Human02", [0, 180, 0], 0, False), ("Victory", "Human03", [0, 180, 0], 0, False),
         ("Release", "Human01", [0, 180, 0], 0, False), ("Locomotion", "Human02", [0, 180, 0], 0, True)]


def main():
    exe, out = sys.argv[1], sys.argv[2]
    close = "--close" in sys.argv
    dst = os.path.join(out, "content")
    shutil.rmtree(dst, ignore_errors=True)
    shutil.copytree(SRC, dst)
    controller = json.load(open(os.path.join(SRC, "Animation/Human/Human.json")))
    objects = []
    for i, (state, skin, rotation, speed, burnt) in enumerate(POSES):
        x, y = ((-1.5 + (i % 4), 0.6 - (i // 4) * 1.3) if close else (-2.2 + (i % 4) * 1.45, 2.5 - (i // 4) * 3.0))
        held = copy.deepcopy(controller)
        layer = held["layers"][0]
        layer["defaultState"], layer["transitions"], layer["anyStateTransitions"] = state, [], []
        for p in held["parameters"]:
            if p["name"] == "MoveSpeed":
                p["default"] = speed
        json.dump(held, open(os.path.join(dst, "Animation/Human/Shot%d.json" % i), "w"))
        text = open(os.path.join(SRC, "Templates/Skin/%s.json" % skin)).read()
        text = text.replace('"Animation/Human/Human"', '"Animation/Human/Shot%d"' % i)
        if burnt:
            body = json.load(open(os.path.join(SRC, "Materials/Human/Body.json")))
            body["_Shader"] = "burnt"
            body["_Floats"] = [{"_Name": "_Timer", "_Value": 0.45}, {"_Name": "_Glossiness", "_Value": 0}]
            body["_Vectors"] = [{"_Name": "_Center", "_Value": [x, y + 0.05, 0, 0]}]
            json.dump(body, open(os.path.join(dst, "Materials/Human/BodyBurnt.json"), "w"))
            text = text.replace('"Materials/Human/Body"', '"Materials/Human/BodyBurnt"')
        skin_json = json.loads(text)
        skin_json["root"]["position"] = [0, 0, 0]
        json.dump(skin_json, open(os.path.join(dst, "Templates/Skin/Shot%d.json" % i), "w"))
        objects.append({"name": "Pose%d" % i, "template": "Templates/Skin/Shot%d" % i, "position": [x, y - 0.5, 0],
                        "rotation": rotation})
    scene = {"type": "Scene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5.5 if close else -14],
         "components": [{"type": "Engine.Camera", "_FieldOfView": 60 if close else 44,
                         "_BackgroundColor": [0.55, 0.78, 0.95, 1]}]}] + objects}
    json.dump(scene, open(os.path.join(dst, "scenes/HumanShots.json"), "w"))
    build = json.load(open(os.path.join(dst, "build.json")))
    build["scenes"].append({"name": "HumanShots", "path": "scenes/HumanShots"})
    json.dump(build, open(os.path.join(dst, "build.json"), "w"))
    size = ["--width", "640", "--height", "640"] if close else []
    subprocess.run([exe, "screenshot", "--scene", "HumanShots", "--frames", "20", "--out", os.path.join(out, "human.png"),
                    "--content", dst, "--data-dir", os.path.join(out, "data")] + size, check=True)


if __name__ == "__main__":
    main()
