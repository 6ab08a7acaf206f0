#!/usr/bin/env bash
# Kills the headless bot with SIGKILL again and again and relaunches it on the same data folder,
# checking after every kill that nothing saved was lost or damaged:
#   - the next launch logs no error (the store opens, the records load as stored);
#   - both records are in the store as strict JSON and no ".corrupt" copy exists;
#   - the stored play count is the last one printed ("play N") or the one after (booked, not printed);
#   - play count and debt steps never go back, and sales never go down except by a debt paid
#     (a step reaching 2 takes 100 or 1000).
# Where each kill lands is read from the game log and the store afterwards and counted; the verdicts
# never depend on when the kill came.
#
# Kinds of kill, chosen at random per launch:
#   early  a short wall-clock delay: start-up and the first station
#   delay  a longer wall-clock delay: anywhere in the first plays
#   ad     waits for the log to report an ad on screen, then kills
#   save   no delay: tools/kill_in_save.c (LD_PRELOAD) kills inside the Nth write to the store's
#          write-ahead log, half-way through that write
#
# Usage: tools/kill_test.sh PROGRAM WORK_DIR KILLS [SEED] [MAX_DELAY_MS]
set -u
program="$1"
work="$2"
kills="$3"
seed="${4:-1}"
max_delay_ms="${5:-3000}"
here="$(cd "$(dirname "$0")" && pwd)"

