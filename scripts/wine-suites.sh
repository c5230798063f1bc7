#!/usr/bin/env bash
# Runs the cross-built GoogleTest suites under Wine, RUNS times in a row (default 1), two at a
# time, under one wineserver (scripts/wine-server.sh says why):
#   bash scripts/wine-suites.sh [RUNS] [BUILD]       (BUILD: build-windows/core)
# scripts/windows.sh builds and calls it; on its own it needs that build and its Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1}"
build="${2:-build-windows/core}"
. scripts/wine-server.sh
wine_server_start

log="$(dirname "$build")/suites.log"
for run in $(seq 1 "$runs"); do
    started="$(date +%s)"
    # Every case takes seconds even on a busy machine; one still running after 120 s is stuck and
    # fails with its name.
    if ! ctest --test-dir "$build" -R '\.' --output-on-failure --timeout 120 -j2 >"$log" 2>&1; then
        cat "$log"
        echo "wine suites: run $run of $runs failed"
        exit 1
    fi
    grep -E '^[0-9]+% tests passed' "$log"
    echo "wine suites: run $run of $runs passed in $(($(date +%s) - started)) s"
done
