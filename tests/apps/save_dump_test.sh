#!/bin/sh
# `tessera save dump` as a maintainer meets it: what it prints, its exit status, and its one-line errors.
# usage: save_dump_test.sh TESSERA WORKDIR
set -u
tessera=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

# expect NAME STATUS STDERR-PATTERN STDOUT-PATTERN -- COMMAND...: patterns are grep -E, empty means "nothing".
expect() {
    name=$1 status=$2 err=$3 out=$4
    shift 5
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    ok=1
    [ "$got" -eq "$status" ] || ok=0
    if [ -z "$err" ]; then [ ! -s "$work/err" ] || ok=0; else
        [ "$(wc -l <"$work/err")" -eq 1 ] && grep -Eq "$err" "$work/err" || ok=0; fi
    if [ -z "$out" ]; then [ ! -s "$work/out" ] || ok=0; else grep -Eq "$out" "$work/out" || ok=0; fi
    if [ "$ok" -eq 0 ]; then
        failures=$((failures + 1))
        echo "FAIL $name: exit $got (expected $status)"
        sed 's/^/  stderr: /' "$work/err"
        head -5 "$work/out" | sed 's/^/  stdout: /'
    fi
}

data=$work/data
"$tessera" run --headless --frames 1 --data-dir "$data" >/dev/null || { echo "FAIL: no save to start from"; exit 1; }
cp "$data/game.bin" "$work/good.game" && cp "$data/system.bin" "$work/good.system"

expect "good pair" 0 "" '"PlayingStageNo": 1' -- "$tessera" save dump --data-dir "$data"

truncate -s 16 "$data/game.bin"
expect "damaged, no backup" 1 "^tessera: $data/game.bin does not match the digest in system.bin; the next start sets the pair aside as \*.rejected and starts over from defaults$" "" \
    -- "$tessera" save dump --data-dir "$data"
cp "$work/good.game" "$data/game.bin.bak" && cp "$work/good.system" "$data/system.bin.bak"
expect "damaged, good backup" 1 "restores the backup pair game.bin.bak \(printed\)$" '"Round": 1' -- "$tessera" save dump --data-dir "$data"
[ -f "$data/game.bin.rejected" ] && { failures=$((failures + 1)); echo "FAIL: dump changed the folder"; }

rm "$data/system.bin"
expect "system.bin missing" 1 "^tessera: $data/system.bin is missing, so game.bin has no digest" '"Round"' -- "$tessera" save dump --data-dir "$data"
rm "$data/game.bin"
expect "pair lost, backup left" 1 "^tessera: $data/game.bin and system.bin are missing; .* restores the backup pair" '"Round"' -- "$tessera" save dump --data-dir "$data"
rm -f "$data"/*.bak
expect "empty folder" 1 "^tessera: $data/game.bin: no save yet" "" -- "$tessera" save dump --data-dir "$data"

cp "$work/good.system" "$data/system.bin.new" && cp "$work/good.game" "$data/game.bin.new"
expect "interrupted save, completed by the next start" 0 "" '"Round": 1' -- "$tessera" save dump --data-dir "$data"

expect "no data folder by default" 1 "^tessera: $work/nowhere/tessera: no data folder yet" "" \
    -- env XDG_DATA_HOME="$work/nowhere" "$tessera" save dump
grep -q -- "--data-dir" "$work/err" && { failures=$((failures + 1)); echo "FAIL: blames --data-dir although none was given"; }
expect "no such --data-dir" 2 "^tessera: --data-dir: no folder '$work/nowhere'$" "" -- "$tessera" save dump --data-dir "$work/nowhere"
expect "empty --data-dir" 2 "^tessera: option --data-dir needs a value, got ''$" "" -- "$tessera" save dump --data-dir ""
expect "no sub-command" 2 "^tessera: save needs a sub-command: dump$" "" -- "$tessera" save

[ "$failures" -eq 0 ] && echo "save dump: all cases pass"
exit "$failures"
