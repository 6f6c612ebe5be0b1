#!/usr/bin/env python3
"""The layer check catches what it is for: each case plants one include in a small tree (or in a copy of
the real one) and expects the check to fail naming the file, the line and both folders, or to pass."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "check_layers.py")

ENGINE_LAYERS = "# bottom first\nMath\nReact\nCore\nPhysics Render\n"
GAME_LAYERS = "Core\nUtility\nApp/Manager\nApp/Game\nApp/Presenter\nApp\n"


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


# (what, planted file, its text, expected exit status, text the report must hold)
CASES = [
    ("down is fine", "engine/Core/A.h", '#include "engine/Math/M.h"\n', 0, "includes follow"),
    ("its own folder is fine", "engine/Core/A.cpp", '#include "engine/Core/A.h"\n', 0, "includes follow"),
    ("up one layer", "engine/React/S.cpp", '// why\n#include "engine/Core/C.h"\n', 1,
     "engine/React/S.cpp:2: engine/React -> engine/Core (a higher layer"),
    ("within one layer", "engine/Physics/P.h", '#include "engine/Render/R.h"\n', 1,
     "engine/Physics/P.h:1: engine/Physics -> engine/Render (the same layer"),
    ("the engine knows no game", "engine/Math/V.h", '#include "game/Core/X.h"\n', 1,
     "engine/Math/V.h:1: engine/Math -> game (game sits above engine)"),
    ("the game core knows no app", "game/Core/F.cpp", '#include "game/App/Manager/G.h"\n', 1,
     "game/Core/F.cpp:1: game/Core -> game/App/Manager (a higher layer"),
    ("a stage object reaches no panel", "game/App/Game/Rope.cpp", '#include "game/App/Presenter/P.h"\n', 1,
     "game/App/Game/Rope.cpp:1: game/App/Game -> game/App/Presenter"),
    ("a file directly under App is the App layer", "game/Utility/T.h", '#include "game/App/L.h"\n', 1,
     "game/Utility/T.h:1: game/Utility -> game/App (a higher layer"),
    ("the executable is above everything", "game/Utility/U.cpp", '#include "apps/tessera/Options.h"\n', 1,
     "game/Utility/U.cpp:1: game/Utility -> apps"),
]


def small_tree(root):
    write(root, "engine/LAYERS", ENGINE_LAYERS)
    write(root, "game/LAYERS", GAME_LAYERS)
    write(root, "engine/Math/M.h", "#pragma once\n")
    write(root, "game/Core/Ok.h", '#include "engine/Core/A.h"\n')


def main():
    failures = []
    for what, path, text, status, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            small_tree(root)
            write(root, path, text)
            code, report = run(root)
            if code != status or expected not in report:
                failures.append(f"{what}: exit {code}, expected {status} and '{expected}' in:\n{report}")

    # The real tree passes as it is, and fails once one upward include is planted in a copy of it.
    with tempfile.TemporaryDirectory() as root:
        for tree in ("engine", "game"):
            shutil.copytree(os.path.join(SOURCE, tree), os.path.join(root, tree),
                            ignore=shutil.ignore_patterns("*.txt"))
        code, report = run(root)
        if code != 0:
            failures.append(f"the real tree: exit {code}:\n{report}")
        math = os.path.join(root, "engine", "Math", "Math.h")
        with open(math, encoding="utf-8") as f:
            lines = f.readlines()
        lines.insert(2, '#include "engine/UI/Canvas.h"\n')
        with open(math, "w", encoding="utf-8") as f:
            f.writelines(lines)
        code, report = run(root)
        if code != 1 or "engine/Math/Math.h:3: engine/Math -> engine/UI (a higher layer" not in report:
            failures.append(f"planted in the real tree: exit {code}:\n{report}")

    for failure in failures:
        print("FAIL", failure)
    print(f"{len(CASES) + 2 - len(failures)} of {len(CASES) + 2} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
