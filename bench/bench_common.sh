# Shared by the benchmarks that run the game beside bench/reference: the checks, a scratch folder and one
# X server. Sourced, not run.

# bench_require GAME REFERENCE: stops the benchmark unless both programs are built and Xvfb is here.
bench_require() {
  local binary
  for binary in "$@"; do
    [[ -x "$binary" ]] || { echo "missing $binary: build the release preset first (see the top of $0)" >&2; exit 1; }
  done
  command -v Xvfb >/dev/null || { echo "Xvfb not found (apt-get install xvfb)" >&2; exit 1; }
}

# Makes the scratch folder $work; it goes on exit, and so does the X server if one was started.
bench_make_work() {
  work="$(mktemp -d)"
  xvfb_pid=""
  trap bench_cleanup EXIT
}

bench_cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

# One X server for every window run, on a display number it picks itself: sets $display.
bench_start_xvfb() {
  exec 3<>"$work/display"
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
  done
  display=":$(head -n 1 "$work/display")"
}
