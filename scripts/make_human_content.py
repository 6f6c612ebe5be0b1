#!/usr/bin/env python3
"""Writes the hostage's skins, their materials, and its animator controller and clips (content/ JSON).

The body is built from primitives on a small bone tree; run this after changing a size, a colour or a pose,
and commit what it writes: python3 scripts/make_human_content.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- materials

SKINS = {
    # No, skin tone, shirt, trousers, hair, shoes, extra (hat or bow)
    "Human01": dict(skin=[1.0, 0.80, 0.64], shirt=[0.93, 0.26, 0.24], trousers=[0.20, 0.36, 0.78],
                    hair=[0.36, 0.22, 0.12], shoes=[0.25, 0.18, 0.14], extra=None),
    "Human02": dict(skin=[0.96, 0.74, 0.58], shirt=[1.0, 0.78, 0.16], trousers=[0.22, 0.62, 0.40],
                    hair=[0.96, 0.82, 0.36], shoes=[0.86, 0.30, 0.42], extra="bow"),
    "Human03": dict(skin=[0.74, 0.52, 0.36], shirt=[0.52, 0.34, 0.82], trousers=[0.22, 0.22, 0.30],
                    hair=[0.10, 0.08, 0.08], shoes=[0.95, 0.95, 0.95], extra="cap"),
    # The bonus prizes, won from the cage of a bonus stage.
    "Human04": dict(skin=[0.98, 0.84, 0.70], shirt=[0.16, 0.70, 0.80], trousers=[0.95, 0.95, 0.92],
                    hair=[0.85, 0.30, 0.12], shoes=[0.16, 0.70, 0.80], extra="cap"),
    "Human05": dict(skin=[0.86, 0.64, 0.48], shirt=[0.98, 0.98, 0.98], trousers=[0.10, 0.10, 0.12],
                    hair=[0.94, 0.94, 0.90], shoes=[0.10, 0.10, 0.12], extra="bow"),
}
SHARED = {"EyeWhite": [1.0, 1.0, 1.0], "Pupil": [0.08, 0.08, 0.10], "Cheek": [1.0, 0.55, 0.58],
          "Mouth": [0.55, 0.12, 0.14], "CapBrim": [0.98, 0.55, 0.12], "Bow": [0.96, 0.25, 0.50], "Rope": [0.78, 0.6, 0.38]}


def material(color):
    return {"type": "Engine.Material", "_Shader": "lit", "_Color": color + [1]}


def mat(name):
    return {"asset": "Materials/Human/" + name}


# ---------------------------------------------------------------- skins

def shape(name, prim, pos, scale, material_name, rot=None):
    node = {"name": name, "position": pos, "scale": scale,
            "components": [{"type": "Engine.MeshFilter", "_Primitive": prim},
                           {"type": "Engine.MeshRenderer", "_Materials": [mat(material_name)]}]}
    if rot:
        node["rotation"] = rot
    return node


def bone(name, pos, ragdoll=None, joint=None, children=(), node_id=None):
    node = {"name": name, "position": pos, "components": [], "children": list(children)}
    if node_id:
        node["id"] = node_id
    if joint:
        node["components"].append({"type": "App.Game.Actor.JointSetter", "_Joint": joint})
    if ragdoll:
        node["components"].append(dict({"type": "Engine.RagdollBone"}, **ragdoll))
    if not node["components"]:
        del node["components"]
    return node


def capsule_bone(radius, length, mass, twist, swing, axis=(1, 0, 0), swing_axis=(0, 0, 1)):
    return {"shape": "Capsule", "center": [0, -length / 2, 0], "size": [radius, length, 0], "mass": mass,
            "axis": list(axis), "swingAxis": list(swing_axis), "lowTwist": twist[0], "highTwist": twist[1],
            "swing": swing}


def skin(key, c):
    m = lambda part: key + part  # per-skin material names
    # Feet at y = 0, head top near y = 1; the skin root sits 0.5 below the actor's centre.
    head_r = 0.23
    # An open eye, and the cross a knocked-out eye shows instead (the death clip swaps them).
    eye = lambda side: bone("Eye_" + side, [0.09 * (1 if side == "L" else -1), 0.03, 0.185], children=[
        bone("Open", [0, 0, 0], children=[
            shape("White", "Sphere", [0, 0, 0], [0.14, 0.165, 0.08], "EyeWhite"),
            shape("Pupil", "Sphere", [0, -0.005, 0.035], [0.075, 0.09, 0.04], "Pupil")]),
        dict(bone("Cross", [0, 0, 0.03], children=[
            shape("Bar1", "Cube", [0, 0, 0], [0.11, 0.025, 0.02], "Pupil", rot=[0, 0, 45]),
            shape("Bar2", "Cube", [0, 0, 0], [0.11, 0.025, 0.02], "Pupil", rot=[0, 0, -45])]), scale=[0, 0, 0])])
    head_parts = [
        shape("Face", "Sphere", [0, 0, 0], [2 * head_r, 2 * head_r * 0.95, 2 * head_r * 0.92], m("Skin")),
        shape("Hair", "Sphere", [0, 0.06, -0.025], [2 * head_r * 1.05, 2 * head_r * 0.82, 2 * head_r * 0.98], m("Hair")),
        shape("Fringe", "Capsule", [0.0, 0.15, 0.13], [0.1, 0.16, 0.1], m("Hair"), rot=[0, 0, 90]),
        eye("L"), eye("R"),
        shape("Cheek_L", "Sphere", [0.15, -0.06, 0.16], [0.07, 0.04, 0.03], "Cheek"),
        shape("Cheek_R", "Sphere", [-0.15, -0.06, 0.16], [0.07, 0.04, 0.03], "Cheek"),
        bone("Mouth", [0, -0.1, 0.2], children=[shape("Shape", "Sphere", [0, 0, 0], [0.07, 0.035, 0.03], "Mouth")]),
        shape("Ear_L", "Sphere", [0.215, -0.01, 0], [0.06, 0.09, 0.05], m("Skin")),
        shape("Ear_R", "Sphere", [-0.215, -0.01, 0], [0.06, 0.09, 0.05], m("Skin")),
    ]
    if c["extra"] == "cap":
        head_parts.append(shape("Cap", "Sphere", [0, 0.09, -0.01], [0.47, 0.36, 0.46], m("Shirt")))
        head_parts.append(shape("Brim", "Cylinder", [0, 0.11, 0.19], [0.3, 0.012, 0.22], "CapBrim", rot=[28, 0, 0]))
    if c["extra"] == "bow":
        head_parts.append(shape("Bow_L", "Sphere", [0.07, 0.2, 0.05], [0.1, 0.07, 0.05], "Bow", rot=[0, 0, 25]))
        head_parts.append(shape("Bow_R", "Sphere", [-0.07, 0.2, 0.05], [0.1, 0.07, 0.05], "Bow", rot=[0, 0, -25]))
        head_parts.append(shape("Bow_C", "Sphere", [0, 0.2, 0.06], [0.045, 0.045, 0.045], "Bow"))
    # A sweat drop shown while hanging; the hanging clips key its scale, everything else leaves it at 0.
    head_parts.append(bone("Sweat", [0.2, 0.12, 0.1], node_id="sweat", children=[
        shape("Drop", "Sphere", [0, 0, 0], [1, 1.4, 0.6], "Sweat")]))
    head_parts[-1]["scale"] = [0, 0, 0]

    head = bone("Head", [0, 0.1, 0], joint="Head",
                ragdoll={"shape": "Sphere", "center": [0, head_r, 0], "size": [head_r, 0, 0], "mass": 0.25,
                         "axis": [1, 0, 0], "swingAxis": [0, 0, 1], "lowTwist": -30, "highTwist": 30, "swing": 30},
                children=[bone("Skull", [0, head_r, 0], children=head_parts)])

    def arm(side):
        # The left arm hangs on -x, so a negative roll lifts it outwards (the right arm mirrors it).
        s = -1 if side == "L" else 1
        return bone("UpperArm_" + side, [0.175 * s, 0.19, 0],
                    ragdoll=capsule_bone(0.045, 0.14, 0.06, (-90, 90), 150),
                    children=[shape("Shape", "Capsule", [0, -0.07, 0], [0.095, 0.1, 0.095], m("Shirt")),
                              bone("LowerArm_" + side, [0, -0.14, 0],
                                   ragdoll=capsule_bone(0.04, 0.12, 0.05, (-120, 10), 30),
                                   children=[shape("Shape", "Capsule", [0, -0.055, 0], [0.08, 0.08, 0.08], m("Skin")),
                                             shape("Hand", "Sphere", [0, -0.13, 0], [0.1, 0.1, 0.1], m("Skin"))])])

    def leg(side):
        s = 1 if side == "L" else -1
        return bone("UpperLeg_" + side, [0.07 * s, -0.03, 0],
                    ragdoll=capsule_bone(0.05, 0.13, 0.08, (-90, 45), 40),
                    children=[shape("Shape", "Capsule", [0, -0.06, 0], [0.1, 0.08, 0.1], m("Trousers")),
                              bone("LowerLeg_" + side, [0, -0.125, 0],
                                   ragdoll=capsule_bone(0.045, 0.12, 0.07, (-10, 120), 10),
                                   children=[shape("Shape", "Capsule", [0, -0.055, 0], [0.09, 0.075, 0.09], m("Trousers")),
                                             shape("Shoe", "Sphere", [0, -0.125, 0.03], [0.11, 0.07, 0.16], m("Shoes"))])])

    chest = bone("Chest", [0, 0.05, 0],
                 ragdoll={"shape": "Box", "center": [0, 0.11, 0], "size": [0.26, 0.22, 0.18], "mass": 0.2,
                          "axis": [1, 0, 0], "swingAxis": [0, 0, 1], "lowTwist": -20, "highTwist": 20, "swing": 20},
                 children=[shape("Shape", "Capsule", [0, 0.11, 0], [0.28, 0.14, 0.2], m("Shirt")),
                           shape("Collar", "Cylinder", [0, 0.225, 0], [0.12, 0.02, 0.1], m("Skin")),
                           head, arm("L"), arm("R")])
    pelvis = bone("Pelvis", [0, PELVIS_Y, 0], joint="Pelvis", node_id="pelvis",
                  ragdoll={"shape": "Box", "center": [0, 0, 0], "size": [0.24, 0.1, 0.16], "mass": 0.2},
                  children=[shape("Shape", "Capsule", [0, 0.0, 0], [0.25, 0.09, 0.18], m("Trousers"), rot=[0, 0, 90]),
                            # The blood effect rises 0.5 above this mark, which brings it to the chest.
                            bone("Blood", [0, 0, 0.08], joint="Blood"),
                            chest, leg("L"), leg("R")])
    root = {"name": key, "position": [0, -0.5, 0],
            "components": [{"type": "App.Game.Actor.JointSetter", "_Joint": "Root"},
                           {"type": "Engine.Animator", "controller": {"asset": "Animation/Human/Human"}},
                           {"type": "Engine.Ragdoll"},
                           {"type": "App.Game.Actor.RagdollSetter", "_Status": "Caught",
                            "_DisableJoints": [{"ref": "sweat"}]},
                           {"type": "App.Game.Actor.SkinMesh", "_Material": mat("Body")}],
            "children": [pelvis]}
    on_layer(root)
    return {"type": "Template", "root": root}


def on_layer(node):
    # Skins wear the "Human" layer from the start, as the skin changer gives every skin it puts on.
    node["layer"] = "Human"
    for child in node.get("children", []):
        on_layer(child)


# ---------------------------------------------------------------- clips

def clip(length, loop, curves, events=None):
    out = {"type": "Engine.AnimationClip", "length": length, "loop": loop, "curves": curves}
    if events:
        out["events"] = events
    return out


def curve(path, prop, keys, interp="Smooth"):
    return {"path": path, "property": prop, "interpolation": interp,
            "keys": [{"time": t, "value": list(v)} for t, v in keys]}


P = "Pelvis"
C = P + "/Chest"
H = C + "/Head"
SK = H + "/Skull"
AL, AR = C + "/UpperArm_L", C + "/UpperArm_R"
FL, FR = AL + "/LowerArm_L", AR + "/LowerArm_R"
LL, LR = P + "/UpperLeg_L", P + "/UpperLeg_R"
KL, KR = LL + "/LowerLeg_L", LR + "/LowerLeg_R"
EL, ER = SK + "/Eye_L", SK + "/Eye_R"
MOUTH = SK + "/Mouth"
SWEAT = SK + "/Sweat"
PELVIS_Y = 0.29


def rot(path, *keys):
    return curve(path, "Rotation", keys)


def pos(path, *keys):
    return curve(path, "Position", keys)


def scl(path, *keys):
    return curve(path, "Scale", keys)


def hold(path, value, prop="Rotation"):
    return curve(path, prop, [(0, value)], "Constant")


def face(eyes=(1, 1, 1), mouth=(1, 1, 1), sweat=(0, 0, 0)):
    return [hold(EL, eyes, "Scale"), hold(ER, eyes, "Scale"), hold(MOUTH, mouth, "Scale"), hold(SWEAT, sweat, "Scale")]


def pose(p=(0, 0, 0), c=(0, 0, 0), h=(0, 0, 0), al=(0, 0, -8), ar=(0, 0, 8), fl=(0, 0, 0), fr=(0, 0, 0),
         ll=(0, 0, 0), lr=(0, 0, 0), kl=(0, 0, 0), kr=(0, 0, 0), y=PELVIS_Y):
    """Every bone's rotation as a single key, so a state leaves nothing of the previous one behind."""
    return [hold(P, [0, y, 0], "Position"), hold(P, p), hold(C, c), hold(H, h), hold(AL, al), hold(AR, ar),
            hold(FL, fl), hold(FR, fr), hold(LL, ll), hold(LR, lr), hold(KL, kl), hold(KR, kr)]


