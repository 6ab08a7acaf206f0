#!/usr/bin/env bash
# The bot through the real program, headless: a perfect player gets rank 3 ten times; two runs with the
# same seed and skill print the same lines and write the same game log; a long run of 45 orders
# counts 45 plays and logs no error; a perfect run long enough to earn both debts meets both partners,
# pays them and ends both stories.
set -u
program="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

run() {
  local name="$1"; shift
  "$program" --headless --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local code=$?
  [[ "$code" -eq 0 ]] || fail "macaron-shop $* exited $code; stderr: $(tail -n 3 "$work/$name.err")"
}

run perfect-a --autoplay 10 --skill perfect --seed 3
lines="$(wc -l <"$work/perfect-a.out")"
[[ "$lines" -eq 10 ]] || fail "10 plays printed $lines lines: $(cat "$work/perfect-a.out")"
ranked="$(grep -c ' rank 3 ' "$work/perfect-a.out")"
[[ "$ranked" -eq 10 ]] || fail "a perfect player got rank 3 in $ranked of 10 plays: $(cat "$work/perfect-a.out")"
grep -q '^play 10 "' "$work/perfect-a.out" || fail "the tenth line is not play 10: $(tail -n 1 "$work/perfect-a.out")"

# The same again: the same lines, the same game log.
run perfect-b --autoplay 10 --skill perfect --seed 3
cmp -s "$work/perfect-a.out" "$work/perfect-b.out" || fail "two runs with seed 3 printed different lines"
cmp -s "$work/perfect-a/macaron-shop.log" "$work/perfect-b/macaron-shop.log" ||
  fail "two runs with seed 3 wrote different logs: $(diff "$work/perfect-a/macaron-shop.log" "$work/perfect-b/macaron-shop.log" | head -n 4)"

run long --autoplay 45 --skill good --seed 9
[[ "$(wc -l <"$work/long.out")" -eq 45 ]] || fail "45 plays printed $(wc -l <"$work/long.out") lines"
grep -q '^play 45 "' "$work/long.out" || fail "the last line is not play 45: $(tail -n 1 "$work/long.out")"
if grep -q '^\[error\]' "$work/long/macaron-shop.log"; then
  fail "the long run logged errors: $(grep '^\[error\]' "$work/long/macaron-shop.log" | head -n 3)"
fi

# Seed 5 earns the 1000 by play 60 and the second partner's order is play 61.
run story --autoplay 61 --skill perfect --seed 5
[[ "$(wc -l <"$work/story.out")" -eq 61 ]] || fail "61 plays printed $(wc -l <"$work/story.out") lines"
if command -v sqlite3 >/dev/null; then
  progress="$(sqlite3 "$work/story/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Key_AcquiredData';")"
  steps="$(grep -o '"EventStep":[0-9]*' <<<"$progress" | tr '\n' ' ')"
  [[ "$steps" == '"EventStep":3 "EventStep":3 ' ]] ||
    fail "after 61 perfect plays both stories should have ended (step 3): $progress"
else
  echo "sqlite3 not installed: the stored story steps are not read"
fi
if grep -q '^\[error\]' "$work/story/macaron-shop.log"; then
  fail "the story run logged errors: $(grep '^\[error\]' "$work/story/macaron-shop.log" | head -n 3)"
fi

exit "$failures"
