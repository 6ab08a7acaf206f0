#!/usr/bin/env bash
# A long headless bot run in one process: 10,000 plays of the release build. The peak and resident
# memory (VmHWM, VmRSS from /proc) are sampled when play 1,000 and play 10,000 are printed; the
# peak must grow by less than 1 MiB between the two, or something is kept per order.
#
# Usage: bench/soak.sh [PLAYS] [SEED]     (builds the release preset first)
set -u
cd "$(dirname "$0")/.."
plays="${1:-10000}"
seed="${2:-11}"
early=$((plays / 10))
limit_kib=1024

taskset -c 1-14 cmake --preset release >/dev/null || exit 1
taskset -c 1-14 cmake --build --preset release -j4 --target macaron-shop >/dev/null || exit 1
program=build/release/src/app/macaron-shop
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "soak: $plays plays, skill random, seed $seed"
# One play more than sampled, so the process is still there when the last sample is taken. With
# --report-timing, whose frame time record is of fixed size, so it must not grow the peak either.
"$program" --headless --autoplay "$((plays + 1))" --skill random --seed "$seed" --report-timing --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" &
pid=$!
started="$SECONDS"
declare -A hwm=() rss=()
last=""
while IFS= read -r line; do
  last="$line"
  case "$line" in
    "play $early "* | "play $plays "*)
      count="$(cut -d' ' -f2 <<<"$line")"
      hwm[$count]="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
      rss[$count]="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
      echo "play $count after $((SECONDS - started)) s: VmHWM ${hwm[$count]} KiB, VmRSS ${rss[$count]} KiB"
      ;;
  esac
done < <(tail -n +1 -f --pid="$pid" "$work/out")
wait "$pid"
code=$?
echo "soak: $((SECONDS - started)) s; exit $code after ${last}"
grep -E '^(frame time|station) ' "$work/err" || true
if [[ -z "${hwm[$early]:-}" || -z "${hwm[$plays]:-}" ]]; then
  echo "FAIL: the run did not reach play $plays: $(tail -n 3 "$work/err")"
  exit 1
fi
growth=$((hwm[$plays] - hwm[$early]))
echo "peak growth from play $early to play $plays: $growth KiB (limit $limit_kib KiB);" \
  "resident $((rss[$plays] - rss[$early])) KiB"
((growth < limit_kib))
