#!/usr/bin/env bash
# Peak memory and start-up of the real game: headless peak after a number of bot plays, and the main
# scene at the counter in a window under Xvfb and offscreen (EGL) against bench/reference, side by side
# in one run: peak memory (VmHWM through /usr/bin/time) and the time to the first frame.
#
#   cmake --preset release && cmake --build --preset release --target macaron-shop reference_window
#   taskset -c 1-10 bench/memory_bench.sh [BUILD_DIR] [PLAYS...]   # defaults: build/release, 1 50 1000
#
# Each window figure is the median of three interleaved runs (game, reference, game, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true
plays=("$@")
(( ${#plays[@]} )) || plays=(1 50 1000)
game="$build/src/app/macaron-shop"
reference="$build/bench/reference_window"
size=720x1280
frames=600
runs=3

source bench/bench_common.sh
bench_require "$game" "$reference"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time not found (apt-get install time)" >&2; exit 1; }

bench_make_work

peak_kib() { sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' "$1"; }
first_ms() { sed -nE 's/^first frame at ([0-9.]+) ms$/\1/p' "$1"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "headless, --skill perfect --seed 3, fresh data folder each"
printf '%-8s %14s %10s\n' plays "peak (MiB)" "time (s)"
for n in "${plays[@]}"; do
  rm -rf "$work/data"
  /usr/bin/time -v "$game" --headless --autoplay "$n" --skill perfect --seed 3 --data-dir "$work/data" \
    >/dev/null 2>"$work/time.log"
  elapsed="$(sed -nE 's/.*Elapsed \(wall clock\) time.*: ([0-9:.]+)$/\1/p' "$work/time.log" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')"
  printf '%-8s %14.1f %10.2f\n' "$n" "$(awk -v k="$(peak_kib "$work/time.log")" 'BEGIN { print k / 1024 }')" \
    "$elapsed"
done

bench_start_xvfb

# Prints "first_ms peak_kib" of one run.
measure() {
  rm -rf "$work/data"
  /usr/bin/time -v "$@" >/dev/null 2>"$work/run.log"
  echo "$(first_ms "$work/run.log") $(peak_kib "$work/run.log")"
}
game_window=(env DISPLAY="$display" "$game" --scene 01_Main --window "$size" --frames "$frames" --report-timing
  --data-dir "$work/data")
reference_window=(env DISPLAY="$display" "$reference" --window "$size" --frames "$frames")
game_offscreen=(env -u DISPLAY "$game" --headless --scene 01_Main --window "$size" --frames "$frames"
  --screenshot "$work/shot.png" --report-timing --data-dir "$work/data")
reference_offscreen=(env -u DISPLAY "$reference" --offscreen --window "$size" --frames "$frames")
names=(game_window reference_window game_offscreen reference_offscreen)
for name in "${names[@]}"; do : >"$work/$name"; done
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do
    declare -n command="$name"
    measure "${command[@]}" >>"$work/$name"
    unset -n command
  done
done

echo
echo "main scene at the counter vs reference, $size, $frames frames, median of $runs runs"
printf '%-10s %-18s %10s %10s %7s\n' mode figure game reference ratio
for mode in window offscreen; do
  for column in 1 2; do
    label=("" "first frame (ms)" "peak (MiB)")
    g="$(awk -v c=$column '{ print $c }' "$work/game_$mode" | median)"
    r="$(awk -v c=$column '{ print $c }' "$work/reference_$mode" | median)"
    if (( column == 2 )); then
      g="$(awk -v k="$g" 'BEGIN { printf "%.1f", k / 1024 }')"
      r="$(awk -v k="$r" 'BEGIN { printf "%.1f", k / 1024 }')"
    fi
    printf '%-10s %-18s %10s %10s %7s\n' "$mode" "${label[$column]}" "$g" "$r" \
      "$(awk -v a="$g" -v b="$r" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  done
done