def replace(curves, *new):
    keyed = {(c["path"], c["property"]) for c in new}
    return [c for c in curves if (c["path"], c["property"]) not in keyed] + list(new)


def clips():
    out = {}
    # Hanging, holding on: arms up to the rope, a slow sway, a worried face with a sweat drop.
    base = pose(al=(0, 0, -135), ar=(0, 0, 135), fl=(0, 0, -25), fr=(0, 0, 25), ll=(10, 0, 0), lr=(6, 0, 0),
                kl=(20, 0, 0), kr=(14, 0, 0))
    out["HangHold"] = clip(2.0, True, replace(
        base + face(mouth=(0.8, 1.6, 1), sweat=(0.07, 0.07, 0.07)),
        rot(C, (0, [0, 0, 4]), (1, [0, 0, -4]), (2, [0, 0, 4])),
        rot(H, (0, [-8, 0, -5]), (1, [-8, 0, 5]), (2, [-8, 0, -5])),
        rot(LL, (0, [14, 0, 3]), (1, [4, 0, -3]), (2, [14, 0, 3])),
        rot(LR, (0, [4, 0, -3]), (1, [14, 0, 3]), (2, [4, 0, -3])),
        scl(SWEAT, (0, [0.07, 0.07, 0.07]), (1, [0.09, 0.09, 0.09]), (2, [0.07, 0.07, 0.07]))))
    # Hanging, struggling: legs kick in turn, arms shake, mouth open in a shout.
    out["HangKick"] = clip(0.6, True, replace(
        base + face(mouth=(1.3, 2.6, 1), sweat=(0.08, 0.08, 0.08)),
        rot(LL, (0, [-40, 0, 4]), (0.3, [30, 0, 4]), (0.6, [-40, 0, 4])),
        rot(LR, (0, [30, 0, -4]), (0.3, [-40, 0, -4]), (0.6, [30, 0, -4])),
        rot(KL, (0, [10, 0, 0]), (0.3, [70, 0, 0]), (0.6, [10, 0, 0])),
        rot(KR, (0, [70, 0, 0]), (0.3, [10, 0, 0]), (0.6, [70, 0, 0])),
        rot(AL, (0, [0, 0, -120]), (0.15, [0, 0, -150]), (0.3, [0, 0, -120]), (0.45, [0, 0, -150]), (0.6, [0, 0, -120])),
        rot(AR, (0, [0, 0, 150]), (0.15, [0, 0, 120]), (0.3, [0, 0, 150]), (0.45, [0, 0, 120]), (0.6, [0, 0, 150])),
        rot(H, (0, [-5, 0, 8]), (0.3, [-5, 0, -8]), (0.6, [-5, 0, 8]))))
    # Released: a startled spread of arms and legs, eyes wide.
    out["Release"] = clip(0.25, False, pose(al=(0, 0, -120), ar=(0, 0, 120), fl=(-30, 0, 0), fr=(-30, 0, 0),
                                            ll=(0, 0, 25), lr=(0, 0, -25), kl=(30, 0, 0), kr=(30, 0, 0))
                          + face(eyes=(1.25, 1.35, 1), mouth=(1.4, 3, 1)))
    # Falling: arms flapping above the head, legs pedalling.
    out["Fall"] = clip(0.4, True, replace(
        pose(ll=(-20, 0, 12), lr=(10, 0, -12), kl=(40, 0, 0), kr=(30, 0, 0)) + face(eyes=(1.2, 1.3, 1), mouth=(1.4, 3, 1)),
        rot(AL, (0, [0, 0, -110]), (0.2, [0, 0, -145]), (0.4, [0, 0, -110])),
        rot(AR, (0, [0, 0, 110]), (0.2, [0, 0, 145]), (0.4, [0, 0, 110])),
        rot(LL, (0, [-25, 0, 12]), (0.2, [15, 0, 12]), (0.4, [-25, 0, 12])),
        rot(LR, (0, [15, 0, -12]), (0.2, [-25, 0, -12]), (0.4, [15, 0, -12]))))
    # Landing: a squash at the knees and back up.
    out["Land"] = clip(0.3, False, replace(
        pose(al=(0, 0, -40), ar=(0, 0, 40)) + face(eyes=(1.1, 0.6, 1), mouth=(1, 1, 1)),
        pos(P, (0, [0, PELVIS_Y - 0.06, 0]), (0.3, [0, PELVIS_Y, 0])),
        rot(LL, (0, [-40, 0, 0]), (0.3, [0, 0, 0])), rot(LR, (0, [-40, 0, 0]), (0.3, [0, 0, 0])),
        rot(KL, (0, [70, 0, 0]), (0.3, [0, 0, 0])), rot(KR, (0, [70, 0, 0]), (0.3, [0, 0, 0])),
        rot(C, (0, [15, 0, 0]), (0.3, [0, 0, 0]))))
    # Standing: breathing, arms at the sides, a smile.
    out["Stand"] = clip(1.6, True, replace(
        pose() + face(mouth=(1.4, 0.8, 1)),
        pos(P, (0, [0, PELVIS_Y, 0]), (0.8, [0, PELVIS_Y - 0.006, 0]), (1.6, [0, PELVIS_Y, 0])),
        rot(C, (0, [0, 0, 0]), (0.8, [3, 0, 0]), (1.6, [0, 0, 0])),
        rot(H, (0, [0, 0, 3]), (0.8, [-3, 0, -3]), (1.6, [0, 0, 3]))))
    # Walking: a bouncy cartoon stride.
    out["Walk"] = clip(0.5, True, replace(
        pose() + face(mouth=(1.4, 0.8, 1)),
        pos(P, (0, [0, PELVIS_Y, 0]), (0.125, [0, PELVIS_Y + 0.025, 0]), (0.25, [0, PELVIS_Y, 0]),
            (0.375, [0, PELVIS_Y + 0.025, 0]), (0.5, [0, PELVIS_Y, 0])),
        rot(P, (0, [0, 8, 0]), (0.25, [0, -8, 0]), (0.5, [0, 8, 0])),
        rot(C, (0, [6, -10, 0]), (0.25, [6, 10, 0]), (0.5, [6, -10, 0])),
        rot(LL, (0, [-35, 0, 0]), (0.25, [30, 0, 0]), (0.5, [-35, 0, 0])),
        rot(LR, (0, [30, 0, 0]), (0.25, [-35, 0, 0]), (0.5, [30, 0, 0])),
        rot(KL, (0, [10, 0, 0]), (0.25, [10, 0, 0]), (0.375, [60, 0, 0]), (0.5, [10, 0, 0])),
        rot(KR, (0, [10, 0, 0]), (0.125, [60, 0, 0]), (0.25, [10, 0, 0]), (0.5, [10, 0, 0])),
        rot(AL, (0, [35, 0, -10]), (0.25, [-35, 0, -10]), (0.5, [35, 0, -10])),
        rot(AR, (0, [-35, 0, 10]), (0.25, [35, 0, 10]), (0.5, [-35, 0, 10])),
        rot(FL, (0, [-30, 0, 0])), rot(FR, (0, [-30, 0, 0]))),
        [{"time": 0.0, "name": "Footstep", "string": "L"}, {"time": 0.25, "name": "Footstep", "string": "R"}])
    # Jumping: tucked, arms thrown up.
    out["Jump"] = clip(0.35, False, pose(al=(0, 0, -130), ar=(0, 0, 130), ll=(-70, 0, 5), lr=(-60, 0, -5),
                                         kl=(100, 0, 0), kr=(100, 0, 0), c=(-10, 0, 0))
                       + face(eyes=(1.1, 1.2, 1), mouth=(1.5, 1.5, 1)))
    # Dead: eyes shut to lines, limp; the ragdoll takes the body from here.
    out["Dead"] = clip(0.5, False, pose(h=(20, 0, 0), al=(0, 0, -30), ar=(0, 0, 30), kl=(20, 0, 0), kr=(20, 0, 0))
                       + face(mouth=(1.3, 0.45, 1))
                       + [hold(e + "/Open", [0, 0, 0], "Scale") for e in (EL, ER)]
                       + [hold(e + "/Cross", [1, 1, 1], "Scale") for e in (EL, ER)])
    # Victory: arms up and a little hop, beaming.
    out["Victory"] = clip(0.7, True, replace(
        pose(ll=(0, 0, 8), lr=(0, 0, -8)) + face(eyes=(1.1, 1.15, 1), mouth=(1.7, 2.4, 1)),
        pos(P, (0, [0, PELVIS_Y, 0]), (0.2, [0, PELVIS_Y + 0.12, 0]), (0.35, [0, PELVIS_Y + 0.14, 0]),
            (0.55, [0, PELVIS_Y, 0]), (0.7, [0, PELVIS_Y, 0])),
        rot(AL, (0, [0, 0, -125]), (0.35, [0, 0, -150]), (0.7, [0, 0, -125])),
        rot(AR, (0, [0, 0, 125]), (0.35, [0, 0, 150]), (0.7, [0, 0, 125])),
        rot(KL, (0, [0, 0, 0]), (0.35, [40, 0, 0]), (0.6, [0, 0, 0])),
        rot(KR, (0, [0, 0, 0]), (0.35, [40, 0, 0]), (0.6, [0, 0, 0])),
        rot(H, (0, [-10, 0, 0]), (0.35, [-15, 0, 0]), (0.7, [-10, 0, 0]))))
    return out


