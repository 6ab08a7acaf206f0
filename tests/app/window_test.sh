#!/usr/bin/env bash
# The real window under Xvfb: the demo opens in a 720 x 1280 window, F12 saves a screenshot, a mouse
# click on the demo button turns the label's panel from pink to green, and --screenshot saves the
# last frame when the program exits by itself after --frames.
#
# Positions come from the demo's published layout (content/demo_scene.h), two thirds of the 1080 x 1920
# reference in this window; tests/content checks these same points against the layout:
#   the button's centre is window point (360, 1020), a bare spot of the label panel is (110, 530).
set -u
program="$1"
work="$2"
source "$(dirname "$0")/test_helpers.sh"

find_convert >/dev/null || skip "ImageMagick's convert not found"
enter_xvfb "$0" "$program" "$work"

CONVERT="$(find_convert)"
data="$work/data"
final="$work/final.png"
failures=0

# Waits for the window of the run started last; fails the test when none appears.
find_window() {
  window="$(timeout 30 xdotool search --sync --onlyvisible --name "Macaron Shop" | head -n 1)"
  if [[ -z "$window" ]]; then
    fail "no window called \"Macaron Shop\" appeared; stderr: $(cat "$work/stderr.txt")"
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit "$failures"
  fi
}

# First run: F12 before any press. Each run ends by itself after --frames, so the test waits on the
# program, never on a clock; 300 frames at the 60 fps cap leave ample time for the keys and clicks.
run_program --scene demo --window 720x1280 --frames 300 --data-dir "$data" 2>"$work/stderr.txt" &
pid=$!
find_window
# F12 writes macaron-shop-<date>-<time>.png into the data directory.
xdotool windowfocus --sync "$window" key F12
wait "$pid"
code=$?
[[ "$code" -eq 0 ]] || fail "macaron-shop exited $code; stderr: $(cat "$work/stderr.txt")"
shot="$(ls "$data"/macaron-shop-*.png 2>/dev/null | head -n 1)"
if [[ -z "$shot" ]]; then
  fail "F12 wrote no screenshot into $data"
else
  colour="$(panel_colour "$shot" 110 530)"
  [[ "$colour" == "pink" ]] || fail "before the press the label panel should be pink, found $colour"
fi

# Second run: a real click on the button, then --screenshot saves the last frame on exit.
run_program --scene demo --window 720x1280 --screenshot "$final" --frames 300 --data-dir "$data" \
  2>"$work/stderr.txt" &
pid=$!
find_window
xdotool mousemove --window "$window" 360 1020 click 1

wait "$pid"
code=$?
[[ "$code" -eq 0 ]] || fail "macaron-shop exited $code; stderr: $(cat "$work/stderr.txt")"
if [[ ! -s "$final" ]]; then
  fail "no screenshot at $final on exit"
else
  size="$(image_size "$final")"
  [[ "$size" == "720x1280" ]] || fail "the exit screenshot is $size, expected 720x1280"
  colour="$(panel_colour "$final" 110 530)"
  [[ "$colour" == "green" ]] || fail "after the click the label panel should be green, found $colour"
fi

exit "$failures"
