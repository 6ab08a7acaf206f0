#!/usr/bin/env bash
# Whole-process figures of the demo scene against a minimal SDL2 + OpenGL program (bench/reference),
# side by side in one run: time from start-up to the first frame shown, median and 99th-percentile frame
# time over 600 frames at 720 x 1280, and peak memory. Two modes: a window under Xvfb, and offscreen
# (EGL, no X server). Prints each figure, the game / reference ratio, and whether it is within 1.5x.
#
#   cmake --preset release && cmake --build --preset release --target macaron-shop reference_window
#   bench/window_bench.sh [BUILD_DIR] [RUNS]      # defaults: build/release, 3 runs (medians reported)
#
# The runs are interleaved (game window, reference window, game offscreen, reference offscreen, again),
# so a busy machine slows both programs alike; ratios are steadier than the absolute figures.
# Frame time is the work of one frame (events, update, draw, swap), without the wait of the 60 fps cap,
# which both programs apply under Xvfb (software GL there accepts vsync and does not wait). A frame is
# only done when the GPU has done it, so both programs end every timed frame with glFinish, in both
# modes: after the swap in the window, after the draw offscreen (where there is no swap and the commands
# would otherwise only be queued). The game does so only with --report-timing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${2:-3}"
game="$build/src/app/macaron-shop"
reference="$build/bench/reference_window"
frames=600
size=720x1280
limit=1.5

source bench/bench_common.sh
bench_require "$game" "$reference"

bench_make_work

bench_start_xvfb

use_time=0
[[ -x /usr/bin/time ]] && use_time=1

# Runs one configuration once; prints "first median p99 peak_kib".
measure() {
  local log="$work/run.log"
  if (( use_time )); then
    /usr/bin/time -v "$@" 2>"$log" >/dev/null
  else
    "$@" 2>"$log" >/dev/null
  fi
  local first median p99 peak
  first="$(sed -nE 's/^first frame at ([0-9.]+) ms$/\1/p' "$log")"
  median="$(sed -nE 's/^frame time median ([0-9.]+) ms.*/\1/p' "$log")"
  p99="$(sed -nE 's/.*p99 ([0-9.]+) ms.*/\1/p' "$log")"
  if (( use_time )); then
    peak="$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' "$log")"
  else
    peak="$(sed -nE 's/^peak memory ([0-9]+) KiB$/\1/p' "$log")"
  fi
  if [[ -z "$first" || -z "$median" || -z "$p99" || -z "$peak" ]]; then
    echo "could not read the figures of: $*" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$first $median $p99 $peak"
}

data="$work/data"
game_window=(env DISPLAY="$display" "$game" --scene demo --window "$size" --frames "$frames" --report-timing
  --data-dir "$data")
reference_window=(env DISPLAY="$display" "$reference" --window "$size" --frames "$frames")
game_offscreen=(env -u DISPLAY "$game" --headless --scene demo --window "$size" --screenshot "$work/offscreen.png"
  --frames "$frames" --report-timing --data-dir "$data")
reference_offscreen=(env -u DISPLAY "$reference" --offscreen --window "$size" --frames "$frames")
configurations=(game_window reference_window game_offscreen reference_offscreen)

# Every round runs each configuration once, game and reference back to back, so load from other work on
# the machine falls on both alike rather than on whichever happened to run during it.
for name in "${configurations[@]}"; do
  : >"$work/$name.runs"
done
for _ in $(seq "$runs"); do
  for name in "${configurations[@]}"; do
    declare -n command="$name"
    measure "${command[@]}" >>"$work/$name.runs"
    unset -n command
  done
done

# The median over the runs of each of the four figures.
median_of_runs() {
  local all="$work/$1.runs"
  local column values
  for column in 1 2 3 4; do
    values="$(awk -v c="$column" '{ print $c }' "$all" | sort -g)"
    awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%s ", $1 }' <<<"$values"
  done
  echo
}

declare -A figures
for name in "${configurations[@]}"; do
  figures[$name]="$(median_of_runs "$name")"
done

echo "Demo scene vs reference, $size, $frames frames, median of $runs runs$( (( use_time )) || echo ', peak memory from VmHWM')"
printf '%-10s %-22s %12s %12s %8s %s\n' mode figure game reference ratio "within ${limit}x"
worst=0
names=("first frame (ms)" "frame median (ms)" "frame p99 (ms)" "peak memory (KiB)")
for mode in window offscreen; do
  read -r -a game_values <<<"${figures[game_$mode]}"
  read -r -a reference_values <<<"${figures[reference_$mode]}"
  for i in 0 1 2 3; do
    ratio="$(awk -v a="${game_values[$i]}" -v b="${reference_values[$i]}" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
    verdict="$(awk -v r="$ratio" -v l="$limit" 'BEGIN { print (r <= l ? "yes" : "NO") }')"
    [[ "$verdict" == "NO" ]] && worst=1
    printf '%-10s %-22s %12s %12s %8s %s\n' "$mode" "${names[$i]}" "${game_values[$i]}" "${reference_values[$i]}" \
      "$ratio" "$verdict"
  done
done
exit "$worst"
