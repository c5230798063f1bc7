#!/usr/bin/env bash
# tvx tables update asked to end (SIGTERM, SIGHUP, SIGINT) while the package runs: the package and
# everything it started end, no private folder is left, and tvx ends by that signal. Killed
# outright (SIGKILL), nothing it started survives either, and the private folders it leaves are
# removed by the next update; those of running ones never are.
set -u
tvx="$1"
tvxsign="$2"
secret="$3"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"
export XDG_DATA_HOME="$dir/data"
export TMPDIR="$dir/tmp"
mkdir -p "$TMPDIR" "$dir/marks" "$dir/srv/indiv/tools"

# A signed package that starts a process in a session of its own, says so, and waits.
package="$dir/srv/indiv/tools/tvxcrv.exe"
cat >"$package" <<SCRIPT
#!/bin/sh
setsid sh -c 'echo \$\$ > "$dir/marks/child.new"; mv "$dir/marks/child.new" "$dir/marks/child"; exec sleep 1000' &
echo \$\$ > "$dir/marks/package"
while [ ! -e "$dir/marks/child" ]; do sleep 0.01; done
touch "$dir/marks/ready"
exec sleep 1000
SCRIPT
"$tvxsign" sign --key "$secret" "$package" >/dev/null || fail "the package could not be signed"

serve_folder "$dir/srv" "$dir/srv.log"
trap 'kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT

# Each background job in a process group of its own, so that SIGINT is not ignored in it. Killed
# outright (KILL), tvx cannot clean up: the package's keeper still ends everything below it, on its
# own time, and the private folders stay for the next update.
killed=""
set -m
for signal in TERM HUP INT KILL; do
    rm -f "$dir/marks"/*
    "$tvx" tables update --server "127.0.0.1:$port" --tables "$dir/tables" >"$dir/out" 2>&1 &
    pid=$!
    until [ -e "$dir/marks/ready" ]; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -e "$dir/marks/ready" ]; then
        fail "$signal: the package never ran: $(cat "$dir/out")"
        continue
    fi
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "$signal: tvx ended with $status: $(cat "$dir/out")"
    for process in package child; do
        left=$(cat "$dir/marks/$process")
        if [ "$signal" = KILL ]; then
            tries=0
            while kill -0 "$left" 2>/dev/null && [ "$tries" -lt 600 ]; do
                sleep 0.1
                tries=$((tries + 1))
            done
        fi
        if kill -0 "$left" 2>/dev/null; then
            fail "$signal: the $process ($left) still runs"
            kill -9 "$left"
        fi
    done
    leftovers=$(ls -A "$TMPDIR")
    if [ "$signal" = KILL ]; then
        killed=$(ls -d "$TMPDIR"/tallyvest-update-* "$TMPDIR"/tallyvest-package-*) ||
            fail "KILL: the private folders are not there: $leftovers"
    else
        [ -z "$leftovers" ] || fail "$signal: left in the temporary folder: $leftovers"
        rm -rf "${TMPDIR:?}"/*
    fi
done
set +m

# Folders named after a process that has ended and after one that runs (this shell).
ended=$(sh -c 'echo "$$ $(cut -d" " -f22 /proc/$$/stat)"')
running="$$ $(cut -d' ' -f22 /proc/$$/stat)"
for prefix in tallyvest-update tallyvest-package; do
    mkdir "$TMPDIR/$prefix-${ended/ /-}-abcdef" "$TMPDIR/$prefix-${running/ /-}-abcdef"
    touch "$TMPDIR/$prefix-${ended/ /-}-abcdef/tvxcrv.exe"
done
# An update that gets as far as the package, which is refused.
rm "$package.sig"
expect_run "update after killed runs" 1 "has no signature" -- "$tvx" tables update --server "127.0.0.1:$port" \
    --tables "$dir/tables"
for folder in $killed; do
    [ -e "$folder" ] && fail "the folder of the killed run is still there: $folder"
done
for prefix in tallyvest-update tallyvest-package; do
    [ -e "$TMPDIR/$prefix-${ended/ /-}-abcdef" ] && fail "$prefix: the folder of an ended run is still there"
    [ -e "$TMPDIR/$prefix-${running/ /-}-abcdef" ] || fail "$prefix: the folder of a running one was removed"
done

finish "tvx tables signals"
