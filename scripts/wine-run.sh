#!/usr/bin/env bash
# Runs one Windows program under Wine for the cross-built tests: the build's emulator, so every
# GoogleTest case, the test discovery and every custom command go through it. When Wine ends with
# a failure, it says so on stderr with how long the run took, whether the program wrote anything
# and which wineserver was running, so that a start that failed inside Wine is told apart from a
# failing test in the CI log (Wine's own error lines come before it: the stage keeps WINEDEBUG's
# error class on).
set -uo pipefail
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
started="$(date +%s%N)"
# Both streams pass through tee, so the lines still arrive as they are written and stay apart.
"$wine" "$@" > >(tee "$scratch/out") 2> >(tee "$scratch/err" >&2)
status=$?
wait
if [ "$status" -ne 0 ]; then
    elapsed_ms=$((($(date +%s%N) - started) / 1000000))
    if [ ! -s "$scratch/out" ] && [ ! -s "$scratch/err" ]; then
        echo "wine-run: $wine ended with status $status after ${elapsed_ms} ms and nothing was written:" \
            "the program most likely never started (the Wine loader ends silently with the status of a" \
            "wineserver that failed to start)." >&2
    else
        echo "wine-run: $wine ended with status $status after ${elapsed_ms} ms." >&2
    fi
    servers="$(pgrep -a -u "$(id -u)" wineserver | tr '\n' ';' || true)"
    echo "wine-run: WINEPREFIX=${WINEPREFIX:-} WINEDEBUG=${WINEDEBUG:-}; wineservers running: ${servers:-none}" >&2
fi
exit "$status"
