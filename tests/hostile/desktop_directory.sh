#!/usr/bin/env bash
# The desktop program finds its files beside it whatever the directory's name
# holds: it reaches "Kelunor Ready" on a virtual X server, which it does only
# with its files found (without them it stops at a fatal box).
# usage: desktop_directory.sh BIN_DIR STARTUP_WATCHER
set -euo pipefail
bin=$1 watcher=$2
# On the X server, whatever platform the other tests run on.
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in $'old\xffarchive' 'with blank' $'line\nbreak' $'\xc3\xbcber-\xe6\x97\xa5'; do
    dir="$work/$name"
    mkdir "$dir"
    cp "$bin/kelunor" "$bin/kelunor-calc" "$bin/KELUNOR.DEF" "$bin/KELUNOR.USR" "$bin/KELUNOR.HLP" "$dir/"
    # The data file made there first, so that the start-up shows no box.
    "$dir/kelunor-calc" "3 ft" in > /dev/null
    if ! xvfb-run -a "$watcher" --runs 1 --warmup 0 --timeout-ms 20000 "$dir/kelunor" > /dev/null; then
        printf 'not ready in %q\n' "$dir" >&2
        exit 1
    fi
done
