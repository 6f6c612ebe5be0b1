#!/usr/bin/env bash
# The same headless plays through the native tessera and through tessera-node.js under node, each with a
# seed and its strokes: every trace and save file must be equal byte for byte.
# Usage: scripts/web-parity.sh [NATIVE_EXE] [NODE_APP]; exits 1 naming the first file that differs and where.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NATIVE="${1:-$ROOT/build/release/apps/tessera/tessera}"
NODE_APP="${2:-$ROOT/build/web/tessera-node.js}"
WORK="${WORK:-$ROOT/build/web/parity}"
NODE="${NODE:-node}"

for f in "$NATIVE" "$NODE_APP"; do
  [ -f "$f" ] || { echo "web-parity: $f is missing: build it first (make build, make web)" >&2; exit 1; }
done
rm -rf "$WORK"
mkdir -p "$WORK"

# Every play starts from a copy of one save, made here natively: a fresh save draws its installation GUID
# from the system's entropy (in seeded runs too, so that installations differ), which no two runs share.
# Starting from it also checks that the web build reads the native build's save.
"$NATIVE" play --stage 1 --solution --headless --data-dir "$WORK/start" >/dev/null ||
  { echo "web-parity: the native run that makes the starting save failed" >&2; exit 1; }

# A cut that is not the stage's own solution: it plays on to whatever the ropes do.
cat >"$WORK/strokes.json" <<'JSON'
{"strokes": [{"Frame": 40, "Points": [[-2.0, 3.2], [-1.2, 3.3], [-0.4, 3.4], [0.4, 3.5], [1.2, 3.6], [2.0, 3.7]]},
             {"Frame": 200, "Points": [[2.0, 2.0], [1.0, 2.5], [0.0, 3.0], [-1.0, 3.5]]}]}
JSON

# name, then the arguments after the executable; TRACE and DATA stand for each side's own files.
PLAYS=(
  "drag|run --headless --frames 600 --input $ROOT/tests/fixtures/input/drag.json --seed 3 --trace TRACE --data-dir DATA"
  "stages|play --stages 1-3 --solution --headless --seed 7 --trace TRACE --data-dir DATA"
  "strokes|play --stage 2 --strokes $WORK/strokes.json --headless --frames 600 --seed 11 --trace TRACE --data-dir DATA"
)

# system.bin: bytes 4-7 hold the version, 16-80 the digest's length and its 64 digits.
same_fields() {
  cmp -i 4 -n 4 "$1" "$2" && cmp -i 16 -n 65 "$1" "$2" && [ "$(stat -c %s "$1")" = "$(stat -c %s "$2")" ]
}

failed=0
for entry in "${PLAYS[@]}"; do
  name="${entry%%|*}"
  args="${entry#*|}"
  for side in native web; do
    dir="$WORK/$name/$side"
    mkdir -p "$dir"
    cp -r "$WORK/start" "$dir/data"
    a="${args//TRACE/$dir/trace.jsonl}"
    a="${a//DATA/$dir/data}"
    # shellcheck disable=SC2086
    if [ "$side" = native ]; then run=("$NATIVE" $a); else run=("$NODE" "$NODE_APP" $a); fi
    if ! "${run[@]}" >"$dir/stdout" 2>"$dir/stderr"; then
      echo "web-parity: $name: the $side run failed: ${run[*]}" >&2
      tail -5 "$dir/stderr" >&2
      failed=1
      continue 2
    fi
  done
  # The trace, the save files and what the run printed; the listing first, so a missing file is named.
  (cd "$WORK/$name/native" && find . -type f ! -name stderr | sort) >"$WORK/$name/native.files"
  (cd "$WORK/$name/web" && find . -type f ! -name stderr | sort) >"$WORK/$name/web.files"
  if ! diff -u "$WORK/$name/native.files" "$WORK/$name/web.files" >"$WORK/$name/files.diff"; then
    echo "web-parity: $name: the two runs wrote different files:" >&2
    cat "$WORK/$name/files.diff" >&2
    failed=1
    continue
  fi
  same=0
  while read -r f; do
    if [[ "$f" == */system.bin* ]]; then
      # Its five fillers are random by design; the version and the digest of game.bin are compared.
      compare=(same_fields "$WORK/$name/native/$f" "$WORK/$name/web/$f")
    else
      compare=(cmp "$WORK/$name/native/$f" "$WORK/$name/web/$f")
    fi
    if cmp_out="$("${compare[@]}" 2>&1)"; then
      same=$((same + 1))
    else
      # cmp says "… differ: byte N, line L", or "EOF on FILE after byte N" when one is a prefix of the other.
      echo "web-parity: $name: ${f#./} differs at ${cmp_out##*: }" >&2
      failed=1
    fi
  done <"$WORK/$name/native.files"
  [ "$same" -gt 0 ] && echo "web-parity: $name: $same files equal byte for byte"
done
if [ "$failed" != 0 ]; then
  echo "web-parity: FAILED (both sides' files are under $WORK)" >&2
  exit 1
fi
echo "web-parity: native and web runs agree"
