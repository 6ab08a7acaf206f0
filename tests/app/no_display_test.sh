#!/usr/bin/env bash
# Without a display the program refuses with one clear line and exit code 1, also when SDL would fall
# back to a driver that shows nothing; the data folder is not created.
set -u
program="$1"
data="$2"
source "$(dirname "$0")/test_helpers.sh"
rm -rf "$data"
failures=0
expected="macaron-shop: no display found (is DISPLAY set?); run with --headless to play without a window"

# Each case: the environment changes to run with.
cases=(
  "-u DISPLAY -u WAYLAND_DISPLAY"
  "DISPLAY= WAYLAND_DISPLAY="
  "DISPLAY=:0 SDL_VIDEODRIVER=dummy"
  "DISPLAY=:0 SDL_VIDEODRIVER=offscreen"
)
for environment in "${cases[@]}"; do
  # shellcheck disable=SC2086  # the case is a list of env arguments
  err="$(env $environment "$program" --frames 5 --data-dir "$data" 2>&1 >/dev/null)"
  got=$?
  if [[ "$got" -ne 1 ]]; then
    echo "FAIL [$environment]: exited $got, expected 1; stderr: $err"
    failures=$((failures + 1))
  elif [[ "$err" != "$expected" ]]; then
    echo "FAIL [$environment]: expected exactly the no-display line, got: $err"
    failures=$((failures + 1))
  fi
  if [[ -e "$data" ]]; then
    echo "FAIL [$environment]: the refused launch created $data"
    failures=$((failures + 1))
    rm -rf "$data"
  fi
done

exit "$failures"