def controller():
    a = lambda n: {"asset": "Animation/Human/" + n}
    cond = lambda p, mode, threshold=None: dict({"parameter": p, "mode": mode},
                                                **({"threshold": threshold} if threshold is not None else {}))
    states = [{"name": "HangHold", "tag": "Caught", "clip": a("HangHold")},
              {"name": "HangKick", "tag": "Caught", "clip": a("HangKick")},
              {"name": "Release", "clip": a("Release")},
              {"name": "Fall", "tag": "Air", "clip": a("Fall")},
              {"name": "Land", "clip": a("Land")},
              {"name": "Locomotion", "tag": "Move", "blendParameter": "MoveSpeed",
               "blend": [{"clip": a("Stand"), "threshold": 0}, {"clip": a("Walk"), "threshold": 2}]},
              {"name": "Jump", "tag": "Air", "clip": a("Jump")},
              {"name": "Dead", "tag": "Dead", "clip": a("Dead")},
              {"name": "Victory", "tag": "Complete", "clip": a("Victory")}]
    t = lambda frm, to, conds=(), duration=0.15, exit_time=None: dict(
        {"from": frm, "to": to, "conditions": list(conds), "duration": duration},
        **({"exitTime": exit_time} if exit_time is not None else {}))
    transitions = [
        t("HangHold", "HangKick", [cond("Caught", "Equals", 1)], 0.25),
        t("HangKick", "HangHold", [cond("Caught", "Equals", 0)], 0.35),
        t("HangHold", "Release", [cond("Release", "If")], 0.08),
        t("HangKick", "Release", [cond("Release", "If")], 0.08),
        t("Release", "Fall", [], 0.12, 1),
        t("Release", "Land", [cond("Grounded", "If")], 0.06),
        t("Fall", "Land", [cond("Grounded", "If")], 0.06),
        t("Land", "Fall", [cond("Grounded", "IfNot")], 0.1),
        t("Land", "Locomotion", [], 0.15, 1),
        t("Locomotion", "Fall", [cond("Grounded", "IfNot")], 0.15),
        t("Jump", "Fall", [cond("Grounded", "IfNot")], 0.15, 1),
        t("Jump", "Land", [cond("Grounded", "If")], 0.06, 1),
    ]
    any_state = [
        {"to": "Dead", "conditions": [cond("Dead", "If")], "duration": 0},
        {"to": "Jump", "conditions": [cond("Jump", "If"), cond("Dead", "IfNot")], "duration": 0.05},
        {"to": "Victory", "conditions": [cond("Complete", "If"), cond("Dead", "IfNot")], "duration": 0.15},
    ]
    params = [{"name": "Caught", "type": "Int", "default": 0},
              {"name": "Release", "type": "Trigger"},
              {"name": "Release2", "type": "Trigger"},
              {"name": "Grounded", "type": "Bool", "default": False},
              {"name": "MoveSpeed", "type": "Float", "default": 0},
              {"name": "Dead", "type": "Bool", "default": False},
              {"name": "Complete", "type": "Trigger"},
              {"name": "Jump", "type": "Trigger"}]
    return {"type": "Engine.AnimatorController", "parameters": params,
            "layers": [{"name": "Base", "defaultState": "HangHold", "states": states, "transitions": transitions,
                        "anyStateTransitions": any_state}]}