echo "kill test: $kills kills, seed $seed, delays up to ${max_delay_ms} ms"
command -v sqlite3 >/dev/null || { echo "FAIL: sqlite3 is needed to read the store"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
data="$work/data"
store="$data/prefs.sqlite3"
log="$data/macaron-shop.log"
failures=0
fail() {
  echo "FAIL (kill $kill, kind $kind, seed $seed): $*"
  failures=$((failures + 1))
}

shim="$work/kill_in_save.so"
"${CC:-cc}" -shared -fPIC -O2 -o "$shim" "$here/kill_in_save.c" -ldl || { echo "FAIL: cannot build the save killer"; exit 1; }
# A sanitized program needs its runtime first among the preloads.
asan="$(ldd "$program" 2>/dev/null | awk '/libasan/ { print $3; exit }')"

RANDOM="$seed"
# 0 .. _limit - 1, from bash's seeded generator (30 bits).
random_below() {
  echo $(((RANDOM << 15 | RANDOM) % $1))
}

log_lines() {
  if [[ -f "$log" ]]; then wc -l <"$log"; else echo 0; fi
}

# Reads the store through a copy (with its -wal and -shm), so the game's own recovery of the
# original at the next launch is what gets tested.
snapshot() {
  rm -rf "$work/copy"
  mkdir -p "$work/copy"
  local file
  for file in "$store" "$store-wal" "$store-shm"; do
    [[ -f "$file" ]] && cp "$file" "$work/copy/"
  done
  [[ -f "$work/copy/prefs.sqlite3" ]]
}

# Sets: acquired (the record or empty), plays, sales, step100, step1000, corrupt (keys), table_ok.
read_store() {
  acquired="" plays=0 sales=0 step100=0 step1000=0 corrupt="" table_ok=1
  snapshot || return 0
  local db="$work/copy/prefs.sqlite3"
  # A first launch killed while it made the store leaves a file without the table; the next launch
  # makes it. Only a store that held progress must have it.
  if [[ "$(sqlite3 "$db" "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs';" 2>&1)" == "0" ]]; then
    [[ "$prev_plays" -eq 0 ]] || fail "the store lost its table after $prev_plays plays"
    return 0
  fi
  local query="SELECT value FROM prefs WHERE key = 'Key_AcquiredData';"
  acquired="$(sqlite3 "$db" "$query" 2>&1)" || { fail "the store cannot be read: $acquired"; acquired=""; return 0; }
  corrupt="$(sqlite3 "$db" "SELECT key FROM prefs WHERE key LIKE '%.corrupt%';" 2>&1)"
  # json_valid is strict RFC 8259 text here (no JSON5).
  local valid
  valid="$(sqlite3 "$db" "SELECT key, json_valid(value) FROM prefs WHERE key IN ('Key_AcquiredData', 'Key_TableData');")"
  if grep -q '|0$' <<<"$valid"; then
    fail "a record is not JSON: $valid; $(sqlite3 "$db" "SELECT key, value FROM prefs WHERE key IN ('Key_AcquiredData', 'Key_TableData');")"
    table_ok=0
  fi
  if [[ -n "$acquired" ]] && ! grep -q '^Key_TableData|1$' <<<"$valid"; then
    fail "a play is booked but the recipe table is missing: $valid"
    table_ok=0
  fi
  [[ -n "$acquired" ]] || return 0
  local fields
  fields="$(sqlite3 -separator ' ' "$db" "SELECT json_extract(value, '\$.PlayCount'), json_extract(value, '\$.SalesAmount'),
           json_extract(value, '\$.Repayment100.EventStep'), json_extract(value, '\$.Repayment1000.EventStep')
           FROM prefs WHERE key = 'Key_AcquiredData';")"
  read -r plays sales step100 step1000 <<<"$fields"
  [[ "$plays$sales$step100$step1000" =~ ^[0-9]+$ ]] || fail "the progress record lacks a field: $acquired"
}

# Where the kill landed, from this launch's part of the game log and what the store says.
classify() {
  local section="$1" printed="$2"
  if ! grep -q 'Scene loaded: 01_Main' <<<"$section"; then
    echo "start-up"
  elif [[ "$plays" -gt "$printed" ]]; then
    echo "result (booked, line not printed)"
  elif [[ "$(grep -E 'Displayed!|Dismissed!|Failed' <<<"$section" | tail -n 1)" == *Displayed!* ]]; then
    echo "ad on screen"
  elif ! grep -q 'StepID:' <<<"$section"; then
    echo "start-up"
  else
    echo "station $(grep -o 'StepID:[A-Z_]*' <<<"$section" | tail -n 1 | cut -d: -f2)"
  fi
}

declare -A spread=()
declare -A kinds=()
prev_plays=0 prev_sales=0 prev_step100=0 prev_step1000=0
kill=0
kind="-"
started="$SECONDS"
# One more launch than kills: the last one only checks that the store opens after the last kill.
for ((kill = 1; kill <= kills + 1; kill++)); do
  offset="$(log_lines)"
  out="$work/out"
  run_seed="$(random_below 1000000)"
  command=("$program" --headless --autoplay 100000 --skill random --seed "$run_seed" --data-dir "$data")
  kind="check"
  if ((kill > kills)); then
    # The last launch plays one order to its end on what the last kill left.
    command=(timeout 300 "$program" --headless --autoplay 1 --skill random --seed "$run_seed" --data-dir "$data")
  else
    case "$(random_below 8)" in
      0 | 1) kind="early" ;;
      2 | 3 | 4) kind="delay" ;;
      5) kind="ad" ;;
      *) kind="save" ;;
    esac
  fi
  if [[ "$kind" == "save" ]]; then
    # 1..40 writes: the start-up's writes and the saves of about the first plays.
    env KILL_AT_WAL_WRITE="$(($(random_below 40) + 1))" LD_PRELOAD="${asan:+$asan }$shim" \
      "${command[@]}" >"$out" 2>"$work/err" &
  else
    "${command[@]}" >"$out" 2>"$work/err" &
  fi
  pid=$!
  # The shell's notices of killed jobs are not wanted among the results.
  {
    case "$kind" in
      early) sleep "$(printf '0.%03d' "$(random_below 400)")" ;;
      delay) delay="$(random_below "$max_delay_ms")"; sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))" ;;
      ad)
        # Polls the log for an ad shown by this launch; gives up after a while and kills anyway.
        for ((poll = 0; poll < 1000; poll++)); do
          tail -n +"$((offset + 1))" "$log" 2>/dev/null | grep -q 'Displayed!' && break
          kill -0 "$pid" 2>/dev/null || break
          sleep 0.005
        done
        ;;
      save)
        # The shim kills it; this only guards against a launch that never writes that often.
        for ((poll = 0; poll < 600; poll++)); do
          kill -0 "$pid" 2>/dev/null || break
          sleep 0.1
        done
        ;;
    esac
    [[ "$kind" == "check" ]] || kill -KILL "$pid" 2>/dev/null
    { wait "$pid"; } 2>/dev/null
    code=$?
  } 2>/dev/null
  kinds[$kind]=$((${kinds[$kind]:-0} + 1))

  section="$(tail -n +"$((offset + 1))" "$log" 2>/dev/null)"
  # Every launch after the first starts on a store some earlier launch was killed on.
  if grep -q '^\[error\]' <<<"$section"; then
    fail "the launch logged errors: $(grep '^\[error\]' <<<"$section" | head -n 3)"
  fi
  if grep -q '^macaron-shop' "$work/err"; then
    fail "the launch stopped with: $(head -n 3 "$work/err")"
  fi
  if [[ "$kind" == "check" ]]; then
    [[ "$code" -eq 0 ]] || fail "the last launch exited $code: $(tail -n 3 "$work/err")"
    read_store
    ((plays == prev_plays + 1)) || fail "one more order after $prev_plays plays left $plays"
    break
  fi

  printed="$prev_plays"
  last_line="$(grep '^play ' "$out" | tail -n 1)"
  [[ -n "$last_line" ]] && printed="$(cut -d' ' -f2 <<<"$last_line")"
  read_store
  [[ -z "$corrupt" ]] || fail "the store holds corrupt copies: $corrupt"
  if [[ "$plays" -ne "$printed" && "$plays" -ne $((printed + 1)) ]]; then
    fail "the store counts $plays plays, the last line printed was play $printed (before: $prev_plays)"
  fi
  ((plays >= prev_plays)) || fail "the play count went back from $prev_plays to $plays"
  ((step100 >= prev_step100 && step1000 >= prev_step1000)) ||
    fail "a debt step went back: $prev_step100/$prev_step1000 -> $step100/$step1000"
  repaid=0
  ((prev_step100 < 2 && step100 >= 2)) && repaid=$((repaid + 100))
  ((prev_step1000 < 2 && step1000 >= 2)) && repaid=$((repaid + 1000))
  ((sales + repaid >= prev_sales)) ||
    fail "sales went down from $prev_sales to $sales (debts paid: $repaid): $acquired"
  where="$(classify "$section" "$printed")"
  spread[$where]=$((${spread[$where]:-0} + 1))
  prev_plays="$plays" prev_sales="$sales" prev_step100="$step100" prev_step1000="$step1000"
done

echo "kill test: $kills kills in $((SECONDS - started)) s; store ends at $prev_plays plays, sales $prev_sales," \
  "debt steps $prev_step100/$prev_step1000"
echo "kinds:"
for key in "${!kinds[@]}"; do printf '  %5d  %s\n' "${kinds[$key]}" "$key"; done | sort -k2
echo "where the kills landed:"
for key in "${!spread[@]}"; do printf '  %5d  %s\n' "${spread[$key]}" "$key"; done | sort -rn
echo "kill test: $failures failures"
[[ "$failures" -eq 0 ]]
