#!/usr/bin/env bash
# Stage 1 in a real window driven by real input: xdotool drags the mouse across the rope where the stage
# puts it on screen, and the run's trace must hold the cut and the completion. Exit 77: no display or no
# xdotool here, so nothing could be tried.
set -euo pipefail
tessera=$1 content=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null 2>&1; then
  echo "skipped: needs a display (DISPLAY) and xdotool"
  exit 77
fi

rm -rf "$work" && mkdir -p "$work"
trace=$work/trace.jsonl
"$tessera" play --stage 1 --trace "$trace" --frames 1500 --data-dir "$work/data" --content "$content" \
  >"$work/play.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=
for _ in $(seq 1 100); do
  wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  kill -0 $pid 2>/dev/null || { cat "$work/play.log"; echo "FAIL: tessera play exited before its window showed"; exit 1; }
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: no window of tessera play appeared"; exit 1; }

# Wait until the stage is being played, so the drag is not spent on a scene still loading.
for _ in $(seq 1 100); do
  grep -q '"status":"Play"' "$trace" 2>/dev/null && break
  sleep 0.1
done
grep -q '"status":"Play"' "$trace" || { echo "FAIL: the game status never became Play"; cat "$trace"; exit 1; }
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$wid")"
mapfile -t points < <(python3 "$here/world_to_window.py" "$content" 1 "$WIDTH" "$HEIGHT")
[ ${#points[@]} -ge 2 ] || { echo "FAIL: the stroke has fewer than two points"; exit 1; }

read -r x y <<<"${points[0]}"
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.1
xdotool mousedown 1
for p in "${points[@]:1}"; do
  read -r x y <<<"$p"
  # A pause per point, so that the game sees the pointer at each of them for a few frames.
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.05
done
xdotool mouseup 1

for _ in $(seq 1 200); do
  grep -q '"status":"Complete"' "$trace" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done

status=0
grep -q '"event":"cut"' "$trace" || { echo "FAIL: the trace holds no cut"; status=1; }
grep -q '"status":"Complete"' "$trace" || { echo "FAIL: the trace holds no Complete status"; status=1; }
[ $status -eq 0 ] && echo "cut and completed: $(grep -c '' "$trace") trace lines"
[ $status -eq 0 ] || cat "$trace"
exit $status
