#!/usr/bin/env bash
# Runs the real program: a headless run exits 0, bad command lines exit 2 with one short message and
# create nothing.
set -u
program="$1"
data="$2"
rm -rf "$data"
failures=0

expect() {
  local want="$1"; shift
  local err
  err="$("$program" "$@" 2>&1 >/dev/null)"
  local got=$?
  if [[ "$got" -ne "$want" ]]; then
    echo "FAIL: macaron-shop $* exited $got, expected $want; stderr: $err"
    failures=$((failures + 1))
  elif [[ "$want" -eq 2 && -z "$err" ]]; then
    echo "FAIL: macaron-shop $* exited 2 without a message"
    failures=$((failures + 1))
  elif [[ "$want" -eq 2 && "$(head -n 1 <<<"$err" | wc -c)" -gt 120 ]]; then
    echo "FAIL: macaron-shop $* printed a message of $(head -n 1 <<<"$err" | wc -c) characters: $err"
    failures=$((failures + 1))
  fi
}

# Each refused command line, run against a data folder that must not come to exist. HOME and
# XDG_DATA_HOME point into it too, so a fallback to the default folder would show.
refused="$data-refused"
rm -rf "$refused"
expect_refused() {
  HOME="$refused/home" XDG_DATA_HOME="$refused/xdg" expect 2 "$@"
  if [[ -e "$refused" ]]; then
    echo "FAIL: macaron-shop $* created $(find "$refused" | head -3 | tr '\n' ' ')"
    failures=$((failures + 1))
    rm -rf "$refused"
  fi
}
expect_refused --headless --frames 99999999999999999999999 --data-dir "$refused/data"
expect_refused --headless --frames 1000000001 --data-dir "$refused/data"
expect_refused --headless --frames 1e3 --data-dir "$refused/data"
expect_refused --headless --frames 12abc --data-dir "$refused/data"
expect_refused --headless --seed 18446744073709551616 --data-dir "$refused/data"
expect_refused --headless --seed " 7" --data-dir "$refused/data"
expect_refused --headless --frames 1 --data-dir ""
expect_refused --headless --frames 1 --assets "" --data-dir "$refused/data"
expect_refused --headless --frames 1 --scene "" --data-dir "$refused/data"
expect_refused --headless --frames 1 --scene nosuch --data-dir "$refused/data"
expect_refused --headless --frames 1 --set analytics.sessionTimeoutMinutes=1e300 --data-dir "$refused/data"
expect_refused --headless --autoplay 2 --frames 10 --data-dir "$refused/data"
expect_refused --headless --autoplay 2 --skill great --data-dir "$refused/data"
expect_refused --headless --skill poor --data-dir "$refused/data"
expect_refused --headless --autoplay 2 --bot-pointer os --data-dir "$refused/data"
expect_refused --headless --simulated-clock --frames 1 --data-dir "$refused/data"

# The real pointer needs xdotool: without it the program says so and stops before creating anything.
err="$(PATH="$refused/no-tools" HOME="$refused/home" "$program" --autoplay 1 --bot-pointer os \
  --data-dir "$refused/data" 2>&1 >/dev/null)"
got=$?
if [[ "$got" -ne 1 || "$err" != *"xdotool was not found"* ]]; then
  echo "FAIL: --bot-pointer os without xdotool exited $got, expected 1 naming xdotool; stderr: $err"
  failures=$((failures + 1))
fi
if [[ -e "$refused" ]]; then
  echo "FAIL: --bot-pointer os without xdotool created $(find "$refused" | head -3 | tr '\n' ' ')"
  failures=$((failures + 1))
  rm -rf "$refused"
fi

# The largest values still run (the seed takes all 64 bits).
expect 0 --headless --frames 3 --seed 18446744073709551615 --data-dir "$data"

expect 0 --headless --frames 600 --seed 7 --data-dir "$data"
expect 0 --help
expect 2 --no-such-flag
expect 2 --headless --frames lots --data-dir "$data"
expect 2 --headless --seed -3 --data-dir "$data"
expect 2 --headless --frames 1 --set analytics.sessionTimeoutMinutes=1e300 --data-dir "$data"

if [[ ! -d "$data" ]]; then
  echo "FAIL: the data directory was not created"
  failures=$((failures + 1))
elif [[ "$(stat -c %a "$data")" != "700" ]]; then
  echo "FAIL: the data directory has mode $(stat -c %a "$data"), expected 700"
  failures=$((failures + 1))
fi

exit "$failures"