# ---------------------------------------------------------------- the hostage

# Components of the hostage's root from the other parts of the game, in the order they wire up; each is
# listed once its type is registered (`tessera types`).
ACTOR_COMPONENTS = [{"type": "App.Game.Actor." + name} for name in
                    ("Controller", "Mover", "Jumper", "Warper", "Collider", "Damager", "Effector")]
# The knot is drawn as decorative rope tubes once the rope renderer exists; till then, as primitives.
ROPE_RENDERER = True
WAIST_Y = PELVIS_Y - 0.5


def ring_points(radius_x, radius_z, count, y=0.0):
    """Points round the waist, each turned so that its local y runs along the loop (a tube ring lies in
    its point's x-z plane)."""
    points = []
    for k in range(count + 1):
        a = 2 * math.pi * k / count
        # Tangent of the ellipse at a, in the x-z plane; yaw it into place, then tip local y onto it.
        tx, tz = -radius_x * math.sin(a), radius_z * math.cos(a)
        yaw = math.degrees(math.atan2(tx, tz))
        points.append({"name": "P%d" % k, "position": [round(radius_x * math.cos(a), 4), y, round(radius_z * math.sin(a), 4)],
                       "rotation": [90, round(yaw, 3), 0]})
    return points


def knot():
    # The hanging ropes' own material, so the knot reads as their end and fades with them.
    rope = {"asset": "Materials/Rope"}
    node = {"name": "Rope", "id": "knot", "position": [0, WAIST_Y, 0],
            "components": [{"type": "Engine.RigidBody", "mass": 0.1, "isKinematic": True},
                           {"type": "Engine.BoxCollider", "enabled": False, "size": [0.32, 0.08, 0.26]}]}
    if not ROPE_RENDERER:
        node["children"] = [
            shape("Band", "Cylinder", [0, 0, 0], [0.3, 0.035, 0.23], "Rope"),
            shape("Knot", "Sphere", [0.05, 0, 0.115], [0.06, 0.06, 0.05], "Rope"),
            shape("End", "Capsule", [0.07, -0.05, 0.12], [0.025, 0.05, 0.025], "Rope", rot=[0, 0, 20])]
        return node

    # Each tube runs through its own children, which the release pushes outwards so the loops slip off.
    def tube(name, points, radius):
        return {"name": name, "id": name.lower(),
                "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer", "_Materials": [rope]},
                               {"type": "App.Game.Rope.RopeRenderer", "_Radius": radius, "_Corner": 6,
                                "_StaticRoot": {"ref": name.lower()}}],
                "children": points}
    loop = ring_points(0.15, 0.12, 10)
    second = ring_points(0.155, 0.125, 10, y=-0.035)
    tail = [{"name": "T%d" % k, "position": [0.05 + 0.01 * k, -0.03 * k, 0.125], "rotation": [0, 0, 10 * k]} for k in range(4)]
    node["children"] = [tube("Loop", loop, 0.018), tube("Loop2", second, 0.018), tube("Tail", tail, 0.016)]
    return node


