#!/usr/bin/env bash
# The suites whose code runs worker threads, built with ThreadSanitizer and run without a display
# (the Qt programs on the offscreen platform): the table install (tables_tests, and tvx tables
# update in tvx_tables), the update worker and the manual update's install thread
# (AutoUpdateTest, ManualUpdateTest), the Value History window's computation (ValueHistoryWindowTest)
# and the recovery copies' writer (RecoveryTest). A race is a failure.
# The tests are those with the ctest label "threads"; the targets below build them.
# Usage: bash scripts/tsan.sh [CTEST_ARGS...]      e.g. bash scripts/tsan.sh -R AutoUpdateTest
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
build=build-tsan
targets=(tables_tests AutoUpdateTest ManualUpdateTest ValueHistoryWindowTest RecoveryTest tvx tvxcrv tvxcrv_package)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVEST_TSAN=ON -DTALLYVEST_BENCH=OFF \
    -DTALLYVEST_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
# Qt's own locks are not seen by the sanitizer (the library is not built with it); the reports
# that come from inside Qt alone are listed, each with its reason, in scripts/tsan.supp.
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
    ctest --test-dir "$build" -L threads --output-on-failure --timeout 900 -j"$jobs" "$@"
