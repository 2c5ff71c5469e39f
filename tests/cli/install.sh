#!/usr/bin/env bash
# An installed game as a packager leaves it: `cmake --install` into a prefix that is then moved
# elsewhere still starts from any folder, finds its data beside itself, and ships its menu entry.
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cmake --install "$build" --prefix "$work/staged" >/dev/null || { echo "FAIL install: cmake --install"; exit 1; }
mv "$work/staged" "$work/moved"
prefix="$work/moved"
for f in bin/carchase share/carchase/assets/cars.json share/carchase/assets/fonts/DejaVuSans.ttf \
         share/applications/carchase.desktop share/icons/hicolor/scalable/apps/carchase.svg; do
  [ -e "$prefix/$f" ] || { echo "FAIL install: no $f"; fail=1; }
done
grep -q '^Exec=carchase' "$prefix/share/applications/carchase.desktop" || { echo "FAIL install: Exec line"; fail=1; }
if (cd / && env -u CARCHASE_ASSETS_DIR "$prefix/bin/carchase" --headless --seconds 1 --seed 1 --data-dir "$work/data" \
      >"$work/out" 2>&1); then
  if grep -q "^Error:" "$work/data/carchase.log"; then
    echo "FAIL installed-run: error lines"; grep "^Error:" "$work/data/carchase.log"; fail=1
  else
    echo "ok   installed-run"
  fi
else
  echo "FAIL installed-run: exit code"; cat "$work/out"; fail=1
fi
# The environment names the folder instead; one that does not exist is refused with its name.
if CARCHASE_ASSETS_DIR="$work/none" "$prefix/bin/carchase" --headless --seconds 1 --data-dir "$work/d2" >/dev/null 2>&1; then
  echo "FAIL override: a missing CARCHASE_ASSETS_DIR was accepted"; fail=1
elif ! grep -q "CARCHASE_ASSETS_DIR names no folder: $work/none" "$work/d2/carchase.log"; then
  echo "FAIL override: no clear line"; cat "$work/d2/carchase.log"; fail=1
else
  echo "ok   override-missing"
fi
exit $fail
