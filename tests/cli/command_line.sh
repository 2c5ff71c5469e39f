#!/usr/bin/env bash
# The executable's command line as a player or a script meets it: exit codes and messages.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check NAME EXPECTED_CODE STREAM PATTERN -- args...
  local name="$1" want="$2" stream="$3" pattern="$4"
  shift 5
  "$exe" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [ "$code" -ne "$want" ]; then
    echo "FAIL $name: exit $code, wanted $want"; cat "$work/err"; fail=1; return
  fi
  if [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/$stream"; then
    echo "FAIL $name: '$pattern' not on std$stream"; cat "$work/$stream"; fail=1; return
  fi
  echo "ok   $name"
}
check help 0 out "usage: carchase" -- --help
check unknown-flag 2 err "carchase: unknown option '--turbo'" -- --turbo
check unknown-flag-usage 2 err "usage: carchase" -- --turbo
check missing-value 2 err "--seconds needs a value" -- --headless --seconds
check negative-seconds 2 err "non-negative number" -- --headless --seconds -3
check word-seconds 2 err "non-negative number" -- --headless --seconds soon
check huge-seconds 2 err "at most ten years" -- --headless --seconds 1e30
check huger-seconds 2 err "at most ten years" -- --headless --seconds 1e308
check bad-seed 2 err "non-negative integer" -- --headless --seed 1.5
check bad-width 2 err "pixels" -- --width 99999
check empty-data-dir 2 err "needs a folder" -- --headless --data-dir ""
check headless-screenshot 2 err "needs the window" -- --headless --screenshot "$work/x.png"
check series-needs-file 2 err "needs --screenshot" -- --screenshot-every 2
check unknown-bot 2 err "--bot needs a bot's name, autopilot, newcomer or human, not 'robot'" -- --headless --bot robot
check bot-needs-name 2 err "--bot needs a value" -- --headless --bot
check text-size-choices 2 err "--text-size needs 100, 125 or 150 (percent), not '120'" -- --layout-check --text-size 120
# A screenshot that cannot be written fails the run (only where a window or offscreen GL exists).
if "$exe" --seconds 0.05 --data-dir "$work/d2" --screenshot "$work/probe.png" >/dev/null 2>&1 && [ -f "$work/probe.png" ]; then
  check unwritable-screenshot 1 err "cannot write the screenshot" -- --seconds 0.05 --data-dir "$work/d2" --screenshot "$work/no/such/folder/x.png"
  # A series of pictures beside the last one, one every so many game seconds.
  check screenshot-series 0 "" "" -- --seconds 1 --fps 0 --data-dir "$work/d3" --screenshot "$work/series.png" --screenshot-every 0.5
  if [ ! -f "$work/series-0000.5.png" ] || [ ! -f "$work/series-0001.0.png" ] || [ ! -f "$work/series.png" ]; then
    echo "FAIL screenshot-series: missing pictures"; ls "$work"; fail=1
  fi
else
  echo "skip unwritable-screenshot: no GL context on this machine"
fi
# Sound: OpenAL Soft's wave driver records the window's run to a file; a driver that opens no
# device leaves the game silent with one warning, and the run still succeeds.
if [ -f "$work/probe.png" ]; then
  printf '[wave]\nfile=%s\n' "$work/out.wav" >"$work/alsoft.conf"
  export ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf"
  check sound-recorded 0 err "sound through OpenAL Soft" -- --seconds 0.5 --verbose --data-dir "$work/d3"
  if [ "$(stat -c %s "$work/out.wav" 2>/dev/null || echo 0)" -le 1000 ]; then
    echo "FAIL sound-recorded: no wave file written"; fail=1
  fi
  export ALSOFT_DRIVERS=no-such-driver
  unset ALSOFT_CONF
  check no-sound-device 0 err "no sound (no sound device could be opened); the game goes on silent" -- --seconds 0.2 --data-dir "$work/d4"
  export ALSOFT_DRIVERS=null
else
  echo "skip sound-recorded, no-sound-device: no GL context on this machine"
fi
check check-city 0 out "city ok:" -- --check-city
check headless-run 0 "" "" -- --headless --seconds 2 --seed 1 --data-dir "$work/data"
if grep -q "^point " "$work/err"; then  # the start checks the city without its linking chatter
  echo "FAIL headless-run: the road linking pass talks on stderr"; fail=1
fi
if [ -f "$work/data/carchase.log" ] && grep -q "^Error:" "$work/data/carchase.log"; then
  echo "FAIL headless-run: error lines in the log"; grep "^Error:" "$work/data/carchase.log"; fail=1
fi
# The console shows warnings and errors only; the log file keeps the info lines, and --verbose
# shows them too.
if grep -v -q "^\(Warning\|Error\):" "$work/out" "$work/err"; then
  echo "FAIL headless-run: info lines on the console"; cat "$work/out" "$work/err"; fail=1
fi
if ! grep -q "^Tarvex : OnNubeloInitialized$" "$work/data/carchase.log"; then
  echo "FAIL headless-run: the services' start is missing from the log"; cat "$work/data/carchase.log"; fail=1
fi
check verbose-run 0 err "^Tarvex : OnNubeloInitialized$" -- --headless --verbose --seconds 0.5 --data-dir "$work/verbose"
# The newcomer bot plays a short seeded run with nothing logged amiss.
check newcomer-run 0 "" "" -- --headless --bot newcomer --seconds 20 --seed 1 --data-dir "$work/newcomer"
if [ -f "$work/newcomer/carchase.log" ] && grep -q "^\(Error\|Warning\):" "$work/newcomer/carchase.log"; then
  echo "FAIL newcomer-run: error or warning lines in the log"; grep "^\(Error\|Warning\):" "$work/newcomer/carchase.log"; fail=1
fi
# The run report: one JSON object at exit; a report that cannot be written fails the run.
check report-needs-file 2 err "--report needs a value" -- --headless --report
check report-run 0 "" "" -- --headless --seconds 2 --seed 1 --data-dir "$work/rep" --report "$work/report.json"
if ! python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))
keys = ["gameSeconds", "wallSeconds", "frames", "frameMs", "levelAtStart", "levelAtEnd", "levelsCompleted",
        "racersWrecked", "money", "civilCars", "stuckEvents", "jamCarSeconds", "standoffs", "carsShown",
        "shownInView", "carHiddenFrames", "longestHiddenSeconds",
        "playerStuckSeconds", "playerStuckTotalSeconds", "playerFreed", "outsideWorldFrames", "flippedLongestSeconds",
        "chaseFrames", "racerOffFrameFrames", "wrecksOnScreen", "escapes", "levelSeconds",
        "chasesByLevel", "escapesByLevel", "errorLines", "warningLines"]
assert list(r) == keys, list(r)
assert 120 <= r["frames"] <= 122 and abs(r["gameSeconds"] - 2.0) < 0.01 and r["levelAtStart"] == 1, r
assert sorted(r["frameMs"]) == ["max", "mean", "p95"] and r["frameMs"]["max"] >= r["frameMs"]["p95"] >= 0, r
' "$work/report.json"; then
  echo "FAIL report-run: the report is not as documented"; cat "$work/report.json"; fail=1
else
  echo "ok   report-fields"
fi
check unwritable-report 1 err "the run report could not be written" -- --headless --seconds 0.1 --data-dir "$work/rep2" --report "$work/no/such/folder/r.json"
exit $fail
