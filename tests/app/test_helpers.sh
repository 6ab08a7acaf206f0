# Shared by the program tests: finding the tools, reading pixels out of PNGs, LeakSanitizer set-up.
# Sourced, not run.

# Tests that cannot run here exit with this; ctest reports them as skipped.
SKIP_CODE=77

# Counts a failed check and says what failed; a test exits with the count.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

skip() {
  echo "SKIP: $*"
  exit "$SKIP_CODE"
}

# Mesa, X11 and fontconfig keep allocations until exit that LeakSanitizer would call leaks; our own
# code stays fully checked.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/../lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Runs the program. Under AddressSanitizer the GL driver is loaded up front: Mesa unloads it when the
# window closes, and LeakSanitizer then reports the driver's lasting allocations as leaks it can no
# longer trace to any library. Loaded at start it stays mapped until exit and those stay reachable.
# With RUN_GUARD_SECONDS set, a run that hangs is stopped after that long (exit 124): a guard only.
run_program() {
  local preload=""
  local asan driver
  asan="$(ldd "$program" 2>/dev/null | awk '/libasan/ { print $3; exit }')"
  if [[ -n "$asan" ]]; then
    preload="$asan"
    for driver in /usr/lib/*/dri/swrast_dri.so; do
      [[ -e "$driver" ]] && preload="$preload $driver"
    done
  fi
  local command=("$program" "$@")
  if [[ -n "$preload" ]]; then
    # Through env, so only the program gets the preload, not the guard.
    command=(env "LD_PRELOAD=$preload${LD_PRELOAD:+ $LD_PRELOAD}" "${command[@]}")
  fi
  if [[ -n "${RUN_GUARD_SECONDS:-}" ]]; then
    command=(timeout "$RUN_GUARD_SECONDS" "${command[@]}")
  fi
  "${command[@]}"
}

# The window tests run inside their own X server. Outside it, this checks for xvfb-run and xdotool,
# empties the work folder and runs the test script again under xvfb-run (it does not return); inside,
# it returns at once. Usage: enter_xvfb "$0" "$program" "$work"
enter_xvfb() {
  local script="$1" program="$2" work="$3"
  [[ "${WINDOW_TEST_INSIDE_XVFB:-}" == "1" ]] && return 0
  command -v xvfb-run >/dev/null || skip "xvfb-run not found"
  command -v xdotool >/dev/null || skip "xdotool not found"
  rm -rf "$work"
  mkdir -p "$work"
  WINDOW_TEST_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 720x1280x24" bash "$script" "$program" "$work"
}

# ImageMagick's convert; some machines have a stand-in of the same name that cannot read pixels.
find_convert() {
  local candidate
  for candidate in /usr/bin/convert "$(command -v convert 2>/dev/null)"; do
    if [[ -x "$candidate" ]] && "$candidate" -version 2>/dev/null | grep -q ImageMagick; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

# "R,G,B" (0..255) of the pixel at x, y (from the top-left) of a PNG.
pixel_rgb() {
  local file="$1" x="$2" y="$3"
  "$CONVERT" "$file" -format "%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)]" info:
}

# "WIDTHxHEIGHT" of a PNG.
image_size() {
  "$CONVERT" "$1" -format "%wx%h" info:
}

# Names the demo panel's colour at a pixel: pink before the button is pressed, green after.
panel_colour() {
  local rgb r g b
  rgb="$(pixel_rgb "$@")" || { echo "unreadable"; return; }
  IFS=, read -r r g b <<<"$rgb"
  if (( r > g + 30 && b > g )); then
    echo "pink"
  elif (( g > r + 30 && g > b + 30 )); then
    echo "green"
  else
    echo "other($rgb)"
  fi
}
