#!/usr/bin/env bash
# Runs the real program: a headless run exits 0, bad command lines exit 2 with a message.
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
  fi
}

expect 0 --headless --frames 600 --seed 7 --data-dir "$data"
expect 0 --help
expect 2 --no-such-flag
expect 2 --headless --frames lots --data-dir "$data"
expect 2 --headless --seed -3 --data-dir "$data"

if [[ ! -d "$data" ]]; then
  echo "FAIL: the data directory was not created"
  failures=$((failures + 1))
elif [[ "$(stat -c %a "$data")" != "700" ]]; then
  echo "FAIL: the data directory has mode $(stat -c %a "$data"), expected 700"
  failures=$((failures + 1))
fi

exit "$failures"
