#!/usr/bin/env bash
# The real game at every station against a minimal SDL2 + OpenGL program (bench/reference), side by
# side in one run: the bot plays whole orders on the simulated clock with --report-timing, which splits
# the frames by the station the game showed. Per station: the game's median and 99th-percentile frame
# time against the reference's (over 600 frames of its own), the ratio and whether it is within 1.5x;
# then start-up to the first frame (within 1.0x) and peak memory (within 1.2x). Two modes: a window
# under Xvfb, and offscreen (EGL, no X server), where --screenshot makes the headless run draw every
# frame offscreen.
#
#   cmake --preset release && cmake --build --preset release --target macaron-shop reference_window
#   bench/station_bench.sh [BUILD_DIR] [RUNS] [PLAYS]   # defaults: build/release, 3 runs, 3 plays
#
# Three plays from a fresh data folder, so the repayment story (the partner's first visit, before the
# third order) is among the stations. Each run starts from a fresh folder, so every run plays the same.
# The runs are interleaved as in bench/window_bench.sh (game window, reference window, game offscreen,
# reference offscreen, again): load from other work falls on both programs alike. Figures are medians
# over the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${2:-3}"
plays="${3:-3}"
game="$build/src/app/macaron-shop"
reference="$build/bench/reference_window"
frames=600
size=720x1280
frame_limit=1.5
start_limit=1.0
memory_limit=1.2
stations=(logo counter color dough oven fruit filling box result story)

source bench/bench_common.sh
bench_require "$game" "$reference"

bench_make_work

bench_start_xvfb

use_time=0
[[ -x /usr/bin/time ]] && use_time=1

# Runs one configuration once and prints its figures, one "name median p99" line per station (the
# reference's frames count as the station "all"), then "first MS" and "peak KIB".
measure() {
  local log="$work/run.log"
  if (( use_time )); then
    /usr/bin/time -v "$@" 2>"$log" >/dev/null
  else
    "$@" 2>"$log" >/dev/null
  fi
  local first peak
  first="$(sed -nE 's/^first frame at ([0-9.]+) ms$/\1/p' "$log")"
  if (( use_time )); then
    peak="$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' "$log")"
  else
    peak="$(sed -nE 's/^peak memory ([0-9]+) KiB$/\1/p' "$log")"
  fi
  local lines
  lines="$(sed -nE 's/^frame time median ([0-9.]+) ms, p99 ([0-9.]+) ms.*/all \1 \2/p;
                   s/^station ([a-z]+) frame median ([0-9.]+) ms, p99 ([0-9.]+) ms.*/\1 \2 \3/p' "$log")"
  if [[ -z "$first" || -z "$peak" || -z "$lines" ]]; then
    echo "could not read the figures of: $*" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$lines"
  echo "first $first"
  echo "peak $peak"
}

# A fresh data folder per game run.
data_count=0

bot=(--autoplay "$plays" --skill perfect --seed 3 --report-timing)
run_game_window() {
  data_count=$((data_count + 1))
  measure env DISPLAY="$display" "$game" --window "$size" "${bot[@]}" --simulated-clock --data-dir "$work/data-$data_count"
}
run_reference_window() {
  measure env DISPLAY="$display" "$reference" --window "$size" --frames "$frames"
}
run_game_offscreen() {
  data_count=$((data_count + 1))
  measure env -u DISPLAY "$game" --headless --window "$size" "${bot[@]}" --screenshot "$work/offscreen.png" \
    --data-dir "$work/data-$data_count"
}
run_reference_offscreen() {
  measure env -u DISPLAY "$reference" --offscreen --window "$size" --frames "$frames"
}
configurations=(game_window reference_window game_offscreen reference_offscreen)

for name in "${configurations[@]}"; do
  : >"$work/$name.runs"
done
for _ in $(seq "$runs"); do
  for name in "${configurations[@]}"; do
    "run_$name" >>"$work/$name.runs"
  done
done

# The median over the runs of one figure: _file _name _column (2: median or the single value, 3: p99).
figure() {
  awk -v name="$2" -v column="$3" '$1 == name { print $column }' "$work/$1.runs" | sort -g |
    awk '{ values[NR] = $1 } END { if (NR > 0) print values[int((NR + 1) / 2)] }'
}

worst=0
row() {  # mode figure game reference limit
  local ratio verdict
  ratio="$(awk -v a="$3" -v b="$4" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  verdict="$(awk -v r="$ratio" -v l="$5" 'BEGIN { print (r <= l ? "yes" : "NO") }')"
  [[ "$verdict" == "NO" ]] && worst=1
  printf '%-10s %-26s %12s %12s %8s %s\n' "$1" "$2" "$3" "$4" "$ratio" "$verdict (${5}x)"
}

echo "Game stations (--autoplay $plays --skill perfect --seed 3) vs reference ($frames frames), $size," \
  "median of $runs runs$( (( use_time )) || echo ', peak memory from VmHWM')"
printf '%-10s %-26s %12s %12s %8s %s\n' mode figure game reference ratio within
for mode in window offscreen; do
  reference_median="$(figure "reference_$mode" all 2)"
  reference_p99="$(figure "reference_$mode" all 3)"
  for station in "${stations[@]}"; do
    median="$(figure "game_$mode" "$station" 2)"
    [[ -n "$median" ]] || continue
    row "$mode" "$station median (ms)" "$median" "$reference_median" "$frame_limit"
    row "$mode" "$station p99 (ms)" "$(figure "game_$mode" "$station" 3)" "$reference_p99" "$frame_limit"
  done
  row "$mode" "all frames median (ms)" "$(figure "game_$mode" all 2)" "$reference_median" "$frame_limit"
  row "$mode" "all frames p99 (ms)" "$(figure "game_$mode" all 3)" "$reference_p99" "$frame_limit"
  row "$mode" "first frame (ms)" "$(figure "game_$mode" first 2)" "$(figure "reference_$mode" first 2)" "$start_limit"
  row "$mode" "peak memory (KiB)" "$(figure "game_$mode" peak 2)" "$(figure "reference_$mode" peak 2)" "$memory_limit"
done
exit "$worst"
