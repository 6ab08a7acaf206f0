#!/usr/bin/env bash
# Two whole orders played with the real mouse under Xvfb: the bot moves and presses the X pointer with
# xdotool, and the game hears it through SDL's events, the window's pointer input and the letterbox.
# A perfect player gets rank 3 twice, the store counts two plays, and the lines are those of the same
# run through the game's own input, headless: the real path plays exactly as the game's driver does.
#
# The window runs on the simulated clock (1/60 s a frame, drawn as fast as it can be), so the run is the
# headless run's frame for frame and takes the drawing time, not the 80 s of game time two orders last.
# The program ends by itself after the second order; the guard only stops a run that hangs.
set -u
program="$1"
work="$2"
source "$(dirname "$0")/test_helpers.sh"

command -v sqlite3 >/dev/null || skip "the sqlite3 command is not installed"
enter_xvfb "$0" "$program" "$work"

failures=0
export RUN_GUARD_SECONDS=240
flags=(--autoplay 2 --skill perfect --seed 3)

run_program --window 720x1280 --bot-pointer os --simulated-clock "${flags[@]}" --data-dir "$work/mouse" \
  >"$work/mouse.out" 2>"$work/mouse.err"
code=$?
[[ "$code" -eq 0 ]] || fail "the real-mouse run exited $code; stderr: $(tail -n 3 "$work/mouse.err")"

lines="$(wc -l <"$work/mouse.out")"
[[ "$lines" -eq 2 ]] || fail "two orders printed $lines lines: $(cat "$work/mouse.out")"
grep -q '^play 1 ".* rank 3 ' "$work/mouse.out" || fail "the first order is not play 1 at rank 3: $(cat "$work/mouse.out")"
grep -q '^play 2 ".* rank 3 ' "$work/mouse.out" || fail "the second order is not play 2 at rank 3: $(cat "$work/mouse.out")"

stored="$(sqlite3 "$work/mouse/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Key_AcquiredData';" 2>&1)"
[[ "$stored" == *'"PlayCount":2,'* ]] || fail "the store should count 2 plays, holds: $stored"

# The presses came through the X server, not the game's own driver.
presses="$(sed -n 's/.*the bot pressed the real pointer \([0-9]*\) times.*/\1/p' "$work/mouse/macaron-shop.log")"
[[ -n "$presses" && "$presses" -gt 0 ]] || fail "the log does not say the real pointer was pressed: $presses"
if grep -q '^\[error\]' "$work/mouse/macaron-shop.log"; then
  fail "the real-mouse run logged errors: $(grep '^\[error\]' "$work/mouse/macaron-shop.log" | head -n 3)"
fi

run_program --headless "${flags[@]}" --data-dir "$work/game" >"$work/game.out" 2>"$work/game.err"
code=$?
[[ "$code" -eq 0 ]] || fail "the headless run exited $code; stderr: $(tail -n 3 "$work/game.err")"
cmp -s "$work/mouse.out" "$work/game.out" ||
  fail "the real mouse played otherwise than the game's driver: $(diff "$work/mouse.out" "$work/game.out")"

exit "$failures"
