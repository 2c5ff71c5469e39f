#!/usr/bin/env bash
# The executable against what a hostile machine does to it: signals in both modes, a closed
# stderr pipe, a second instance on the same folder, FIFOs and links planted in the data folder
# and at the output paths, a screenshot series finer than a frame.
#   tests/cli/robustness.sh EXE
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
fail=0
say() { echo "$@"; }
bad() { echo "FAIL $*"; fail=1; }

# signal NAME MODE: a run ended by the signal finishes the frame, saves, writes its report and
# exits 128 + n.
signal_run() {
  local sig="$1" mode="$2" n
  n=$(kill -l "$sig")
  local dir="$work/sig-$sig-$mode" flags=(--seconds 3000 --data-dir "$work/sig-$sig-$mode/data" --report "$work/sig-$sig-$mode/report.json")
  mkdir -p "$dir"
  if [ "$mode" = headless ]; then flags+=(--headless --autopilot); else flags+=(--fps 30); fi
  "$exe" "${flags[@]}" >"$dir/out" 2>"$dir/err" &
  local pid=$!
  # Wait for the game to have started (its save on the disk), then a little more.
  for _ in $(seq 1 100); do [ -f "$dir/data/data/USER_DATA.json" ] && break; sleep 0.1; done
  sleep 0.5
  kill -s "$sig" "$pid"
  local code=0
  wait "$pid" || code=$?
  if [ "$code" -ne $((128 + n)) ]; then bad "signal $sig $mode: exit $code, wanted $((128 + n))"; cat "$dir/err"; return; fi
  if ! grep -q '"levelAtEnd"' "$dir/report.json" 2>/dev/null; then bad "signal $sig $mode: no report"; return; fi
  if ! grep -q '"level"' "$dir/data/data/USER_DATA.json"; then bad "signal $sig $mode: no save"; return; fi
  say "ok   signal $sig $mode (exit $code, report and save written)"
}
for sig in TERM INT HUP; do signal_run "$sig" headless; done

# QUIT keeps its default, ending the process at once (with a core where cores are kept): it is
# the way out of a frame that never ends, which TERM, INT and HUP wait for. The save on the disk
# is whole, as last written.
quit=$work/sig-QUIT
mkdir -p "$quit"
( ulimit -c 0; exec "$exe" --headless --autopilot --seconds 3000 --data-dir "$quit/data" --report "$quit/report.json" ) \
  >"$quit/out" 2>"$quit/err" &
pid=$!
for _ in $(seq 1 100); do [ -f "$quit/data/data/USER_DATA.json" ] && break; sleep 0.1; done
sleep 0.5
kill -s QUIT "$pid"
code=0
wait "$pid" 2>/dev/null || code=$?
if [ "$code" -ne $((128 + $(kill -l QUIT))) ] || [ -e "$quit/report.json" ]; then
  bad "signal QUIT: exit $code, report $(ls "$quit/report.json" 2>/dev/null || echo none)"
elif ! grep -q '"level":[0-9]*,' "$quit/data/data/USER_DATA.json"; then
  bad "signal QUIT: the save is not whole: $(head -c 200 "$quit/data/data/USER_DATA.json")"
else
  say "ok   signal QUIT headless (its default: exit $code at once, no report, the save whole)"
fi
if "$exe" --seconds 0.05 --data-dir "$work/probe" --screenshot "$work/probe.png" >/dev/null 2>&1; then
  signal_run TERM window
  signal_run INT window
else
  say "skip signals in the window: no GL context on this machine"
fi

# A log read through a pipe that closes: the run goes on to its end and writes its report.
code=0
( "$exe" --headless --seconds 30 --verbose --data-dir "$work/pipe" --report "$work/pipe.json" 2>&1; echo "exit $?" >"$work/pipe.code" ) | head -1 >/dev/null
sleep 0.2
if ! grep -q "^exit 0$" "$work/pipe.code" 2>/dev/null || ! grep -q '"levelAtEnd"' "$work/pipe.json" 2>/dev/null; then
  bad "closed pipe: $(cat "$work/pipe.code" 2>/dev/null)"
