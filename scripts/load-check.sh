#!/usr/bin/env bash
# The load check: every GUI and update test program (ctest label "gui") passes RUNS runs in a
# row, two programs at a time, while stress-ng keeps both CPU cores busy. A test that waits for
# time instead of events shows up here.
# Usage: bash scripts/load-check.sh [BUILD_DIR] [RUNS] [CTEST_ARGS...]     (defaults: build 10)
#   e.g. bash scripts/load-check.sh build 10 -R 'StartupTest|UpdateTest' for some programs only
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
shift $(($# < 2 ? $# : 2))
cmake --build "$build" -j2
stress-ng --cpu 2 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT
ctest --test-dir "$build" -L gui --repeat until-fail:"$runs" -j2 --timeout 600 --output-on-failure "$@"
