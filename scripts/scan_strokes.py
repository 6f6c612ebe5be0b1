#!/usr/bin/env python3
# How far a stage's own solution can be mistimed or misplaced and still win: plays it headless with every
# stroke shifted by each frame offset in a range (and optionally moved in x or y) and prints one outcome each.
import argparse
import concurrent.futures
import json
import os
import subprocess
import tempfile


def solution_of(layout):
    for c in json.load(open(layout))["root"].get("components", []):
        if c.get("type") == "Develop.Solution":
            return c["_Strokes"]
    raise SystemExit(f"{layout}: no Develop.Solution")


def play(tessera, content, stage, strokes, frames):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump({"strokes": strokes}, f)
        name = f.name
    try:
        cmd = [tessera, "play", "--stage", str(stage), "--strokes", name, "--headless", "--frames", str(frames)]
        if content:
            cmd += ["--content", content]
        out = subprocess.run(cmd, capture_output=True, text=True).stdout.strip().splitlines()
        return out[-1] if out else "no output"
    finally:
        os.unlink(name)


def shifted(strokes, frames, dx, dy):
    return [{"Frame": s["Frame"] + frames, "Points": [[p[0] + dx, p[1] + dy] for p in s["Points"]]} for s in strokes]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stage", type=int, required=True)
    ap.add_argument("--layout", help="layout file (default content/Data/Layout/StageN.json)")
    ap.add_argument("--content", default="content")
    ap.add_argument("--tessera", default="build/release/apps/tessera/tessera")
    ap.add_argument("--range", type=int, default=8, help="frame shifts from -R to +R")
    ap.add_argument("--offset", type=float, default=0.1, help="also each x and y offset of this size at shift 0")
    ap.add_argument("--frames", type=int, default=1500)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    strokes = solution_of(a.layout or os.path.join(a.content, "Data", "Layout", f"Stage{a.stage}.json"))
    cases = [(f, 0.0, 0.0) for f in range(-a.range, a.range + 1)]
    cases += [(0, -a.offset, 0.0), (0, a.offset, 0.0), (0, 0.0, -a.offset), (0, 0.0, a.offset)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda c: play(a.tessera, a.content, a.stage, shifted(strokes, *c), a.frames), cases))
    lost = 0
    for (f, dx, dy), r in zip(cases, results):
        won = r.startswith("outcome Complete")
        lost += not won
        print(f"stage {a.stage} shift {f:+d} dx {dx:+.2f} dy {dy:+.2f}: {r}{'' if won else '  <-- not won'}")
    print(f"stage {a.stage}: {len(cases) - lost}/{len(cases)} won")


if __name__ == "__main__":
    main()
