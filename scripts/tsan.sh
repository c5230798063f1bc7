#!/usr/bin/env bash
# The suites whose code runs worker threads without Qt, built with ThreadSanitizer: the table
# install (tables_tests, which cancels and ends installs running on a thread of their own). A race
# is a failure. The tests are those with the ctest label "threads"; the targets below build them.
#
# The Qt suites with worker threads (the update worker, the manual update's install thread, the
# recovery copies' writer, the Value History computation) run fine without a display, but Qt is not
# built with the sanitizer: every queued signal between threads is ordered by Qt's own locks, which
# the sanitizer cannot see, so it reports a race on each one (over a hundred in one AutoUpdateTest
# run). They stay out until an instrumented Qt is at hand.
# Usage: bash scripts/tsan.sh [CTEST_ARGS...]      e.g. bash scripts/tsan.sh -R InstallTest
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
build=build-tsan
targets=(tables_tests)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVEST_TSAN=ON -DTALLYVEST_BENCH=OFF \
    -DTALLYVEST_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
# scripts/tsan.supp lists the reports that lie wholly inside system libraries, each with its reason.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
    ctest --test-dir "$build" -L threads --output-on-failure --timeout 900 -j"$jobs" "$@"
