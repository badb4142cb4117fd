#!/usr/bin/env bash
# The monkey for as long as asked: seeds FIRST_SEED, FIRST_SEED+1, ... (default 1), each a run of
# STEPS steps (default 3000), until HOURS virtual hours have been played.
#   tests/monkey/run.sh BUILD_DIR HOURS [FIRST_SEED]
# Prints a line per seed and the totals: virtual hours, steps, lives, restarts, kills, quits,
# results, faults. A faulty seed is reported with its step and the command that replays it, and
# the run goes on with the next seed; the exit status is 1 when any seed found a fault.
set -uo pipefail

build=${1:?usage: tests/monkey/run.sh BUILD_DIR HOURS [FIRST_SEED]}
hours=${2:?usage: tests/monkey/run.sh BUILD_DIR HOURS [FIRST_SEED]}
seed=${3:-1}
steps=${STEPS:-3000}
monkey="$build/tests/monkey/monkey"
[ -x "$monkey" ] || { echo "the monkey is not built: $monkey (cmake --build $build --target monkey)" >&2; exit 2; }

started=$(date +%s)
played=0 total_steps=0 lives=0 restarts=0 kills=0 io_kills=0 quits=0 results=0 seeds=0 faults=0
failed_seeds=
while awk -v p="$played" -v h="$hours" 'BEGIN { exit !(p < h) }'; do
    out=$("$monkey" run --seed "$seed" --steps "$steps" 2>&1)
    status=$?
    seeds=$((seeds + 1))
    line=$(printf '%s\n' "$out" | grep "^monkey: seed $seed:")
    if [ $status -ne 0 ] || [ -z "$line" ]; then
        faults=$((faults + 1))
        failed_seeds+=" $seed"
        printf '%s\n' "$out" | grep -v '^\[' | tail -40
    else
        echo "$line"
        # "monkey: seed N: S steps, H virtual hours, L lives, R restarts, K kills (I at a file
        # operation), Q quits, X results journaled, C screens"
        read -r s h l r k i q x < <(printf '%s\n' "$line" | sed -E 's/.*: ([0-9]+) steps, ([0-9.]+) virtual hours, ([0-9]+) lives, ([0-9]+) restarts, ([0-9]+) kills \(([0-9]+) at a file operation\), ([0-9]+) quits, ([0-9]+) results.*/\1 \2 \3 \4 \5 \6 \7 \8/')
        total_steps=$((total_steps + s)) lives=$((lives + l)) restarts=$((restarts + r))
        kills=$((kills + k)) io_kills=$((io_kills + i)) quits=$((quits + q)) results=$((results + x))
        played=$(awk -v a="$played" -v b="$h" 'BEGIN { printf "%.2f", a + b }')
    fi
    seed=$((seed + 1))
done
echo "monkey run.sh: $seeds seeds from ${3:-1}, $played virtual hours, $total_steps steps, $lives lives," \
     "$restarts restarts, $kills kills ($io_kills at a file operation), $quits quits, $results results journaled," \
     "$faults faults${failed_seeds:+ (seeds$failed_seeds)}, $(( $(date +%s) - started )) s"
[ $faults -eq 0 ]