else
  say "ok   closed pipe (exit 0, report written)"
fi

# One instance per data folder: the second says so in one line and exits 1; the first goes on.
"$exe" --headless --seconds 100000 --data-dir "$work/shared" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 100); do [ -f "$work/shared/data/USER_DATA.json" ] && break; sleep 0.1; done
code=0
"$exe" --headless --seconds 1 --data-dir "$work/shared" >"$work/second.out" 2>"$work/second.err" || code=$?
if [ "$code" -ne 1 ] || ! grep -q "another carchase is already playing with the data folder $work/shared" "$work/second.err"; then
  bad "second instance: exit $code"; cat "$work/second.err"
else
  say "ok   second instance refused"
fi
kill -TERM "$first"; wait "$first" 2>/dev/null

# FIFOs where the game reads or appends, links where it writes: the start never waits, nothing
# outside the folder is written, the run ends normally.
d="$work/planted"
mkdir -p "$d/data/analytics" "$d/data/data"
mkfifo "$d/data/data/USER_DATA.json" "$d/data/carchase.log" "$d/data/analytics/events.jsonl"
echo "precious" >"$work/victim"
ln -s "$work/victim" "$d/data/data/USER_DATA.json.tmp"
ln -s "$work/victim" "$d/data/prefs.json.tmp"
code=0
timeout 60 "$exe" --headless --seconds 5 --data-dir "$d/data" --report "$d/report.json" >"$d/out" 2>"$d/err" || code=$?
if [ "$code" -ne 0 ] || [ "$(cat "$work/victim")" != "precious" ] || ! grep -q '"levelAtEnd"' "$d/report.json"; then
  bad "planted FIFOs and links: exit $code, victim '$(cat "$work/victim")'"; head -5 "$d/err"
else
  say "ok   planted FIFOs and links (no wait, nothing written through)"
fi

# A report or a screenshot that cannot be written is an error line and exit 1; a device, a FIFO
# or a link at the path is left as it is.
mkfifo "$work/report.fifo"
ln -s "$work/victim" "$work/report.link"
for target in /dev/full "$work/report.fifo" "$work/report.link"; do
  code=0
  timeout 60 "$exe" --headless --seconds 1 --data-dir "$work/rep" --report "$target" >"$work/rep.out" 2>"$work/rep.err" || code=$?
  if [ "$code" -ne 1 ] || ! grep -q "the run report could not be written" "$work/rep.err"; then
    bad "report to $target: exit $code"; cat "$work/rep.err"
  else
    say "ok   report to $target refused"
  fi
done
[ -p "$work/report.fifo" ] && [ -L "$work/report.link" ] && [ "$(cat "$work/victim")" = "precious" ] || bad "report targets changed"
if [ -f "$work/probe.png" ]; then
  for target in /dev/full "$work/report.fifo"; do
    code=0
    timeout 60 "$exe" --seconds 0.05 --data-dir "$work/shot" --screenshot "$target" >"$work/shot.out" 2>"$work/shot.err" || code=$?
    if [ "$code" -ne 1 ] || ! grep -q "cannot write the screenshot $target" "$work/shot.err"; then
      bad "screenshot to $target: exit $code"; cat "$work/shot.err"
    else
      say "ok   screenshot to $target refused"
    fi
  done
fi
code=0
"$exe" --screenshot "$work/s.png" --screenshot-every 1e-300 >/dev/null 2>"$work/every.err" || code=$?
if [ "$code" -ne 2 ] || ! grep -q "less than a frame" "$work/every.err"; then bad "--screenshot-every 1e-300: exit $code"; else say "ok   --screenshot-every below a frame refused"; fi
exit $fail