def hostage():
    root = {"name": "Human",
            "components": [{"type": "App.Game.Actor.Provider", "_Identifier": "Human"},
                           {"type": "Engine.RigidBody", "mass": 1, "angularDrag": 0.5,
                            "collisionDetectionMode": "Continuous"},
                           {"type": "Engine.BoxCollider", "size": [0.5, 1.0, 0.4]}]
            + ACTOR_COMPONENTS
            + [{"type": "App.Game.Actor.SkinChanger", "_DataAvatar": {"asset": "Data/DataAvatar"}},
               {"type": "App.Game.Actor.Animator"},
               {"type": "App.Game.Actor.RopeFixer", "_Rope": {"ref": "knot"}}],
            "children": [{"template": "Templates/Skin/Human01", "name": "Human01"}, knot()]}
    return {"type": "Template", "root": root}


def main():
    for key, c in SKINS.items():
        for part in ("Skin", "Shirt", "Trousers", "Hair", "Shoes"):
            write("Materials/Human/%s%s.json" % (key, part), material(c[part.lower()]))
        write("Templates/Skin/%s.json" % key, skin(key, c))
    for name, color in SHARED.items():
        write("Materials/Human/%s.json" % name, material(color))
    write("Materials/Human/Body.json", material([1.0, 1.0, 1.0]))
    write("Materials/Human/Sweat.json", {"type": "Engine.Material", "_Shader": "lit", "_Color": [0.55, 0.82, 1.0, 1]})
    for name, data in clips().items():
        write("Animation/Human/%s.json" % name, data)
    write("Animation/Human/Human.json", controller())
    write("Templates/Actor/Human.json", hostage())




if __name__ == "__main__":
    main()
