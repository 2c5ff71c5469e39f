#!/usr/bin/env bash
# --record and --replay as a tester meets them: a seeded bot run recorded, then replayed in a new
# folder by a new process, ends with the same save, analytics lines and report figures (the
# wall-clock ones apart); a file that is damaged, foreign or not a replay is one line and exit 2.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "$1 $2"; [ "$1" = ok ] || fail=1; }

"$exe" --headless --autopilot --seconds 90 --seed 3 --record "$work/run.replay" --data-dir "$work/a" \
  --report "$work/a.json" >/dev/null 2>&1 || say FAIL "the recorded run exits 0"
"$exe" --headless --replay "$work/run.replay" --data-dir "$work/b" --report "$work/b.json" >/dev/null 2>&1 \
  || say FAIL "the replay exits 0"
for f in data/USER_DATA.json analytics/events.jsonl; do
  if cmp -s "$work/a/$f" "$work/b/$f"; then say ok "replayed $f is the recorded one"; else say FAIL "replayed $f differs"; fi
done
figures() { grep -v -e '"wallSeconds"' -e '"mean"' -e '"p95"' -e '"max"' "$1"; }  # the clock's figures differ
if diff <(figures "$work/a.json") <(figures "$work/b.json") >/dev/null; then say ok "the report's figures"; else
  say FAIL "the report's figures differ"; diff <(figures "$work/a.json") <(figures "$work/b.json"); fi
grep -q "reached the recorded save" "$work/b/carchase.log" && say ok "the replay says it reached the save" \
  || say FAIL "the replay's log line"

refused() {  # refused NAME PATTERN FILE [args]
  local name="$1" pattern="$2" file="$3"
  shift 3
  rm -rf "$work/x"
  "$exe" --headless --replay "$file" --data-dir "$work/x" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [ "$code" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "$pattern" "$work/err" && [ ! -e "$work/x/data" ]; then
    say ok "$name"
  else
    say FAIL "$name: exit $code"; cat "$work/err"
  fi
}
printf 'GIF89a' >"$work/picture.gif"
refused "not a replay" "is not a replay of this game" "$work/picture.gif"
refused "missing" "cannot be read" "$work/none.replay"
head -c 60 "$work/run.replay" >"$work/cut.replay"
refused "cut short" "it is damaged" "$work/cut.replay"
cp "$work/run.replay" "$work/flipped.replay"
size=$(stat -c %s "$work/flipped.replay")
printf 'Z' | dd of="$work/flipped.replay" bs=1 seek=$((size - 20)) conv=notrunc 2>/dev/null
refused "a changed byte" "it is damaged" "$work/flipped.replay"
# Another build: the same executable with one tunable file changed (a space added) is one.
cp -rL "$(dirname "$0")/../../assets" "$work/assets"
echo " " >>"$work/assets/game.json"
CARCHASE_ASSETS_DIR="$work/assets" "$exe" --headless --seconds 1 --record "$work/foreign.replay" --data-dir "$work/f" \
  >/dev/null 2>&1
refused "another build" "recorded by another build" "$work/foreign.replay"
# A folder that holds a save is never written over.
"$exe" --headless --replay "$work/run.replay" --data-dir "$work/a" >/dev/null 2>"$work/err"
if [ $? -eq 2 ] && grep -q "already holds files" "$work/err" && cmp -s "$work/a/data/USER_DATA.json" "$work/b/data/USER_DATA.json"; then
  say ok "a folder with a save is refused and kept"; else say FAIL "a folder with a save"; cat "$work/err"; fi
# A --record file that cannot be written stops the launch before any play.
"$exe" --headless --seconds 1 --record "$work/no/such/folder/x.replay" --data-dir "$work/r" >/dev/null 2>"$work/err"
if [ $? -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "cannot write the replay" "$work/err"; then
  say ok "an unwritable --record file"; else say FAIL "an unwritable --record file"; cat "$work/err"; fi
exit $fail
