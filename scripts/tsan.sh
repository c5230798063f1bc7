#!/usr/bin/env bash
# The suites whose code runs worker threads, built with ThreadSanitizer and run without a display:
# the table install (tables_tests, which cancels and ends installs running on a thread of their own),
# the value history (history_tests computing on threads at once; ValueHistoryWindowTest, whose
# window computes on a worker), the table update's worker (AutoUpdateTest, ManualUpdateTest) and the
# recovery copies' writer (RecoveryTest). A race is a failure. The tests are those with the ctest
# label "threads"; the targets below build them.
#
# Qt is not built with the sanitizer, so Qt's own reads and writes (a queued signal's arguments
# copied and freed inside Qt, ordered by Qt's own locks) are not checked: ignore_noninstrumented_
# modules. Every access made by our code, and by the Qt code our code inlines, still is.
# QProcess starts a program (the package; the desktop database tools at start-up) from a child
# that shares this process's memory until it execs. The sanitizer then takes this process for a
# child forked from one with threads, and would end it at its next thread start (die_after_fork).
# Usage: bash scripts/tsan.sh [CTEST_ARGS...]      e.g. bash scripts/tsan.sh -R InstallTest
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
build=build-tsan
targets=(tables_tests history_tests ValueHistoryWindowTest AutoUpdateTest ManualUpdateTest RecoveryTest)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVEST_TSAN=ON -DTALLYVEST_BENCH=OFF \
    -DTALLYVEST_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
# scripts/tsan.supp lists the reports that lie wholly inside system libraries' code, each with its reason.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 die_after_fork=0 suppressions=$PWD/scripts/tsan.supp" \
    ctest --test-dir "$build" -L threads --output-on-failure --timeout 900 -j"$jobs" "$@"
