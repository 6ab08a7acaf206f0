#!/usr/bin/env bash
# Start-up through the real program, checked from outside: a fresh install runs from the logo into the
# main scene, creates the install id, marks the first start and writes the first-launch analytics; a
# second launch keeps the id and sends the title event only. Bad data files and a store that cannot be
# opened stop the program with one line naming the file, and nothing stored is touched.
set -u
program="$1"
work="$2"
assets="$3"
source "$(dirname "$0")/test_helpers.sh"
command -v sqlite3 >/dev/null || skip "the sqlite3 command is not installed"
rm -rf "$work"
mkdir -p "$work"
failures=0

data="$work/data"
stored() {
  sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$1';" 2>/dev/null
}
# The event names of analytics.ndjson in order, one per line.
events() {
  sed -nE 's/.*"event":"([^"]*)".*/\1/p' "$data/analytics.ndjson" 2>/dev/null
}

# 240 frames is 4 s of game time: the logo clip (1.5 s) and the ad network's start (1 s) fit easily.
run_program --headless --frames 240 --data-dir "$data" 2>"$work/first.err"
code=$?
[[ "$code" -eq 0 ]] || fail "first launch exited $code: $(cat "$work/first.err")"
grep -q "Scene loaded: 01_Main" "$data/macaron-shop.log" || fail "the main scene was never loaded"
uuid="$(stored Key_Uuid)"
[[ "$uuid" =~ ^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$ ]] ||
  fail "Key_Uuid should hold a version 4 UUID, found '$uuid'"
[[ "$(stored Key_FirstStarted)" == "True" ]] || fail "Key_FirstStarted should be True after the first launch"
[[ "$(events | tr '\n' ' ')" == "af_registration_method af_login " ]] ||
  fail "first launch events: expected af_registration_method then af_login, found: $(events | tr '\n' ' ')"
grep -q "\"$uuid\"" "$data/analytics.ndjson" || fail "the analytics events do not carry the install id"
# Everything in the data folder is the player's alone, whatever the umask.
for file in "$data"/*; do
  [[ "$(stat -c %a "$file")" == "600" ]] || fail "$(basename "$file") has mode $(stat -c %a "$file"), expected 600"
done

chmod 644 "$data/macaron-shop.log"  # as an older build left it
(umask 000 && run_program --headless --frames 240 --data-dir "$data" 2>"$work/second.err")
code=$?
[[ "$code" -eq 0 ]] || fail "second launch exited $code: $(cat "$work/second.err")"
[[ "$(stored Key_Uuid)" == "$uuid" ]] || fail "the install id changed on the second launch"
[[ "$(events | tr '\n' ' ')" == "af_registration_method af_login af_login " ]] ||
  fail "second launch should add af_login only, found: $(events | tr '\n' ' ')"
[[ "$(stat -c %a "$data/macaron-shop.log")" == "600" ]] || fail "an existing log file was not made owner-only"

# An ad SDK that takes 10 s to report: a start-up timeout of 2 s moves on without it, 0 waits for ever.
for timeout in 2 0; do
  waiting="$work/timeout-$timeout"
  run_program --headless --frames 240 --data-dir "$waiting" --set ads.initDelaySeconds=10 \
    --set startupTimeoutSeconds="$timeout" 2>"$work/timeout.err"
  code=$?
  [[ "$code" -eq 0 ]] || fail "startupTimeoutSeconds=$timeout exited $code: $(cat "$work/timeout.err")"
  if [[ "$timeout" == 0 ]]; then
    grep -q "Scene loaded: 01_Main" "$waiting/macaron-shop.log" && fail "a timeout of 0 did not wait for the ads"
  else
    grep -q "Scene loaded: 01_Main" "$waiting/macaron-shop.log" || fail "a timeout of 2 s never moved on"
  fi
done

# A data file with a bad field: one line naming the file, exit 1, nothing written.
bad_assets="$work/bad-assets"
cp -r "$assets" "$bad_assets"
sed -i '0,/"privacyPolicyUrl": "[^"]*"/s//"privacyPolicyUrl": 12/' "$bad_assets/settings.json"
fresh="$work/never-written"
err="$(run_program --headless --frames 10 --assets "$bad_assets" --data-dir "$fresh" 2>&1 >/dev/null)"
code=$?
[[ "$code" -eq 1 && "$err" == *settings.json*privacyPolicyUrl* ]] ||
  fail "a bad settings field: exited $code, stderr: $err"
[[ ! -e "$fresh" ]] || fail "a refused start-up wrote into $fresh"

# A start scene that does not exist: exit 2, nothing created.
err="$(run_program --headless --frames 10 --scene nosuch --data-dir "$fresh" 2>&1 >/dev/null)"
code=$?
[[ "$code" -eq 2 && "$err" == *nosuch* ]] || fail "an unknown scene: exited $code, stderr: $err"
[[ ! -e "$fresh" ]] || fail "a launch into an unknown scene wrote into $fresh"

# A recipe with a colour count outside 0..2: refused the same way.
bad_recipes="$work/bad-recipes"
cp -r "$assets" "$bad_recipes"
sed -i '0,/"Red": 0/s//"Red": 3/' "$bad_recipes/recipes.json"
err="$(run_program --headless --frames 10 --assets "$bad_recipes" --data-dir "$fresh" 2>&1 >/dev/null)"
code=$?
[[ "$code" -eq 1 && "$err" == *recipes.json*Red* ]] || fail "a bad recipe field: exited $code, stderr: $err"
[[ ! -e "$fresh" ]] || fail "a refused start-up wrote into $fresh"

# No chat file: the story cannot be told, so the start-up stops the same way, naming the file.
no_chats="$work/no-chats"
cp -r "$assets" "$no_chats"
rm "$no_chats/chat/chat.txt"
err="$(run_program --headless --frames 10 --assets "$no_chats" --data-dir "$fresh" 2>&1 >/dev/null)"
code=$?
[[ "$code" -eq 1 && "$err" == *chat/chat.txt*"cannot be read"* ]] ||
  fail "a missing chat file: exited $code, stderr: $err"
[[ ! -e "$fresh" ]] || fail "a refused start-up wrote into $fresh"

# A store that is not a database is named and left as it was.
broken="$work/broken"
mkdir -p "$broken"
chmod 700 "$broken"
echo "not a database" >"$broken/prefs.sqlite3"
before="$(sha256sum "$broken/prefs.sqlite3")"
err="$(run_program --headless --frames 10 --data-dir "$broken" 2>&1 >/dev/null)"
code=$?
[[ "$code" -eq 1 && "$err" == *"$broken/prefs.sqlite3"* ]] ||
  fail "an unreadable store: exited $code, stderr: $err"
[[ "$(sha256sum "$broken/prefs.sqlite3")" == "$before" ]] || fail "the unreadable store file was changed"

exit "$failures"
