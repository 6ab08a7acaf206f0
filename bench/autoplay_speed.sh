#!/usr/bin/env bash
# How much faster than a person the headless bot plays. Runs the release build's bot for 1 play and
# for PLAYS plays (perfect skill, seed 3), each RUNS times, and takes the median machine time (user +
# system CPU seconds) of each. A play's game time is the frames it ran at 1/60 s (the log's "ran N
# frames" line): that is the time the same order takes a person. Prints orders per second, game
# seconds per order and the times real time, once for the whole process (start-up included) and once
# for the plays alone (the 1-play run subtracted: start-up and the first order's lead-in excluded).
#
# Usage: bench/autoplay_speed.sh [PLAYS] [RUNS] [PROGRAM]
#   PROGRAM defaults to build/release/src/app/macaron-shop, built first; pass another binary to
#   compare (it is then run as it is).
set -u
cd "$(dirname "$0")/.."
plays="${1:-51}"
runs="${2:-5}"
program="${3:-}"
if [[ -z "$program" ]]; then
  taskset -c 1-10 cmake --preset release >/dev/null || exit 1
  taskset -c 1-10 cmake --build --preset release -j4 --target macaron-shop >/dev/null || exit 1
  program=build/release/src/app/macaron-shop
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: prints "<cpu seconds> <frames>".
run_once() {
  local count="$1" data="$work/data"
  rm -rf "$data"
  /usr/bin/time -f '%U %S' -o "$work/time" taskset -c 1-10 "$program" --headless --autoplay "$count" \
    --skill perfect --seed 3 --data-dir "$data" >"$work/out" 2>"$work/err" || {
    echo "autoplay_speed: $program --autoplay $count failed: $(tail -n 3 "$work/err")" >&2
    exit 1
  }
  local frames
  frames="$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$data/macaron-shop.log" | tail -n 1)"
  [[ -n "$frames" ]] || { echo "autoplay_speed: no 'ran N frames' line in the log" >&2; exit 1; }
  awk -v f="$frames" '{ printf "%.4f %d\n", $1 + $2, f }' "$work/time"
}

# The median of RUNS runs of one length: "<cpu seconds> <frames>" (the frames never vary by run).
median_of() {
  local count="$1" i
  for ((i = 0; i < runs; i++)); do run_once "$count" || exit 1; done |
    sort -n | awk '{ t[NR] = $1; f = $2 } END { printf "%.4f %d\n", t[int((NR + 1) / 2)], f }'
}

read -r t1 f1 < <(median_of 1)
read -r tn fn < <(median_of "$plays")
echo "autoplay_speed: $program, skill perfect, seed 3, median of $runs runs"
echo "1 play:   $f1 frames, $t1 s of machine time"
echo "$plays plays: $fn frames, $tn s of machine time"
awk -v n="$plays" -v t1="$t1" -v f1="$f1" -v tn="$tn" -v fn="$fn" 'BEGIN {
  game = fn / 60.0
  printf "with start-up:    %.1f orders/s, %.2f game s/order, %.0fx real time\n", n / tn, game / n, game / tn
  dt = tn - t1; dg = (fn - f1) / 60.0
  printf "without start-up: %.1f orders/s, %.2f game s/order, %.0fx real time (%.2f us/frame)\n",
    (n - 1) / dt, dg / (n - 1), dg / dt, dt * 1e6 / (fn - f1)
}'
